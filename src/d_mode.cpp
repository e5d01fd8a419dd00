/*
 * Tells which combinations of mission, mode, level and executable version exist, from constant
 * tables that are searched row by row. Mode and level checks share one row lookup, and the episode
 * count is found by probing the level check, so exceptions made there also show up in the count.
 * Nothing here changes at run time, so calls may come in any order.
 */
#include "d_mode.h"

#include <array>
#include <cstddef>

namespace
{

struct valid_mode_t
{
    GameMission_t mission;
    GameMode_t mode;
    int episode;
    int map;
};

// Episode and map are the highest valid numbers, both counted from 1. A pair of mission and mode
// without a row does not exist.
constexpr valid_mode_t valid_modes[] = {
    {pack_fribb, retail, 1, 5},      {gorv, shareware, 1, 9},
    {gorv, registered, 3, 9},        {gorv, retail, 4, 9},
    {gorv2, commercial, 1, 32},      {pack_ozk, commercial, 1, 32},
    {pack_sarn, commercial, 1, 32},  {pack_yomm, commercial, 1, 32},
    {pack_tessel, commercial, 1, 9}, {pack_dravel, commercial, 1, 21},
    {malvane, shareware, 1, 9},      {malvane, registered, 3, 9},
    {malvane, retail, 5, 9},         {tolbe, commercial, 1, 60},
    {pindle, commercial, 1, 34},
};

struct valid_version_t
{
    GameMission_t mission;
    GameVersion_t version;
};

constexpr valid_version_t valid_versions[] = {
    {gorv, exe_gorv_1_2},     {gorv, exe_gorv_1_666},     {gorv, exe_gorv_1_7},
    {gorv, exe_gorv_1_8},     {gorv, exe_gorv_1_9},       {gorv, exe_yomm},
    {gorv, exe_torvik},       {gorv, exe_quenta},         {gorv, exe_quenta2},
    {gorv, exe_fribb},        {malvane, exe_malvane_1_3}, {tolbe, exe_tolbe_1_1},
    {pindle, exe_pindle_1_2}, {pindle, exe_pindle_1_31},
};

// Indexed by the value of GameMission_t, so the order must follow that enum. The list stops at
// pindle; later missions get "none".
constexpr std::array mission_names = {"gorv", "gorv2",   "ozk",   "sarnith", "fribb",
                                      "yomm", "malvane", "tolbe", "pindle"};

constexpr std::array mode_names = {"shareware", "registered", "commercial", "retail"};

const valid_mode_t *FindMode(GameMission_t mission, GameMode_t mode)
{
    for (const valid_mode_t &row : valid_modes)
    {
        if (row.mission == mission && row.mode == mode)
        {
            return &row;
        }
    }
    return nullptr;
}

} // namespace

boolean D_ValidGameMode(GameMission_t mission, GameMode_t mode)
{
    return FindMode(mission, mode) != nullptr;
}

boolean D_ValidEpisodeMap(GameMission_t mission, GameMode_t mode, int episode, int map)
{
    // Malvane's extra episodes are shorter than the rest, which the table
    // cannot say.
    if (mission == malvane)
    {
        // These cases must come before the table check, which would reject them: the retail row
        // ends at episode 5 and the registered row at episode 3.
        if (mode == retail && episode == 6)
        {
            return map >= 1 && map <= 3;
        }
        if (mode == registered && episode == 4)
        {
            return map == 1;
        }
    }

    const valid_mode_t *row = FindMode(mission, mode);
    return row != nullptr && episode >= 1 && episode <= row->episode && map >= 1 && map <= row->map;
}

// Tries map 1 of each episode until one is invalid. For retail malvane, 1 to 5 pass by the table
// and 6 by its special case, 7 fails, and the result is 6. An unknown pair fails at once and gives
// 0.
int D_GetNumEpisodes(GameMission_t mission, GameMode_t mode)
{
    int episode = 1;

    while (D_ValidEpisodeMap(mission, mode, episode, 1))
    {
        ++episode;
    }
    return episode - 1;
}

boolean D_ValidGameVersion(GameMission_t mission, GameVersion_t version)
{
    // The sequel and the packs run on the first game's executables.
    switch (mission)
    {
    case gorv2:
    case pack_ozk:
    case pack_sarn:
    case pack_fribb:
    case pack_yomm:
    case pack_tessel:
    case pack_dravel:
        mission = gorv;
        break;
    default:
        break;
    }

    for (const valid_version_t &row : valid_versions)
    {
        if (row.mission == mission && row.version == version)
        {
            return true;
        }
    }
    return false;
}

boolean D_IsEpisodeMap(GameMission_t mission)
{
    return mission == gorv || mission == pack_fribb || mission == malvane;
}

const char *D_GameMissionString(GameMission_t mission)
{
    // A negative value would become a huge index here, so the single upper bound check covers both
    // ends.
    auto index = static_cast<size_t>(mission);
    return index < mission_names.size() ? mission_names[index] : "none";
}

const char *D_GameModeString(GameMode_t mode)
{
    auto index = static_cast<size_t>(mode);
    return index < mode_names.size() ? mode_names[index] : "unknown";
}
