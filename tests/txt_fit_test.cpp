#include "txt_fit.h"

#include <span>
#include <string>

#include <gtest/gtest.h>

namespace
{

struct FitCase
{
    const char *text;
    unsigned int width;
    const char *result;
};

void ExpectFitted(std::string (*fit)(const char *, unsigned int), std::span<const FitCase> cases)
{
    for (const auto &c : cases)
    {
        EXPECT_EQ(fit(c.text, c.width), c.result) << c.text << " in " << c.width;
    }
}

TEST(TxtShortenText, KeepsBothEndsAroundTheDots)
{
    const FitCase cases[] = {
        {"abcdef", 6, "abcdef"},
        {"abcdefgh", 7, "ab...gh"},
        {"abcdefgh", 6, "ab...h"},
        {"", 0, ""},
        // no room for the dots and both ends: the beginning alone
        {"abcdefgh", 3, "abc"},
        {"abcdefgh", 0, ""},
        // characters, not bytes: e9 is two bytes, 2591 three
        {"\xc3\xa9\xc3\xa9\xc3\xa9\xe2\x96\x91\xe2\x96\x91\xe2\x96\x91", 5,
         "\xc3\xa9...\xe2\x96\x91"},
    };
    ExpectFitted(TXT_ShortenText, cases);
}

TEST(TxtWrapText, BreaksAtSpacesAndAfterPathSeparators)
{
    const FitCase cases[] = {
        // lines that fit stay as they are, spaces and empty lines too
        {"short\n\n  indented  ", 12, "short\n\n  indented  "},
        {"one two three four", 9, "one two\nthree\nfour"},
        {"one two three", 7, "one two\nthree"},
        // the spaces of a break go
        {"one   two", 5, "one\ntwo"},
        {"one two   ", 7, "one two"},
        {"/home/ann/games/gorv", 10, "/home/ann/\ngames/gorv"},
        {"/home/ann/games/gorv", 9, "/home/\nann/\ngames/\ngorv"},
        {"C:\\games\\gorv\\gorv2.wad is missing", 14, "C:\\games\\gorv\\\ngorv2.wad is\nmissing"},
        // a word too long for a line of its own loses its middle
        {"a unbreakableword b", 8, "a\nunb...rd\nb"},
        {"  unbreakableword", 8, "unb...rd"},
        {"dir/unbreakableword", 8, "dir/\nunb...rd"},
        {"\xc3\xa9\xc3\xa9 \xc3\xa9\xc3\xa9", 3, "\xc3\xa9\xc3\xa9\n\xc3\xa9\xc3\xa9"},
        {"a\nlong line here", 4, "a\nlong\nline\nhere"},
    };
    ExpectFitted(TXT_WrapText, cases);
}

} // namespace
