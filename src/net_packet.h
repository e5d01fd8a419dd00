#ifndef NET_PACKET_H
#define NET_PACKET_H

#include "net_defs.h"

// New empty packet with room for initial_size bytes (256 when 0). Free it
// with NET_FreePacket.
net_packet_t *NET_NewPacket(int initial_size);

// New packet holding a copy of the valid bytes of packet, cursor at 0.
net_packet_t *NET_PacketDup(net_packet_t *packet);

// Frees the packet and its buffer.
void NET_FreePacket(net_packet_t *packet);

// Read big-endian unsigned numbers of 1, 2 or 4 bytes at the cursor. When
// fewer bytes remain they answer false and change neither the cursor nor
// *data.
boolean NET_ReadInt8(net_packet_t *packet, unsigned int *data);
boolean NET_ReadInt16(net_packet_t *packet, unsigned int *data);
boolean NET_ReadInt32(net_packet_t *packet, unsigned int *data);

// The same, with the value taken as two's complement of its width.
boolean NET_ReadSInt8(net_packet_t *packet, signed int *data);
boolean NET_ReadSInt16(net_packet_t *packet, signed int *data);
boolean NET_ReadSInt32(net_packet_t *packet, signed int *data);

// The NUL-terminated string at the cursor, as a pointer into the packet's
// buffer (valid while the packet lives); null when no NUL comes before the
// end.
char *NET_ReadString(net_packet_t *packet);

// NET_ReadString, with every character that is neither printable nor a
// newline removed in place.
char *NET_ReadSafeString(net_packet_t *packet);

// Append the low 8, 16 or 32 bits of i, most significant byte first,
// growing the buffer as needed.
void NET_WriteInt8(net_packet_t *packet, unsigned int i);
void NET_WriteInt16(net_packet_t *packet, unsigned int i);
void NET_WriteInt32(net_packet_t *packet, unsigned int i);

// Appends the string and its NUL.
void NET_WriteString(net_packet_t *packet, const char *string);

#endif
