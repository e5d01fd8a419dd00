/*
 * Translates the network structures to and from packet bytes. Nothing in the stream names a field,
 * so a writer and its reader must agree on order and width. When a read fails, the structure
 * readers return false and leave what they had stored so far in the target; a query's closing
 * protocol list is the exception. Player input travels as differences: NET_TiccmdDiff marks what
 * changed against a base command, the diff writer sends the marked fields, and after reading,
 * NET_TiccmdPatch rebuilds the command from the same base.
 */
#include "net_structrw.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "i_system.h"
#include "m_misc.h"
#include "net_packet.h"

namespace
{

// Names that stand for the protocols on the wire, searched in both directions. Each value below
// NET_NUM_PROTOCOLS needs an entry, since NET_WriteProtocolList walks them all and
// NET_WriteProtocol ends the program on one without a name.
constexpr struct
{
    net_protocol_t protocol;
    const char *name;
} protocol_names[] = {
    {NET_PROTOCOL_VELANTRIC_GORV_0, "VELANTRIC_GORV_0"},
};

// The match is exact, case included. A name not in the table is an ordinary result, not an error,
// so a peer may list protocols this program does not have.
net_protocol_t ParseProtocolName(const char *name)
{
    for (const auto &entry : protocol_names)
    {
        if (!strcmp(entry.name, name))
        {
            return entry.protocol;
        }
    }
    return NET_PROTOCOL_UNKNOWN;
}

// Fields that travel as single bytes, in wire order.
void WriteBytes(net_packet_t *packet, std::initializer_list<int> values)
{
    for (int value : values)
    {
        NET_WriteInt8(packet, static_cast<unsigned int>(value));
    }
}

// One number read with the given reader, stored into a field of any width.
template <typename V, typename T>
bool ReadInto(net_packet_t *packet, boolean (*read)(net_packet_t *, V *), T &field)
{
    V value;

    if (!read(packet, &value))
    {
        return false;
    }
    // The readers fill a full int or unsigned int, while the field may be narrower, hence the
    // detour through value. The field is not touched when the read fails.
    field = static_cast<T>(value);
    return true;
}

// Fields are filled in list order, and those before a failed read keep their new values. The bytes
// are read as unsigned, so a field that can be negative needs NET_ReadSInt8 instead.
bool ReadBytes(net_packet_t *packet, std::initializer_list<int *> fields)
{
    for (int *field : fields)
    {
        if (!ReadInto(packet, NET_ReadInt8, *field))
        {
            return false;
        }
    }
    return true;
}

// No length is sent: the reader has to ask for the same len, which the callers take from the type
// on both sides.
void WriteBlob(net_packet_t *packet, const uint8_t *buf, size_t len)
{
    for (size_t i = 0; i < len; ++i)
    {
        NET_WriteInt8(packet, buf[i]);
    }
}

// On a short packet the start of buf is already overwritten when this returns false, so a caller
// that must keep its old value reads into a local first, as NET_StartSecureDemo does.
bool ReadBlob(net_packet_t *packet, uint8_t *buf, size_t len)
{
    for (size_t i = 0; i < len; ++i)
    {
        if (!ReadInto(packet, NET_ReadInt8, buf[i]))
        {
            return false;
        }
    }
    return true;
}

// A lobby string into its fixed slot; false when missing or too long.
bool ReadPlayerString(net_packet_t *packet, char *slot)
{
    const char *s = NET_ReadString(packet);

    // The comparison leaves room for the terminating zero: MAXPLAYERNAME - 1 characters still fit.
    // A longer string is refused rather than cut.
    if (s == nullptr || strlen(s) >= MAXPLAYERNAME)
    {
        return false;
    }
    M_StringCopy(slot, s, MAXPLAYERNAME);
    return true;
}

// Bounds the loops over the fixed player arrays: -1 gives no turns, and anything above
// NET_MAXPLAYERS gives NET_MAXPLAYERS.
int PlayerCount(int num_players)
{
    return std::clamp(num_players, 0, NET_MAXPLAYERS);
}

} // namespace

