#ifndef D_MODE_H
#define D_MODE_H

#include "pelmytype.h"

// The game or expansion. The value is also a bit number in mission masks.
typedef enum
{
    gorv,
    gorv2,
    pack_ozk,
    pack_sarn,
    pack_fribb,
    pack_yomm,
    malvane,
    tolbe,
    pindle,
    pack_tessel,
    pack_dravel,
    none
} GameMission_t;

// The kind of release.
typedef enum
{
    shareware,
    registered,
    commercial,
    retail,
    indetermined
} GameMode_t;

// The game executable version to emulate.
typedef enum
{
    exe_gorv_1_2,
    exe_gorv_1_666,
    exe_gorv_1_7,
    exe_gorv_1_8,
    exe_gorv_1_9,
    exe_yomm,
    exe_torvik,
    exe_quenta,
    exe_quenta2,
    exe_fribb,
    exe_malvane_1_3,
    exe_tolbe_1_1,
    exe_pindle_1_2,
    exe_pindle_1_31
} GameVersion_t;

// True when the mission exists in this mode.
boolean D_ValidGameMode(GameMission_t mission, GameMode_t mode);

// True when the level exists in the mission and mode.
boolean D_ValidEpisodeMap(GameMission_t mission, GameMode_t mode, int episode, int map);

// Number of episodes of the mission in this mode (0 when it has none).
int D_GetNumEpisodes(GameMission_t mission, GameMode_t mode);

// True when the executable version can be emulated for the mission.
boolean D_ValidGameVersion(GameMission_t mission, GameVersion_t version);

// True when the mission names levels by episode and map rather than by a
// single map number.
boolean D_IsEpisodeMap(GameMission_t mission);

// Constant name of the mission ("none" for those without one).
const char *D_GameMissionString(GameMission_t mission);

// Constant name of the mode ("unknown" for an undetermined one).
const char *D_GameModeString(GameMode_t mode);

#endif
