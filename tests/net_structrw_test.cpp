/*
 * Pins the byte layout of the network records and what the readers do with cut, damaged or
 * oversized input. Each EncodingCase pairs a writer and a reader with the expected bytes of a
 * sample record, and two tests run over the whole table of them. Later tests take their input from
 * entries 0 and 2 of that table, so its order matters. The last tests leave packets aside and
 * check that NET_TiccmdPatch rebuilds a command from what NET_TiccmdDiff found, except for
 * lookdir.
 */
#include "net_structrw.h"

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "m_misc.h"
#include "net_test_support.h"
#include "test_support.h"

namespace
{

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes &part : parts)
    {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

Bytes Str(const std::string &s)
{
    Bytes b(s.begin(), s.end());
    b.push_back(0);
    return b;
}

Bytes Repeat(uint8_t byte, size_t n)
{
    return Bytes(n, byte);
}

// The fields of a tic command, for comparing two.
auto Fields(const ticcmd_t &c)
{
    return std::make_tuple(c.forwardmove, c.sidemove, c.angleturn, c.chatchar, c.buttons,
                           c.consistancy, c.buttons2, c.inventory, c.lookfly, c.arti, c.lookdir);
}

// One record kind: its writer, and a reader that writes what it read again,
// so a field the reader skips or misplaces changes the bytes.
struct EncodingCase
{
    const char *name;
    Bytes bytes;
    void (*write)(net_packet_t *out);
    // Returns false, and leaves out empty, when the reader fails or the extra check on the record
    // does.
    bool (*reread)(net_packet_t *in, net_packet_t *out);
};

net_querydata_t SampleQuery()
{
    return {"1.0", 1, 2, 4, 3, 5, "Hi", NET_PROTOCOL_VELANTRIC_GORV_0};
}

net_connect_data_t SampleConnect()
{
    net_connect_data_t d{3, 4, 1, 0, 8, 1, {}, {}, 2};
    for (int i = 0; i < 20; ++i)
    {
        d.wad_sha1sum[i] = 0xa0;
        d.deh_sha1sum[i] = 0xd0;
    }
    return d;
}

// The time limit 0x01020304 travels as 1, 2, 3, 4, high byte first. num_players is 2, so just the
// classes 21 and 22 are written.
net_gamesettings_t SampleSettings()
{
    // in record order: ticdup to new_sync, then timelimit, loadgame, random,
    // num_players, consoleplayer and the classes
    return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0x01020304, 13, 14, 2, 1, {21, 22}};
}

// With diff at 0xff the eight flagged groups travel. Angle -300 is 0xfed4 in 16 bits and goes out
// as fe d4, -5 becomes fb, and lookdir, 99, appears nowhere in the expected bytes.
net_ticdiff_t SampleDiff()
{
    net_ticdiff_t d{};
    d.diff = 0xff;
    d.cmd = {-5, 6, -300, 'c', 0x11, 0x22, 0x33, 0x1234, 0x44, 0x55, 99};
    return d;
}

// Players 1 and 3 are in the game, which makes the player byte 2 + 8 = 0x0a. A difference follows
// for those two, with one flag and one field each, and latency -2 leads as ff fe.
net_full_ticcmd_t SampleFull()
{
    net_full_ticcmd_t f{};
    f.latency = -2;
    f.playeringame[1] = true;
    f.playeringame[3] = true;
    f.cmds[1].diff = NET_TICDIFF_FORWARD;
    f.cmds[1].cmd.forwardmove = 10;
    f.cmds[3].diff = NET_TICDIFF_BUTTONS;
    f.cmds[3].cmd.buttons = 7;
    return f;
}