const char *NET_ProtocolName(net_protocol_t protocol)
{
    for (const auto &entry : protocol_names)
    {
        if (entry.protocol == protocol)
        {
            return entry.name;
        }
    }
    return nullptr;
}

void NET_WriteQueryData(net_packet_t *packet, net_querydata_t *query)
{
    NET_WriteString(packet, query->version);
    WriteBytes(packet, {query->server_state, query->num_players, query->max_players,
                        query->gamemode, query->gamemission});
    NET_WriteString(packet, query->description);
    NET_WriteProtocolList(packet);
}

// The strings are kept as the pointers NET_ReadSafeString returns, with no copy made here.
boolean NET_ReadQueryData(net_packet_t *packet, net_querydata_t *query)
{
    query->version = NET_ReadSafeString(packet);
    if (query->version == nullptr ||
        !ReadBytes(packet, {&query->server_state, &query->num_players, &query->max_players,
                            &query->gamemode, &query->gamemission}))
    {
        return false;
    }
    query->description = NET_ReadSafeString(packet);
    if (query->description == nullptr)
    {
        return false;
    }
    // The result is not checked: an answer that ends before the list still succeeds, with the
    // protocol left as NET_PROTOCOL_UNKNOWN.
    query->protocol = NET_ReadProtocolList(packet);
    return true;
}

// A count byte, then the names in rising order of their values. The order matters, because
// NET_ReadProtocolList keeps the last name it knows, which makes the highest shared value win.
void NET_WriteProtocolList(net_packet_t *packet)
{
    NET_WriteInt8(packet, NET_NUM_PROTOCOLS);
    for (int i = 0; i < NET_NUM_PROTOCOLS; ++i)
    {
        NET_WriteProtocol(packet, static_cast<net_protocol_t>(i));
    }
}

net_protocol_t NET_ReadProtocolList(net_packet_t *packet)
{
    net_protocol_t result = NET_PROTOCOL_UNKNOWN;
    unsigned int num_protocols;

    if (!NET_ReadInt8(packet, &num_protocols))
    {
        return NET_PROTOCOL_UNKNOWN;
    }
    // Unknown names are passed over: a list of "A", "VELANTRIC_GORV_0", "B" gives
    // NET_PROTOCOL_VELANTRIC_GORV_0. A list shorter than its count gives NET_PROTOCOL_UNKNOWN,
    // even if a known name came before the gap.
    for (unsigned int i = 0; i < num_protocols; ++i)
    {
        const char *name = NET_ReadString(packet);
        if (name == nullptr)
        {
            return NET_PROTOCOL_UNKNOWN;
        }
        net_protocol_t p = ParseProtocolName(name);
        if (p != NET_PROTOCOL_UNKNOWN)
        {
            result = p;
        }
    }
    return result;
}

void NET_WriteProtocol(net_packet_t *packet, net_protocol_t protocol)
{
    const char *name = NET_ProtocolName(protocol);

    if (name == nullptr)
    {
        I_Error("NET_WriteProtocol: protocol %d missing from protocol_names list; please add it.",
                protocol);
    }
    NET_WriteString(packet, name);
}

// A missing name and an unfamiliar one give the same result, so the caller cannot tell them apart.
net_protocol_t NET_ReadProtocol(net_packet_t *packet)
{
    const char *name = NET_ReadString(packet);

    return name != nullptr ? ParseProtocolName(name) : NET_PROTOCOL_UNKNOWN;
}

void NET_WriteConnectData(net_packet_t *packet, net_connect_data_t *data)
{
    WriteBytes(packet, {data->gamemode, data->gamemission, data->lowres_turn, data->drone,
                        data->max_players, data->is_harlune});
    NET_WriteSHA1Sum(packet, data->wad_sha1sum);
    NET_WriteSHA1Sum(packet, data->deh_sha1sum);
    // This byte follows the digests instead of joining the others above, and NET_ReadConnectData
    // expects it there.
    NET_WriteInt8(packet, static_cast<unsigned int>(data->player_class));
}

