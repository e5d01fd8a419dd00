/*
 * Checks the lookups that say which combinations of mission, mode, version, episode and map exist,
 * and what they are called. The calls take plain values and the tests prepare no state, so they
 * can run in any order.
 */
#include "d_mode.h"

#include <gtest/gtest.h>

namespace
{

TEST(DValidEpisodeMap, FollowsTheLevelLimits)
{
    // Limits depend on the episode as well as the game: malvane in retail mode allows map 9 in
    // episode 5 but stops at map 3 in episode 6. Numbers start at 1, so zero and negative ones are
    // invalid, as is a pair of mission and mode that doesn't exist.
    const struct
    {
        GameMission_t mission;
        GameMode_t mode;
        int episode, map;
        bool valid;
    } cases[] = {
        {malvane, retail, 6, 3, true},
        {malvane, retail, 6, 4, false},
        {malvane, retail, 5, 9, true},
        {malvane, retail, 7, 1, false},
        {malvane, registered, 4, 1, true},
        {malvane, registered, 4, 2, false},
        {malvane, shareware, 4, 1, false},
        {tolbe, commercial, 1, 60, true},
        {tolbe, commercial, 2, 1, false},
        {tolbe, commercial, 1, 61, false},
        {gorv, commercial, 1, 1, false},
        {gorv, retail, 4, 9, true},
        {gorv, retail, 0, 1, false},
        {gorv, retail, 1, 0, false},
        {gorv, retail, -1, -1, false},
        {pack_fribb, retail, 1, 5, true},
        {pack_fribb, retail, 1, 6, false},
        {pindle, commercial, 1, 34, true},
        {pack_dravel, commercial, 1, 21, true},
        {none, retail, 1, 1, false},
    };
    for (const auto &c : cases)
    {
        EXPECT_EQ(D_ValidEpisodeMap(c.mission, c.mode, c.episode, c.map), c.valid)
            << c.mission << "/" << c.mode << " E" << c.episode << "M" << c.map;
    }
}

TEST(DGetNumEpisodes, CountsValidEpisodes)
{
    EXPECT_EQ(D_GetNumEpisodes(malvane, registered), 4);
    EXPECT_EQ(D_GetNumEpisodes(malvane, retail), 6);
    EXPECT_EQ(D_GetNumEpisodes(gorv, retail), 4);
    // A game without episodes keeps its maps in episode 1, hence one; a pair that doesn't exist
    // has none.
    EXPECT_EQ(D_GetNumEpisodes(gorv2, commercial), 1);
    EXPECT_EQ(D_GetNumEpisodes(gorv, commercial), 0);
}

TEST(DValidGameMode, NeedsATableRow)
{
    EXPECT_TRUE(D_ValidGameMode(gorv, shareware));
    EXPECT_TRUE(D_ValidGameMode(pack_tessel, commercial));
    EXPECT_FALSE(D_ValidGameMode(gorv, commercial));
    EXPECT_FALSE(D_ValidGameMode(tolbe, retail));
}

TEST(DValidGameVersion, PacksCountAsTheFirstGame)
{
    // A pack is checked as the game it builds on, so pack_sarn accepts a gorv version.
    EXPECT_TRUE(D_ValidGameVersion(pack_sarn, exe_quenta));
    EXPECT_TRUE(D_ValidGameVersion(gorv2, exe_gorv_1_9));
    EXPECT_TRUE(D_ValidGameVersion(pindle, exe_pindle_1_31));
    EXPECT_FALSE(D_ValidGameVersion(malvane, exe_gorv_1_9));
    EXPECT_FALSE(D_ValidGameVersion(tolbe, exe_pindle_1_2));
}

TEST(DMissionNames, NameMissionsAndModes)
{
    // Indexed by the mission's value, so the order must follow the enum, and a mission added
    // before none needs an entry here. The two values just before none also give "none".
    const char *missions[] = {"gorv",    "gorv2", "ozk",    "sarnith", "fribb", "yomm",
                              "malvane", "tolbe", "pindle", "none",    "none",  "none"};
    for (int m = gorv; m <= none; ++m)
    {
        EXPECT_STREQ(D_GameMissionString(static_cast<GameMission_t>(m)), missions[m]);
    }
    EXPECT_STREQ(D_GameModeString(retail), "retail");
    EXPECT_STREQ(D_GameModeString(indetermined), "unknown");
    EXPECT_TRUE(D_IsEpisodeMap(malvane));
    EXPECT_FALSE(D_IsEpisodeMap(gorv2));
}

} // namespace
