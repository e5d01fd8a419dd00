#ifndef NET_STRUCTRW_H
#define NET_STRUCTRW_H

#include "net_defs.h"

// Wire encodings of the protocol's records. Every reader answers false at
// the first field it cannot read; the caller then drops the whole packet.

// Wire name of a protocol, or null for one that has none.
const char *NET_ProtocolName(net_protocol_t protocol);

// Query data: version, five bytes (state, players, capacity, mode,
// mission), description, protocol list. The strings of a record read back
// point into the packet; a protocol list that cannot be read gives
// NET_PROTOCOL_UNKNOWN without failing the read.
void NET_WriteQueryData(net_packet_t *packet, net_querydata_t *query);
boolean NET_ReadQueryData(net_packet_t *packet, net_querydata_t *query);

// A count and the wire names of every known protocol.
void NET_WriteProtocolList(net_packet_t *packet);

// The last known protocol of a list, or NET_PROTOCOL_UNKNOWN when there is
// none or the list is cut short.
net_protocol_t NET_ReadProtocolList(net_packet_t *packet);

// One protocol by its wire name; a protocol without one ends the program.
void NET_WriteProtocol(net_packet_t *packet, net_protocol_t protocol);

// One protocol by its wire name, or NET_PROTOCOL_UNKNOWN.
net_protocol_t NET_ReadProtocol(net_packet_t *packet);

// What a joining client announces: six bytes, both digests, its class.
void NET_WriteConnectData(net_packet_t *packet, net_connect_data_t *data);
boolean NET_ReadConnectData(net_packet_t *packet, net_connect_data_t *data);

// Game settings; a record announcing more than NET_MAXPLAYERS players does
// not read.
void NET_WriteSettings(net_packet_t *packet, net_gamesettings_t *settings);
boolean NET_ReadSettings(net_packet_t *packet, net_gamesettings_t *settings);

// The flag byte of diff and the fields it names; with lowres_turn the turn
// travels as one byte of angleturn / 256.
void NET_WriteTiccmdDiff(net_packet_t *packet, net_ticdiff_t *diff, boolean lowres_turn);
boolean NET_ReadTiccmdDiff(net_packet_t *packet, net_ticdiff_t *diff, boolean lowres_turn);

// Latency, the players in game and one difference for each of them.
void NET_WriteFullTiccmd(net_packet_t *packet, net_full_ticcmd_t *cmd, boolean lowres_turn);
boolean NET_ReadFullTiccmd(net_packet_t *packet, net_full_ticcmd_t *cmd, boolean lowres_turn);

// Lobby state; a player name or address of MAXPLAYERNAME characters or more
// does not read.
void NET_WriteWaitData(net_packet_t *packet, net_waitdata_t *data);
boolean NET_ReadWaitData(net_packet_t *packet, net_waitdata_t *data);

// A digest (20 bytes) and a generator seed (16 bytes) as raw bytes.
void NET_WriteSHA1Sum(net_packet_t *packet, sha1_digest_t digest);
boolean NET_ReadSHA1Sum(net_packet_t *packet, sha1_digest_t digest);

void NET_WritePRNGSeed(net_packet_t *packet, prng_seed_t seed);
boolean NET_ReadPRNGSeed(net_packet_t *packet, prng_seed_t seed);

// The difference that turns tic1 into tic2.
void NET_TiccmdDiff(ticcmd_t *tic1, ticcmd_t *tic2, net_ticdiff_t *diff);

// src with the difference applied, into dest.
void NET_TiccmdPatch(ticcmd_t *src, net_ticdiff_t *diff, ticcmd_t *dest);

#endif
