/*
 * Builds and reads network messages in a growable byte buffer. Writers append at len through
 * AppendSpace, which enlarges the buffer first; readers move pos forward and stop at len, so a
 * packet can be filled and then read from its start. The number calls share one big-endian writer
 * and reader and differ only in width and sign.
 */
#include "net_packet.h"

#include <cctype>
#include <cstring>

#include "m_misc.h"
#include "z_native.h"

namespace
{

uint8_t *NewBuffer(size_t size)
{
    return static_cast<uint8_t *>(Z_Malloc(static_cast<int>(size), PU_STATIC, nullptr));
}

// Doubles the capacity, keeping the valid bytes.
void NET_IncreasePacket(net_packet_t *packet)
{
    // The buffer moves here, so a pointer into the old one, such as a string from NET_ReadString,
    // is dead after a write that grows the packet.
    uint8_t *newdata = NewBuffer(packet->alloced * 2);

    memcpy(newdata, packet->data, packet->len);
    Z_Free(packet->data);
    packet->data = newdata;
    packet->alloced *= 2;
}

// Room for n more bytes at offset len; returns where they go and counts them.
uint8_t *AppendSpace(net_packet_t *packet, size_t n)
{
    // One doubling may not do: with 250 of 256 bytes used, 600 more take it to 512, then 1024.
    // This ends because NET_NewPacket never sets a capacity of 0.
    while (packet->len + n > packet->alloced)
    {
        NET_IncreasePacket(packet);
    }
    uint8_t *p = packet->data + packet->len;
    packet->len += n;
    return p;
}

void WriteBigEndian(net_packet_t *packet, unsigned int value, int bytes)
{
    uint8_t *p = AppendSpace(packet, static_cast<size_t>(bytes));

    // Filled from the last byte back: 0x1234 in two bytes puts 0x34 in p[1], then 0x12 in p[0].
    // Bits above the width are dropped.
    for (int i = bytes - 1; i >= 0; --i)
    {
        p[i] = static_cast<uint8_t>(value & 0xff);
        value >>= 8;
    }
}

bool ReadBigEndian(net_packet_t *packet, unsigned int *data, int bytes)
{
    if (packet->pos + static_cast<size_t>(bytes) > packet->len)
    {
        return false;
    }
    unsigned int value = 0;
    for (int i = 0; i < bytes; ++i)
    {
        value = (value << 8) | packet->data[packet->pos + i];
    }
    packet->pos += bytes;
    *data = value;
    return true;
}

// The unsigned read, then the value as two's complement of its width.
bool ReadSigned(net_packet_t *packet, signed int *data, int bytes)
{
    unsigned int value;

    if (!ReadBigEndian(packet, &value, bytes))
    {
        return false;
    }
    const unsigned int top_bit = 1u << (bytes * 8 - 1);
    // One byte 0xFE reads as 254, has top bit 0x80 set and becomes 254 - 256 = -2. Four bytes
    // already fill the int, so the cast alone gives the sign.
    if (bytes < 4 && (value & top_bit) != 0)
    {
        *data = static_cast<int>(value) - static_cast<int>(top_bit << 1);
    }
    else
    {
        *data = static_cast<int>(value);
    }
    return true;
}

} // namespace

net_packet_t *NET_NewPacket(int initial_size)
{
    auto *packet = static_cast<net_packet_t *>(Z_Malloc(sizeof(net_packet_t), PU_STATIC, nullptr));

    if (initial_size <= 0)
    {
        initial_size = 256;
    }
    packet->alloced = static_cast<size_t>(initial_size);
    packet->data = NewBuffer(packet->alloced);
    packet->len = 0;
    packet->pos = 0;
    return packet;
}

net_packet_t *NET_PacketDup(net_packet_t *packet)
{
    net_packet_t *newpacket = NET_NewPacket(static_cast<int>(packet->len));

    memcpy(newpacket->data, packet->data, packet->len);
    newpacket->len = packet->len;
    return newpacket;
}

void NET_FreePacket(net_packet_t *packet)
{
    Z_Free(packet->data);
    Z_Free(packet);
}

boolean NET_ReadInt8(net_packet_t *packet, unsigned int *data)
{
    return ReadBigEndian(packet, data, 1);
}

boolean NET_ReadInt16(net_packet_t *packet, unsigned int *data)
{
    return ReadBigEndian(packet, data, 2);
}

boolean NET_ReadInt32(net_packet_t *packet, unsigned int *data)
{
    return ReadBigEndian(packet, data, 4);
}

boolean NET_ReadSInt8(net_packet_t *packet, signed int *data)
{
    return ReadSigned(packet, data, 1);
}

boolean NET_ReadSInt16(net_packet_t *packet, signed int *data)
{
    return ReadSigned(packet, data, 2);
}

boolean NET_ReadSInt32(net_packet_t *packet, signed int *data)
{
    return ReadSigned(packet, data, 4);
}

char *NET_ReadString(net_packet_t *packet)
{
    const unsigned int start = packet->pos;

    while (packet->pos < packet->len && packet->data[packet->pos] != '\0')
    {
        ++packet->pos;
    }
    if (packet->pos >= packet->len)
    {
        // Unlike a failed number read, this leaves the cursor at the end of the packet.
        return nullptr;
    }
    // over the NUL
    ++packet->pos;
    return reinterpret_cast<char *>(packet->data + start);
}

char *NET_ReadSafeString(net_packet_t *packet)
{
    char *string = NET_ReadString(packet);

    if (string == nullptr)
    {
        return nullptr;
    }
    // w never gets ahead of r, so the string can shrink where it lies. The cursor is already past
    // the original NUL, so later reads are unaffected.
    char *w = string;
    for (const char *r = string; *r != '\0'; ++r)
    {
        if (isprint(static_cast<unsigned char>(*r)) || *r == '\n')
        {
            *w++ = *r;
        }
    }
    *w = '\0';
    return string;
}

void NET_WriteInt8(net_packet_t *packet, unsigned int i)
{
    WriteBigEndian(packet, i, 1);
}

void NET_WriteInt16(net_packet_t *packet, unsigned int i)
{
    WriteBigEndian(packet, i, 2);
}

void NET_WriteInt32(net_packet_t *packet, unsigned int i)
{
    WriteBigEndian(packet, i, 4);
}

void NET_WriteString(net_packet_t *packet, const char *string)
{
    // The string must not lie in this packet's own buffer, which AppendSpace may free before the
    // copy.
    const size_t size = strlen(string) + 1;

    M_StringCopy(reinterpret_cast<char *>(AppendSpace(packet, size)), string, size);
}
