/*
 * Checks the two helpers that turn query data into listing text: a short game code from mode and
 * mission, and a server's own text with its control characters replaced.
 */
#include "net_querytext.h"

#include <gtest/gtest.h>

#include "d_mode.h"

namespace
{

TEST(QueryText, GameCodesFollowModeAndMission)
{
    // The mission gorv gets a different code for each mode, while a mission without a code, known
    // or not, gives "?".
    const struct
    {
        int mode;
        int mission;
        const char *code;
    } cases[] = {
        {shareware, gorv, "swgorv"},        {registered, gorv, "reggorv"},
        {retail, gorv, "torgorv"},          {commercial, gorv, "gorv"},
        {commercial, gorv2, "gorv2"},       {commercial, pack_ozk, "ozk"},
        {commercial, pack_sarn, "sarnith"}, {commercial, pack_fribb, "fribb"},
        {retail, pack_yomm, "yomm"},        {retail, malvane, "malvane"},
        {commercial, tolbe, "tolbe"},       {commercial, pindle, "pindle"},
        {commercial, pack_tessel, "?"},     {retail, 200, "?"},
    };
    for (const auto &c : cases)
    {
        EXPECT_STREQ(GameDescription(c.mode, c.mission), c.code) << c.mode << " " << c.mission;
    }
}

// A server's texts cannot start rows of their own or move the cursor in a
// listing; every other byte, UTF-8 included, is kept.
TEST(QueryText, ControlCharactersShowAsQuestionMarks)
{
    // Each control byte, 0x7f included, becomes one question mark, so the length is kept and "[2J"
    // survives without its escape. The literal "\x01" stands apart from "end" because the hex
    // escape would otherwise swallow the 'e'.
    const struct
    {
        const char *text;
        const char *shown;
    } cases[] = {
        {"", ""},
        {"Plain server 1", "Plain server 1"},
        {"two\nrows", "two?rows"},
        {"\r\t\x1b[2J", "???[2J"},
        {"\x01" "end\x1f", "?end?"},
        {"del\x7f", "del?"},
        {"caf\xc3\xa9 \xe2\x98\x85", "caf\xc3\xa9 \xe2\x98\x85"},
    };
    for (const auto &c : cases)
    {
        EXPECT_EQ(NET_PrintableText(c.text), c.shown) << c.text;
    }
}

} // namespace