// num_players is 2, so two name and address pairs travel and the zeroed slots behind them do not.
// The hashes count upwards, so bytes out of order within a hash show as well.
net_waitdata_t SampleWait()
{
    net_waitdata_t w{};
    w.num_players = 2;
    w.num_drones = 1;
    w.ready_players = 1;
    w.max_players = 4;
    w.is_controller = 1;
    w.consoleplayer = -1;
    M_StringCopy(w.player_names[0], "ann", MAXPLAYERNAME);
    M_StringCopy(w.player_addrs[0], "1.2.3.4", MAXPLAYERNAME);
    M_StringCopy(w.player_names[1], "bob", MAXPLAYERNAME);
    M_StringCopy(w.player_addrs[1], "5.6.7.8", MAXPLAYERNAME);
    for (int i = 0; i < 20; ++i)
    {
        w.wad_sha1sum[i] = static_cast<uint8_t>(i);
        w.deh_sha1sum[i] = static_cast<uint8_t>(0x80 + i);
    }
    w.is_harlune = 1;
    return w;
}

// prng_seed_t is an array, which a function cannot return; the struct lets Case treat a seed like
// the other records.
struct Seed
{
    prng_seed_t bytes;
};

Seed SampleSeed()
{
    Seed s;
    memset(s.bytes, 0x5a, sizeof(s.bytes));
    return s;
}

void WriteSeed(net_packet_t *packet, Seed *seed)
{
    NET_WritePRNGSeed(packet, seed->bytes);
}

boolean ReadSeed(net_packet_t *packet, Seed *seed)
{
    return NET_ReadPRNGSeed(packet, seed->bytes);
}

// This and the next three functions fix the low-resolution argument at false, which gives the
// two-parameter shape Case asks for and sends angles in two bytes.
void WriteDiff(net_packet_t *packet, net_ticdiff_t *diff)
{
    NET_WriteTiccmdDiff(packet, diff, false);
}

boolean ReadDiff(net_packet_t *packet, net_ticdiff_t *diff)
{
    return NET_ReadTiccmdDiff(packet, diff, false);
}

void WriteFull(net_packet_t *packet, net_full_ticcmd_t *cmd)
{
    NET_WriteFullTiccmd(packet, cmd, false);
}

boolean ReadFull(net_packet_t *packet, net_full_ticcmd_t *cmd)
{
    return NET_ReadFullTiccmd(packet, cmd, false);
}

// What writing again cannot show: a protocol read from the list, and
// fields read as signed.
template <typename T> bool NothingMore(const T &)
{
    return true;
}

bool KnowsTheProtocol(const net_querydata_t &q)
{
    return q.protocol == NET_PROTOCOL_VELANTRIC_GORV_0;
}

// Read as unsigned, ff fe would be 65534 and still write back as the same two bytes, so the value
// itself is compared.
bool LatencyIsSigned(const net_full_ticcmd_t &f)
{
    return f.latency == -2;
}

// Likewise ff read as 255 would write back unchanged.
bool ConsolePlayerIsSigned(const net_waitdata_t &w)
{
    return w.consoleplayer == -1;
}

// The sample, writer, reader and check are template arguments because a lambda converts to a plain
// function pointer only when it captures nothing. Check runs after a successful read, so it does
// not see a half-filled record.
template <typename T, T (*Sample)(), void (*Write)(net_packet_t *, T *),
          boolean (*Read)(net_packet_t *, T *), bool (*Check)(const T &) = NothingMore<T>>
EncodingCase Case(const char *name, Bytes bytes)
{
    return {name, std::move(bytes),
            [](net_packet_t *out)
            {
                T record = Sample();
                Write(out, &record);
            },
            [](net_packet_t *in, net_packet_t *out)
            {
                T record{};
                const bool ok = Read(in, &record) && Check(record);
                if (ok)
                {
                    Write(out, &record);
                }
                return ok;
            }};
}

