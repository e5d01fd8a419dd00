#include "txt_codepage.h"

#include <gtest/gtest.h>

namespace
{

// The lookup by its definition: the first character, from 0 up.
int FirstCharacterFor(unsigned int c)
{
    for (int i = 0; i < 256; ++i)
    {
        if (code_page_to_unicode[i] == c)
        {
            return i;
        }
    }
    return -1;
}

TEST(TxtUnicodeCharacter, FindsTheFirstCharacterOfTheCodePage)
{
    for (unsigned int c = 0; c < 0x3000; ++c)
    {
        ASSERT_EQ(TXT_UnicodeCharacter(c), FirstCharacterFor(c)) << std::hex << c;
    }
    for (unsigned int c : {0xffffu, 0x10000u, 0x1f600u, 0x10ffffu, 0xffffffffu, 0x12500u})
    {
        EXPECT_EQ(TXT_UnicodeCharacter(c), -1) << std::hex << c;
    }
    EXPECT_EQ(TXT_UnicodeCharacter(0), 0);
    EXPECT_EQ(TXT_UnicodeCharacter(0xe9), 0x82);
    EXPECT_EQ(TXT_UnicodeCharacter(0x2302), 0x7f);
    EXPECT_EQ(TXT_UnicodeCharacter(0xa0), 0xff);
    EXPECT_EQ(TXT_UnicodeCharacter(0x20ac), -1);
}

} // namespace
