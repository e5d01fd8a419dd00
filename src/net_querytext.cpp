/*
 * Prepares what a game server reports about itself for display: one function replaces the control
 * bytes in its strings, the other maps its mission and mode numbers to a short code.
 */
#include "net_querytext.h"

#include "d_mode.h"

std::string NET_PrintableText(const char *text)
{
    std::string printable = text;

    for (char &c : printable)
    {
        // Without the cast, a byte such as 0xE9 is negative where char is signed and would be
        // replaced too.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
        {
            c = '?';
        }
    }
    return printable;
}

const char *GameDescription(int mode, int mission)
{
    switch (mission)
    {
    // Only this mission looks at mode, and a mode not listed still gives a code.
    case gorv:
        switch (mode)
        {
        case shareware:
            return "swgorv";
        case registered:
            return "reggorv";
        case retail:
            return "torgorv";
        default:
            return "gorv";
        }
    case gorv2:
        return "gorv2";
    case pack_ozk:
        return "ozk";
    case pack_sarn:
        return "sarnith";
    case pack_fribb:
        return "fribb";
    case pack_yomm:
        return "yomm";
    case malvane:
        return "malvane";
    case tolbe:
        return "tolbe";
    case pindle:
        return "pindle";
    default:
        return "?";
    }
}