// Other tests use entry 0 as the query data and entry 2 as the game settings; put new entries at
// the end.
const EncodingCase encodings[] = {
    Case<net_querydata_t, SampleQuery, NET_WriteQueryData, NET_ReadQueryData, KnowsTheProtocol>(
        "query data",
        Concat({Str("1.0"), {1, 2, 4, 3, 5}, Str("Hi"), {1}, Str("VELANTRIC_GORV_0")})),
    Case<net_connect_data_t, SampleConnect, NET_WriteConnectData, NET_ReadConnectData>(
        "connect data", Concat({{3, 4, 1, 0, 8, 1}, Repeat(0xa0, 20), Repeat(0xd0, 20), {2}})),
    // episode (4) after the three monster fields
    Case<net_gamesettings_t, SampleSettings, NET_WriteSettings, NET_ReadSettings>(
        "game settings", {1, 2, 3, 5, 6, 7, 4, 8, 9, 10, 11, 12, 1, 2, 3, 4, 13, 14, 2, 1, 21, 22}),
    Case<net_ticdiff_t, SampleDiff, WriteDiff, ReadDiff>(
        "tic command difference",
        {0xff, 0xfb, 6, 0xfe, 0xd4, 0x11, 0x22, 'c', 0x44, 0x55, 0x33, 0x12, 0x34}),
    Case<net_full_ticcmd_t, SampleFull, WriteFull, ReadFull, LatencyIsSigned>(
        "full tic command", {0xff, 0xfe, 0x0a, NET_TICDIFF_FORWARD, 10, NET_TICDIFF_BUTTONS, 7}),
    Case<net_waitdata_t, SampleWait, NET_WriteWaitData, NET_ReadWaitData, ConsolePlayerIsSigned>(
        "wait data", Concat({{2, 1, 1, 4, 1, 0xff},
                             Str("ann"),
                             Str("1.2.3.4"),
                             Str("bob"),
                             Str("5.6.7.8"),
                             {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19},
                             {0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89,
                              0x8a, 0x8b, 0x8c, 0x8d, 0x8e, 0x8f, 0x90, 0x91, 0x92, 0x93},
                             {1}})),
    Case<Seed, SampleSeed, WriteSeed, ReadSeed>("seed", Repeat(0x5a, 16)),
};

TEST(NetStructEncoding, WritersProduceTheseBytesAndReadersTakeThemBack)
{
    for (const EncodingCase &c : encodings)
    {
        SCOPED_TRACE(c.name);
        net_packet_t *written = NET_NewPacket(0);
        c.write(written);
        EXPECT_EQ(PacketBytes(written), c.bytes);

        net_packet_t *in = PacketOf(c.bytes);
        net_packet_t *rewritten = NET_NewPacket(0);
        EXPECT_TRUE(c.reread(in, rewritten));
        // The reader must stop exactly at the end of the packet, with no byte left over.
        EXPECT_EQ(in->pos, in->len);
        EXPECT_EQ(PacketBytes(rewritten), c.bytes);
        NET_FreePacket(written);
        NET_FreePacket(in);
        NET_FreePacket(rewritten);
    }
}

TEST(NetStructEncoding, EveryCutShortRecordFailsToRead)
{
    for (const EncodingCase &c : encodings)
    {
        // Lengths from 0 to one byte short of the whole. Query data cut after its description
        // still reads, but without a known protocol, and KnowsTheProtocol turns that into the
        // failure expected here.
        for (size_t len = 0; len < c.bytes.size(); ++len)
        {
            SCOPED_TRACE(testing::Message() << c.name << " cut to " << len);
            // exactly sized, so a read past the end is caught by the sanitizer
            net_packet_t *in =
                PacketOf(Bytes(c.bytes.begin(), c.bytes.begin() + static_cast<long>(len)));
            net_packet_t *out = NET_NewPacket(0);
            EXPECT_FALSE(c.reread(in, out));
            NET_FreePacket(in);
            NET_FreePacket(out);
        }
    }
}

// The query data of SampleQuery, as a server sends it.
const Bytes sample_query_bytes = encodings[0].bytes;
const size_t description_end = 4 + 5 + 3; // version, five bytes, "Hi" and its NUL