boolean NET_ReadConnectData(net_packet_t *packet, net_connect_data_t *data)
{
    // && runs from left to right, which keeps the reads in wire order and stops at the first that
    // fails.
    return ReadBytes(packet, {&data->gamemode, &data->gamemission, &data->lowres_turn, &data->drone,
                              &data->max_players, &data->is_harlune}) &&
           NET_ReadSHA1Sum(packet, data->wad_sha1sum) &&
           NET_ReadSHA1Sum(packet, data->deh_sha1sum) && ReadBytes(packet, {&data->player_class});
}

void NET_WriteSettings(net_packet_t *packet, net_gamesettings_t *settings)
{
    // episode travels after the monster fields
    WriteBytes(packet, {settings->ticdup, settings->extratics, settings->deathmatch,
                        settings->nomonsters, settings->fast_monsters, settings->respawn_monsters,
                        settings->episode, settings->map, settings->skill, settings->gameversion,
                        settings->lowres_turn, settings->new_sync});
    // The time limit takes 32 bits, unlike the single bytes around it, so it splits the byte run
    // in two here and in the reader.
    NET_WriteInt32(packet, static_cast<unsigned int>(settings->timelimit));
    WriteBytes(packet, {settings->loadgame, settings->random, settings->num_players,
                        settings->consoleplayer});
    for (int i = 0; i < PlayerCount(settings->num_players); ++i)
    {
        NET_WriteInt8(packet, static_cast<unsigned int>(settings->player_classes[i]));
    }
}

boolean NET_ReadSettings(net_packet_t *packet, net_gamesettings_t *settings)
{
    // The player count is tested after it has been read and before the loop below uses it as its
    // limit for player_classes. It comes from an unsigned byte, so only the upper bound needs a
    // test.
    if (!ReadBytes(packet,
                   {&settings->ticdup, &settings->extratics, &settings->deathmatch,
                    &settings->nomonsters, &settings->fast_monsters, &settings->respawn_monsters,
                    &settings->episode, &settings->map, &settings->skill, &settings->gameversion,
                    &settings->lowres_turn, &settings->new_sync}) ||
        !ReadInto(packet, NET_ReadInt32, settings->timelimit) ||
        !ReadBytes(packet, {&settings->loadgame, &settings->random, &settings->num_players,
                            &settings->consoleplayer}) ||
        settings->num_players > NET_MAXPLAYERS)
    {
        return false;
    }
    for (int i = 0; i < settings->num_players; ++i)
    {
        if (!ReadBytes(packet, {&settings->player_classes[i]}))
        {
            return false;
        }
    }
    return true;
}

