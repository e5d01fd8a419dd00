/*
 * Pins down the packet buffer: how writes encode and grow it, how a duplicate differs from its
 * source, and how reads move the cursor. Writers append at len and readers consume from pos, so
 * the two positions are independent within one packet. Numbers are stored high byte first and
 * strings end in a NUL. Each test frees the packets it makes, copies included.
 */
#include "net_packet.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "net_test_support.h"

namespace
{

TEST(NetPacketWrite, AppendsBigEndianTruncatedToTheField)
{
    net_packet_t *packet = NET_NewPacket(0);

    // Bits above the field are dropped: 0x1ab is written as 0xab, and 0x5551234 in the next call
    // as 0x12, 0x34.
    NET_WriteInt8(packet, 0x1ab);
    NET_WriteInt16(packet, 0x5551234);
    NET_WriteInt32(packet, 0x89abcdef);
    NET_WriteString(packet, "hi");
    EXPECT_EQ(PacketBytes(packet), (Bytes{0xab, 0x12, 0x34, 0x89, 0xab, 0xcd, 0xef, 'h', 'i', 0}));
    // A requested size of 0 falls back to 256 bytes.
    EXPECT_EQ(packet->alloced, 256u);
    NET_FreePacket(packet);
}

TEST(NetPacketWrite, GrowsByDoublingAndKeepsTheBytes)
{
    net_packet_t *packet = NET_NewPacket(4);
    const std::string text(100, 'x');

    NET_WriteInt8(packet, 7);
    NET_WriteString(packet, text.c_str());
    // The content needs 1 + 100 + 1 = 102 bytes, the last being the NUL. Doubling from 4 passes 8,
    // 16, 32 and 64 and stops at 128, the first size that fits.
    EXPECT_EQ(packet->alloced, 128u);
    ASSERT_EQ(packet->len, 102u);
    EXPECT_EQ(packet->data[0], 7);
    EXPECT_EQ(std::string(reinterpret_cast<char *>(packet->data + 1)), text);
    NET_FreePacket(packet);
}

TEST(NetPacketDup, CopiesTheValidBytesWithTheCursorAtTheStart)
{
    net_packet_t *packet = NET_NewPacket(64);
    unsigned int value;

    NET_WriteInt16(packet, 0x0102);
    // Moves the source's cursor to 1, so a copy that took the cursor along would fail the check
    // for 0.
    NET_ReadInt8(packet, &value);
    net_packet_t *copy = NET_PacketDup(packet);
    // The copy is sized by the 2 valid bytes, not by the source's capacity of 64. An empty source
    // therefore asks for 0 and gets the default 256, as checked below.
    EXPECT_EQ(copy->alloced, 2u);
    EXPECT_EQ(copy->pos, 0u);
    EXPECT_EQ(PacketBytes(copy), (Bytes{1, 2}));
    NET_FreePacket(copy);

    net_packet_t *empty = NET_NewPacket(8);
    net_packet_t *empty_copy = NET_PacketDup(empty);
    EXPECT_EQ(empty_copy->alloced, 256u);
    NET_FreePacket(empty_copy);
    NET_FreePacket(empty);
    NET_FreePacket(packet);
}

TEST(NetPacketRead, NumbersNeedAllTheirBytes)
{
    // a failed read leaves the output (99) and the cursor alone
    const struct
    {
        Bytes bytes;
        int width;
        bool is_signed;
        bool ok;
        long long value;
    } cases[] = {
        {{0x12, 0x34}, 2, false, true, 0x1234},
        {{0x12}, 2, false, false, 99},
        {{0xff}, 1, true, true, -1},
        {{0xff}, 1, false, true, 255},
        {{0x80, 0x00}, 2, true, true, -32768},
        {{0x7f, 0xff}, 2, true, true, 32767},
        {{0xff, 0xff, 0xff, 0xfe}, 4, true, true, -2},
        {{0xff, 0xff, 0xff, 0xfe}, 4, false, true, 0xfffffffe},
        {{1, 2, 3}, 4, false, false, 99},
        {{}, 1, true, false, 99},
    };
    // Indexed by width - 1. No reader handles 3 bytes, so that slot is null and a case must use
    // width 1, 2 or 4.
    boolean (*const unsigned_readers[])(net_packet_t *, unsigned int *) = {
        NET_ReadInt8, NET_ReadInt16, nullptr, NET_ReadInt32};
    boolean (*const signed_readers[])(net_packet_t *, signed int *) = {
        NET_ReadSInt8, NET_ReadSInt16, nullptr, NET_ReadSInt32};

    for (const auto &c : cases)
    {
        SCOPED_TRACE(testing::Message() << "width " << c.width << " signed " << c.is_signed);
        net_packet_t *packet = PacketOf(c.bytes);
        // Wide enough to hold both -2 and 0xfffffffe, so the signed and unsigned readings of the
        // same four bytes stay distinct.
        long long value;
        bool ok;
        if (c.is_signed)
        {
            int v = 99;
            ok = signed_readers[c.width - 1](packet, &v);
            value = v;
        }
        else
        {
            unsigned int v = 99;
            ok = unsigned_readers[c.width - 1](packet, &v);
            value = v;
        }
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(packet->pos, ok ? c.bytes.size() : 0u);
        NET_FreePacket(packet);
    }
}

TEST(NetPacketRead, StringsPointIntoThePacket)
{
    net_packet_t *packet = PacketOf({'a', 'b', 0, 0, 'c'});

    char *first = NET_ReadString(packet);
    ASSERT_NE(first, nullptr);
    // The result is not a copy: it points at the packet's own bytes and is valid no longer than
    // they are.
    EXPECT_EQ(reinterpret_cast<uint8_t *>(first), packet->data);
    EXPECT_STREQ(first, "ab");
    const char *empty = NET_ReadString(packet);
    ASSERT_NE(empty, nullptr);
    EXPECT_STREQ(empty, "");
    // no NUL before the end
    EXPECT_EQ(NET_ReadString(packet), nullptr);
    // Unlike a failed number read, a failed string read uses up the rest of the packet.
    EXPECT_EQ(packet->pos, packet->len);
    NET_FreePacket(packet);
}

TEST(NetPacketRead, SafeStringsKeepOnlyPrintableTextAndNewlines)
{
    net_packet_t *packet =
        PacketOf(Bytes{'a', '\t', 'b', '\a', '\n', 'c', 0x80, 0x7f, 'd', 0, 'z'});

    const char *text = NET_ReadSafeString(packet);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "ab\ncd");
    // The cursor counts the raw bytes, nine of text plus the NUL, although four of them were
    // dropped from the result. The remaining 'z' has no NUL, so the next read fails.
    EXPECT_EQ(packet->pos, 10u);
    EXPECT_EQ(NET_ReadSafeString(packet), nullptr);
    NET_FreePacket(packet);
}

} // namespace