// The description ends after 12 of the 30 bytes. Lengths 0 to 11 fail; 12 to 29 read, but the
// protocol list behind is missing or cut, which yields NET_PROTOCOL_UNKNOWN rather than a failure.
TEST(NetQueryData, APrefixFailsUntilTheDescriptionThenLacksAProtocol)
{
    for (size_t len = 0; len < sample_query_bytes.size(); ++len)
    {
        SCOPED_TRACE(len);
        net_packet_t *in = PacketOf(
            Bytes(sample_query_bytes.begin(), sample_query_bytes.begin() + static_cast<long>(len)));
        net_querydata_t q;
        const bool ok = NET_ReadQueryData(in, &q);
        EXPECT_EQ(ok, len >= description_end);
        if (ok)
        {
            EXPECT_EQ(q.protocol, NET_PROTOCOL_UNKNOWN);
        }
        NET_FreePacket(in);
    }
}

// Three NULs are removed in turn: after the version, the description and the protocol name.
// Without the first, the version runs on to the NUL after Hi, the next five bytes, 1 and VELA,
// pass for the numbers, and NTRIC_GORV_0 becomes the description. The record reads, but nothing is
// left for a protocol list.
TEST(NetQueryData, ARemovedNulNeverYieldsAUsableRecord)
{
    for (size_t i = 0; i < sample_query_bytes.size(); ++i)
    {
        if (sample_query_bytes[i] != 0)
        {
            continue;
        }
        SCOPED_TRACE(i);
        Bytes damaged = sample_query_bytes;
        damaged.erase(damaged.begin() + static_cast<long>(i));
        net_packet_t *in = PacketOf(damaged);
        net_querydata_t q;
        if (NET_ReadQueryData(in, &q))
        {
            EXPECT_EQ(q.protocol, NET_PROTOCOL_UNKNOWN);
        }
        NET_FreePacket(in);
    }
}

TEST(NetQueryData, TextsComeBackWithoutControlCharacters)
{
    // The escape, tab and bell characters are dropped and the printable rest of the escape
    // sequence stays; the newline in the description is kept. The list count is 0, so no protocol
    // is known.
    net_packet_t *in =
        PacketOf(Concat({Str("v\x1b[2J1"), {0, 0, 8, 3, 0}, Str("Fri\tday\ngame\a"), {0}}));
    net_querydata_t q;
    ASSERT_TRUE(NET_ReadQueryData(in, &q));
    EXPECT_STREQ(q.version, "v[2J1");
    EXPECT_STREQ(q.description, "Friday\ngame");
    EXPECT_EQ(q.max_players, 8);
    EXPECT_EQ(q.protocol, NET_PROTOCOL_UNKNOWN);
    NET_FreePacket(in);
}

TEST(NetProtocolList, TheLastKnownNameWinsAndAShortListKnowsNone)
{
    // Names match by exact case. A known name counts whether it stands first or last, but a list
    // that announces two names and holds one gives NET_PROTOCOL_UNKNOWN, even though the one is
    // known.
    const struct
    {
        Bytes bytes;
        net_protocol_t protocol;
    } cases[] = {
        {Concat({{1}, Str("VELANTRIC_GORV_0")}), NET_PROTOCOL_VELANTRIC_GORV_0},
        {Concat({{1}, Str("VELANTRIC_GORV_9")}), NET_PROTOCOL_UNKNOWN},
        {Concat({{1}, Str("velantric_gorv_0")}), NET_PROTOCOL_UNKNOWN},
        {Concat({{2}, Str("OTHER"), Str("VELANTRIC_GORV_0")}), NET_PROTOCOL_VELANTRIC_GORV_0},
        {Concat({{2}, Str("VELANTRIC_GORV_0"), Str("OTHER")}), NET_PROTOCOL_VELANTRIC_GORV_0},
        {Concat({{2}, Str("VELANTRIC_GORV_0")}), NET_PROTOCOL_UNKNOWN},
        {{0}, NET_PROTOCOL_UNKNOWN},
        {{}, NET_PROTOCOL_UNKNOWN},
    };
    for (const auto &c : cases)
    {
        net_packet_t *in = PacketOf(c.bytes);
        EXPECT_EQ(NET_ReadProtocolList(in), c.protocol) << testing::PrintToString(c.bytes);
        NET_FreePacket(in);
    }
}