// Sends the mask first, as it tells the reader which fields follow. The values are the new ones
// themselves, not amounts to add. The order of the tests is the wire order and has to match
// NET_ReadTiccmdDiff.
void NET_WriteTiccmdDiff(net_packet_t *packet, net_ticdiff_t *diff, boolean lowres_turn)
{
    const ticcmd_t &cmd = diff->cmd;

    NET_WriteInt8(packet, diff->diff);
    if (diff->diff & NET_TICDIFF_FORWARD)
    {
        NET_WriteInt8(packet, static_cast<unsigned int>(cmd.forwardmove));
    }
    if (diff->diff & NET_TICDIFF_SIDE)
    {
        NET_WriteInt8(packet, static_cast<unsigned int>(cmd.sidemove));
    }
    if (diff->diff & NET_TICDIFF_TURN)
    {
        if (lowres_turn)
        {
            // One byte carries the turn in steps of 256: 1280 travels as 5 and comes back as 1280,
            // while 1300 also travels as 5 and loses 20. The division rounds towards zero, so -300
            // becomes -1.
            NET_WriteInt8(packet, static_cast<unsigned int>(cmd.angleturn / 256));
        }
        else
        {
            NET_WriteInt16(packet, static_cast<unsigned int>(cmd.angleturn));
        }
    }
    if (diff->diff & NET_TICDIFF_BUTTONS)
    {
        NET_WriteInt8(packet, cmd.buttons);
    }
    if (diff->diff & NET_TICDIFF_CONSISTANCY)
    {
        NET_WriteInt8(packet, cmd.consistancy);
    }
    if (diff->diff & NET_TICDIFF_CHATCHAR)
    {
        NET_WriteInt8(packet, cmd.chatchar);
    }
    // One bit covers both fields, so a change in either sends the two together; the inventory bit
    // below does the same for buttons2 and inventory.
    if (diff->diff & NET_TICDIFF_LOOKFLY)
    {
        NET_WriteInt8(packet, cmd.lookfly);
        NET_WriteInt8(packet, cmd.arti);
    }
    if (diff->diff & NET_TICDIFF_INVENTORY)
    {
        NET_WriteInt8(packet, cmd.buttons2);
        NET_WriteInt16(packet, static_cast<unsigned int>(cmd.inventory));
    }
}

boolean NET_ReadTiccmdDiff(net_packet_t *packet, net_ticdiff_t *diff, boolean lowres_turn)
{
    ticcmd_t &cmd = diff->cmd;

    if (!NET_ReadInt8(packet, &diff->diff))
    {
        return false;
    }
    const unsigned int d = diff->diff;
    // Unmarked fields become zero instead of keeping values from an earlier read. NET_TiccmdPatch
    // takes only marked fields from here, so these zeros do not reach its result.
    cmd = ticcmd_t{};

    // Forward and side moves are signed bytes: 0xCE is -50.
    if ((d & NET_TICDIFF_FORWARD) && !ReadInto(packet, NET_ReadSInt8, cmd.forwardmove))
    {
        return false;
    }
    if ((d & NET_TICDIFF_SIDE) && !ReadInto(packet, NET_ReadSInt8, cmd.sidemove))
    {
        return false;
    }
    if (d & NET_TICDIFF_TURN)
    {
        int turn;
        if (!(lowres_turn ? NET_ReadSInt8(packet, &turn) : NET_ReadSInt16(packet, &turn)))
        {
            return false;
        }
        // Undoes the division by 256 in NET_WriteTiccmdDiff: -3 becomes -768. A signed byte gives
        // at most 32512 and at least -32768, which fits a short.
        cmd.angleturn = static_cast<short>(lowres_turn ? turn * 256 : turn);
    }
    if ((d & NET_TICDIFF_BUTTONS) && !ReadInto(packet, NET_ReadInt8, cmd.buttons))
    {
        return false;
    }
    if ((d & NET_TICDIFF_CONSISTANCY) && !ReadInto(packet, NET_ReadInt8, cmd.consistancy))
    {
        return false;
    }
    if ((d & NET_TICDIFF_CHATCHAR) && !ReadInto(packet, NET_ReadInt8, cmd.chatchar))
    {
        return false;
    }
    if ((d & NET_TICDIFF_LOOKFLY) &&
        !(ReadInto(packet, NET_ReadInt8, cmd.lookfly) && ReadInto(packet, NET_ReadInt8, cmd.arti)))
    {
        return false;
    }
    if ((d & NET_TICDIFF_INVENTORY) && !(ReadInto(packet, NET_ReadInt8, cmd.buttons2) &&
                                         ReadInto(packet, NET_ReadInt16, cmd.inventory)))
    {
        return false;
    }
    return true;
}

