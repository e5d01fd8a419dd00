#ifndef NET_QUERYTEXT_H
#define NET_QUERYTEXT_H

#include <string>

// How a server's answer reads in a listing: its own texts made safe to
// show, and the short code of its game.

// A server's own text as listings show it: every control character (below
// 32, and 127) becomes "?", so that the text cannot start rows of its own.
std::string NET_PrintableText(const char *text);

// Short code of a game (a GameMode_t and a GameMission_t), such as "torgorv"
// or "malvane"; "?" for an unknown mission.
const char *GameDescription(int mode, int mission);

#endif