TEST(NetProtocol, OneNameReadsByTheTable)
{
    // The x has no NUL behind it, so the third read runs out of packet; that gives
    // NET_PROTOCOL_UNKNOWN just as the unlisted NOPE does.
    net_packet_t *in = PacketOf(Concat({Str("VELANTRIC_GORV_0"), Str("NOPE"), {'x'}}));
    EXPECT_EQ(NET_ReadProtocol(in), NET_PROTOCOL_VELANTRIC_GORV_0);
    EXPECT_EQ(NET_ReadProtocol(in), NET_PROTOCOL_UNKNOWN);
    EXPECT_EQ(NET_ReadProtocol(in), NET_PROTOCOL_UNKNOWN);
    NET_FreePacket(in);

    net_packet_t *out = NET_NewPacket(0);
    NET_WriteProtocol(out, NET_PROTOCOL_VELANTRIC_GORV_0);
    EXPECT_EQ(PacketBytes(out), Str("VELANTRIC_GORV_0"));
    NET_FreePacket(out);
}

TEST(NetProtocolDeathTest, WritingAProtocolWithoutANameStopsTheProgram)
{
    ScopedArgs args({"setup", "-nogui"});
    net_packet_t *out = NET_NewPacket(0);
    // The 2 in the message is the number of NET_PROTOCOL_UNKNOWN, so a change to the enum can
    // change the expected text.
    EXPECT_EXIT(
        NET_WriteProtocol(out, NET_PROTOCOL_UNKNOWN), testing::ExitedWithCode(255),
        "^NET_WriteProtocol: protocol 2 missing from protocol_names list; please add it.\n");
    NET_FreePacket(out);
}

TEST(NetGameSettings, MoreThanEightPlayersFailToRead)
{
    Bytes bytes = encodings[2].bytes;
    // Byte 18 is num_players, after twelve single bytes, the four of the time limit, loadgame and
    // random. The seven extra bytes make nine classes with the two already there, so the packet is
    // long enough and the count alone makes the read fail.
    bytes[18] = 9;
    bytes.insert(bytes.end(), 7, 0);
    net_packet_t *in = PacketOf(bytes);
    net_gamesettings_t s;
    EXPECT_FALSE(NET_ReadSettings(in, &s));
    NET_FreePacket(in);
}

TEST(NetWaitData, NamesAndAddressesMustFitTheirSlots)
{
    // A slot holds 30 bytes with the NUL: 29 characters fit, 30 do not.
    const struct
    {
        size_t name_len;
        size_t addr_len;
        bool ok;
    } cases[] = {{29, 1, true}, {30, 1, false}, {1, 29, true}, {1, 30, false}};
    for (const auto &c : cases)
    {
        // Complete apart from the lengths under test: 41 zero bytes stand for the two 20-byte
        // hashes and the last byte.
        net_packet_t *in = PacketOf(Concat({{1, 0, 0, 4, 0, 0},
                                            Str(std::string(c.name_len, 'n')),
                                            Str(std::string(c.addr_len, 'a')),
                                            Repeat(0, 41)}));
        net_waitdata_t w;
        EXPECT_EQ(NET_ReadWaitData(in, &w), c.ok) << c.name_len << " " << c.addr_len;
        if (c.ok)
        {
            EXPECT_EQ(std::string(w.player_names[0]), std::string(c.name_len, 'n'));
        }
        NET_FreePacket(in);
    }
}