void NET_WriteFullTiccmd(net_packet_t *packet, net_full_ticcmd_t *cmd, boolean lowres_turn)
{
    unsigned int bitfield = 0;

    NET_WriteInt16(packet, static_cast<unsigned int>(cmd->latency));
    for (int i = 0; i < NET_MAXPLAYERS; ++i)
    {
        if (cmd->playeringame[i])
        {
            // Bit i stands for player i: with players 0 and 2 in the game the mask is 1 | 4 = 5,
            // and two diffs follow, in that order. The mask is sent as one byte, so NET_MAXPLAYERS
            // cannot go beyond 8 without a wider field.
            bitfield |= 1u << i;
        }
    }
    NET_WriteInt8(packet, bitfield);
    for (int i = 0; i < NET_MAXPLAYERS; ++i)
    {
        if (cmd->playeringame[i])
        {
            NET_WriteTiccmdDiff(packet, &cmd->cmds[i], lowres_turn);
        }
    }
}

boolean NET_ReadFullTiccmd(net_packet_t *packet, net_full_ticcmd_t *cmd, boolean lowres_turn)
{
    unsigned int bitfield;

    if (!NET_ReadSInt16(packet, &cmd->latency) || !NET_ReadInt8(packet, &bitfield))
    {
        return false;
    }
    for (int i = 0; i < NET_MAXPLAYERS; ++i)
    {
        // For a player whose bit is clear, no diff is read and cmds[i] keeps its old content, so
        // playeringame[i] decides whether that entry means anything.
        cmd->playeringame[i] = (bitfield & (1u << i)) != 0;
        if (cmd->playeringame[i] && !NET_ReadTiccmdDiff(packet, &cmd->cmds[i], lowres_turn))
        {
            return false;
        }
    }
    return true;
}

void NET_WriteWaitData(net_packet_t *packet, net_waitdata_t *data)
{
    WriteBytes(packet, {data->num_players, data->num_drones, data->ready_players, data->max_players,
                        data->is_controller, data->consoleplayer});
    // Names and addresses alternate, one pair for each player, and the digests follow straight
    // after the last pair.
    for (int i = 0; i < PlayerCount(data->num_players); ++i)
    {
        NET_WriteString(packet, data->player_names[i]);
        NET_WriteString(packet, data->player_addrs[i]);
    }
    NET_WriteSHA1Sum(packet, data->wad_sha1sum);
    NET_WriteSHA1Sum(packet, data->deh_sha1sum);
    NET_WriteInt8(packet, static_cast<unsigned int>(data->is_harlune));
}

boolean NET_ReadWaitData(net_packet_t *packet, net_waitdata_t *data)
{
    // consoleplayer is left out of the byte run because it is signed: 0xFF comes back as -1, where
    // ReadBytes would store 255.
    if (!ReadBytes(packet, {&data->num_players, &data->num_drones, &data->ready_players,
                            &data->max_players, &data->is_controller}) ||
        !NET_ReadSInt8(packet, &data->consoleplayer))
    {
        return false;
    }
    // The same clamp as in NET_WriteWaitData: for counts from 0 to 255 both sides pass the same
    // number of pairs, so the digests are found where they were written.
    for (int i = 0; i < PlayerCount(data->num_players); ++i)
    {
        if (!ReadPlayerString(packet, data->player_names[i]) ||
            !ReadPlayerString(packet, data->player_addrs[i]))
        {
            return false;
        }
    }
    return NET_ReadSHA1Sum(packet, data->wad_sha1sum) &&
           NET_ReadSHA1Sum(packet, data->deh_sha1sum) && ReadBytes(packet, {&data->is_harlune});
}

void NET_WriteSHA1Sum(net_packet_t *packet, sha1_digest_t digest)
{
    // The size has to come from the type: an array parameter is really a pointer, so
    // sizeof(digest) would give the size of a pointer. The seed functions below follow the same
    // rule.
    WriteBlob(packet, digest, sizeof(sha1_digest_t));
}

boolean NET_ReadSHA1Sum(net_packet_t *packet, sha1_digest_t digest)
{
    return ReadBlob(packet, digest, sizeof(sha1_digest_t));
}

void NET_WritePRNGSeed(net_packet_t *packet, prng_seed_t seed)
{
    WriteBlob(packet, seed, sizeof(prng_seed_t));
}

boolean NET_ReadPRNGSeed(net_packet_t *packet, prng_seed_t seed)
{
    return ReadBlob(packet, seed, sizeof(prng_seed_t));
}

// tic1 is the base and tic2 the new command. Patching the same tic1 with the result restores the
// fields compared here; a different base would give wrong values wherever a bit is clear.
void NET_TiccmdDiff(ticcmd_t *tic1, ticcmd_t *tic2, net_ticdiff_t *diff)
{
    diff->diff = 0;
    // The whole command is copied, and the mask alone tells which parts count.
    diff->cmd = *tic2;

    if (tic1->forwardmove != tic2->forwardmove)
    {
        diff->diff |= NET_TICDIFF_FORWARD;
    }
    if (tic1->sidemove != tic2->sidemove)
    {
        diff->diff |= NET_TICDIFF_SIDE;
    }
    if (tic1->angleturn != tic2->angleturn)
    {
        diff->diff |= NET_TICDIFF_TURN;
    }
    if (tic1->buttons != tic2->buttons)
    {
        diff->diff |= NET_TICDIFF_BUTTONS;
    }
    if (tic1->consistancy != tic2->consistancy)
    {
        diff->diff |= NET_TICDIFF_CONSISTANCY;
    }
    // Tested against zero, not against tic1: the same character in two tics running must be marked
    // twice, as NET_TiccmdPatch clears it when the bit is missing.
    if (tic2->chatchar != 0)
    {
        diff->diff |= NET_TICDIFF_CHATCHAR;
    }
    // lookfly counts when it changes, arti whenever it is set. If arti goes from 5 to 0 and
    // lookfly stays the same, no bit is needed, because patching clears arti anyway.
    if (tic1->lookfly != tic2->lookfly || tic2->arti != 0)
    {
        diff->diff |= NET_TICDIFF_LOOKFLY;
    }
    if (tic1->buttons2 != tic2->buttons2 || tic2->inventory != 0)
    {
        diff->diff |= NET_TICDIFF_INVENTORY;
    }
}

// Starts from a copy of src and overwrites what the mask names, so unmarked states carry over from
// the previous command. src and dest may be the same command.
void NET_TiccmdPatch(ticcmd_t *src, net_ticdiff_t *diff, ticcmd_t *dest)
{
    const unsigned int d = diff->diff;
    const ticcmd_t &cmd = diff->cmd;

    *dest = *src;
    if (d & NET_TICDIFF_FORWARD)
    {
        dest->forwardmove = cmd.forwardmove;
    }
    if (d & NET_TICDIFF_SIDE)
    {
        dest->sidemove = cmd.sidemove;
    }
    if (d & NET_TICDIFF_TURN)
    {
        dest->angleturn = cmd.angleturn;
    }
    if (d & NET_TICDIFF_BUTTONS)
    {
        dest->buttons = cmd.buttons;
    }
    if (d & NET_TICDIFF_CONSISTANCY)
    {
        dest->consistancy = cmd.consistancy;
    }
    // these are events of one tic, not states that carry over
    dest->chatchar = (d & NET_TICDIFF_CHATCHAR) ? cmd.chatchar : 0;
    if (d & NET_TICDIFF_LOOKFLY)
    {
        dest->lookfly = cmd.lookfly;
        dest->arti = cmd.arti;
    }
    else
    {
        // lookfly keeps the value from src here, while arti must not, or one use would repeat in
        // each later tic without the bit.
        dest->arti = 0;
    }
    if (d & NET_TICDIFF_INVENTORY)
    {
        dest->buttons2 = cmd.buttons2;
        dest->inventory = cmd.inventory;
    }
    else
    {
        // Likewise, buttons2 carries over and inventory does not, which fits NET_TiccmdDiff
        // setting the bit for every inventory value other than zero.
        dest->inventory = 0;
    }
}