TEST(NetTiccmdDiff, LowResolutionTurnsTravelAsOneByte)
{
    net_ticdiff_t diff{};
    diff.diff = NET_TICDIFF_TURN;
    // -300 / 256 is cut towards zero to -1, sent as ff, and comes back as -1 * 256 = -256; the
    // remaining -44 is lost.
    diff.cmd.angleturn = -300;

    net_packet_t *out = NET_NewPacket(0);
    NET_WriteTiccmdDiff(out, &diff, true);
    EXPECT_EQ(PacketBytes(out), (Bytes{NET_TICDIFF_TURN, 0xff}));

    net_ticdiff_t back{};
    out->pos = 0;
    ASSERT_TRUE(NET_ReadTiccmdDiff(out, &back, true));
    EXPECT_EQ(back.cmd.angleturn, -256);
    NET_FreePacket(out);
}

TEST(NetTiccmdDiff, FlagsFollowTheChangedFieldsAndTheEvents)
{
    const ticcmd_t base = {1, 2, 3, 0, 5, 6, 7, 0, 9, 0, 11};
    // lookfly and arti share one flag, and so do buttons2 and inventory, so a change to either of
    // a pair gives the same value.
    const struct
    {
        void (*change)(ticcmd_t &cmd);
        unsigned int diff;
    } cases[] = {
        {[](ticcmd_t &) {}, 0},
        {[](ticcmd_t &c) { c.forwardmove = -1; }, NET_TICDIFF_FORWARD},
        {[](ticcmd_t &c) { c.sidemove = 0; }, NET_TICDIFF_SIDE},
        {[](ticcmd_t &c) { c.angleturn = 4; }, NET_TICDIFF_TURN},
        {[](ticcmd_t &c) { c.buttons = 0; }, NET_TICDIFF_BUTTONS},
        {[](ticcmd_t &c) { c.consistancy = 1; }, NET_TICDIFF_CONSISTANCY},
        {[](ticcmd_t &c) { c.chatchar = 'a'; }, NET_TICDIFF_CHATCHAR},
        {[](ticcmd_t &c) { c.lookfly = 1; }, NET_TICDIFF_LOOKFLY},
        {[](ticcmd_t &c) { c.arti = 1; }, NET_TICDIFF_LOOKFLY},
        {[](ticcmd_t &c) { c.buttons2 = 1; }, NET_TICDIFF_INVENTORY},
        {[](ticcmd_t &c) { c.inventory = 1; }, NET_TICDIFF_INVENTORY},
        // lookdir never travels
        {[](ticcmd_t &c) { c.lookdir = 1; }, 0},
    };
    for (const auto &c : cases)
    {
        ticcmd_t older = base;
        ticcmd_t newer = base;
        c.change(newer);
        net_ticdiff_t diff;
        NET_TiccmdDiff(&older, &newer, &diff);
        EXPECT_EQ(diff.diff, c.diff);

        // applying the difference gives the newer command back, lookdir aside
        ticcmd_t patched;
        NET_TiccmdPatch(&older, &diff, &patched);
        // The patch takes lookdir from the older command, so the last row would differ without
        // this.
        newer.lookdir = older.lookdir;
        EXPECT_EQ(Fields(patched), Fields(newer)) << "diff " << c.diff;
    }
}

// An empty difference carries the older command over except for chatchar, arti and inventory,
// which go back to 0; kept, they would repeat in the following tics. lookfly and buttons2 stay
// although they share flags with arti and inventory.
TEST(NetTiccmdPatch, EventsLastOneTic)
{
    ticcmd_t base{};
    base.chatchar = 'x';
    base.arti = 3;
    base.inventory = 4;
    base.lookfly = 5;
    base.buttons2 = 6;
    net_ticdiff_t nothing{};
    ticcmd_t patched;
    NET_TiccmdPatch(&base, &nothing, &patched);
    EXPECT_EQ(patched.chatchar, 0);
    EXPECT_EQ(patched.arti, 0);
    EXPECT_EQ(patched.inventory, 0);
    EXPECT_EQ(patched.lookfly, 5);
    EXPECT_EQ(patched.buttons2, 6);
}

} // namespace
