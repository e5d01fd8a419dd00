/*
 * Builds small PCF fonts in memory and checks that PCF_ParseFont() reads them back or refuses
 * them. Each builder returns one table_t, and FileOf() joins the tables into a file behind a
 * directory of types, formats, sizes and offsets. A layout_t steers the metrics and bitmap
 * builders, so the same two glyphs can be stored in many byte, bit, padding and scan unit
 * arrangements and must come out as the same rows of '#' and '.'. The rejection test starts from a
 * good font and damages one thing at a time.
 */
#include "pcf_font.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

// Types and format bits as the font files have them, written out here
// rather than shared with the reader, so that a wrong one there shows.
constexpr uint32_t ACCELERATORS = 1 << 1;
constexpr uint32_t METRICS = 1 << 2;
constexpr uint32_t BITMAPS = 1 << 3;
constexpr uint32_t ENCODINGS = 1 << 5;
constexpr uint32_t BDF_ACCELERATORS = 1 << 8;
constexpr uint32_t COMPRESSED_METRICS = 0x100;
constexpr uint32_t BYTE_MSB = 1 << 2;
constexpr uint32_t BIT_MSB = 1 << 3;

// The expected result and the source of the encoded data at once; the rows must be equally long,
// as the width is taken from the first.
struct test_glyph_t
{
    unsigned int code_point;
    int left_bearing, ascent;
    std::vector<std::string> rows; // '#' for ink
};

// Wide enough for rows of two bytes, lopsided so that a swapped byte or a
// reversed bit shows; the second one needs a two-byte encoding.
const test_glyph_t test_glyphs[] = {
    {0x41, 1, 2, {"#..........", "..........#", "##.#...#.##"}},
    {0x2502, 0, 1, {"#.#", ".#."}},
};

struct layout_t
{
    bool compressed_metrics;
    bool byte_msb;
    bool bit_msb;
    int pad_index;  // rows padded to 1 << pad_index bytes
    int unit_index; // scan units of 1 << unit_index bytes
};

// One table under construction: the values appended follow the byte order in its format word, and
// the bytes collected are what FileOf() copies into the file.
class table_t
{
  public:
    table_t(uint32_t type, uint32_t format) : type_(type), format_(format)
    {
        // The leading format word is least significant byte first whatever the format says, since
        // a reader needs it to learn the order of the rest.
        Put(format, 4, false);
    }

    void I8(int v) { bytes_.push_back(static_cast<uint8_t>(v)); }
    void I16(int v) { Put(static_cast<uint32_t>(v), 2, format_ & BYTE_MSB); }
    void I32(int v) { Put(static_cast<uint32_t>(v), 4, format_ & BYTE_MSB); }
    void Raw(const std::vector<uint8_t> &data)
    {
        bytes_.insert(bytes_.end(), data.begin(), data.end());
    }

    uint32_t type_, format_;
    std::vector<uint8_t> bytes_;

  private:
    void Put(uint32_t v, int n, bool msb)
    {
        for (int i = 0; i < n; ++i)
        {
            // For 0x0102 in two bytes, most significant first gives shifts 8 and 0 and stores 01
            // 02; the other order gives 0 and 8 and stores 02 01.
            int shift = 8 * (msb ? n - 1 - i : i);
            bytes_.push_back(static_cast<uint8_t>(v >> shift));
        }
    }
};

std::vector<uint8_t> FileOf(const std::vector<table_t> &tables)
{
    std::vector<uint8_t> file = {1, 'f', 'c', 'p'};
    auto put32 = [&file](uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
        {
            file.push_back(static_cast<uint8_t>(v >> (8 * i)));
        }
    };
    put32(static_cast<uint32_t>(tables.size()));
    // Table data begins after the 8-byte header and 16 bytes for each directory entry, so with
    // five tables the first one lies at 88.
    uint32_t offset = 8 + 16 * static_cast<uint32_t>(tables.size());
    for (const table_t &t : tables)
    {
        put32(t.type_);
        put32(t.format_);
        put32(static_cast<uint32_t>(t.bytes_.size()));
        put32(offset);
        offset += static_cast<uint32_t>(t.bytes_.size());
    }
    for (const table_t &t : tables)
    {
        file.insert(file.end(), t.bytes_.begin(), t.bytes_.end());
    }
    return file;
}

// The glyph rows stored the way the layout says: rows padded, scan units
// back to front when the byte order differs from the bit order, and the
// leftmost pixel in bit 0 for least significant bit first.
std::vector<uint8_t> GlyphBits(const test_glyph_t &g, const layout_t &l)
{
    int pad = 1 << l.pad_index;
    int width = static_cast<int>(g.rows[0].size());
    // Rounds the row up to whole padding units: 11 pixels take 18 / 8 * 1 = 2 bytes with a pad of
    // 1, and 42 / 32 * 4 = 4 bytes with a pad of 4.
    int stride = (width + 8 * pad - 1) / (8 * pad) * pad;
    std::vector<uint8_t> bits;
    for (const std::string &row : g.rows)
    {
        std::vector<uint8_t> line(stride);
        for (int x = 0; x < width; ++x)
        {
            if (row[x] == '#')
            {
                line[x / 8] |= l.bit_msb ? 0x80 >> (x % 8) : 1 << (x % 8);
            }
        }
        int unit = 1 << l.unit_index;
        // The first row of 0x41 is 80 00 with the leftmost pixel in the high bit; with 2-byte
        // units and the opposite byte order it is stored as 00 80. One-byte units are unchanged by
        // the reversal.
        if (l.byte_msb != l.bit_msb)
        {
            for (int i = 0; i + unit <= stride; i += unit)
            {
                std::reverse(line.begin() + i, line.begin() + i + unit);
            }
        }
        bits.insert(bits.end(), line.begin(), line.end());
    }
    return bits;
}

// Writes each glyph's left bearing, right bearing, advance width, ascent and descent. For 0x41
// these are 1, 12, 12, 2 and 1: the bitmap is 11 wide and 3 high, and the advance is made one more
// than the bitmap width so that a reader mixing up the two is caught.
table_t Metrics(const layout_t &l)
{
    uint32_t byte_order = l.byte_msb ? BYTE_MSB : 0;
    table_t t(METRICS, (l.compressed_metrics ? COMPRESSED_METRICS : 0) | byte_order);
    // The glyph count is 16 bits wide in compressed metrics and 32 bits in the full form.
    if (l.compressed_metrics)
    {
        t.I16(std::size(test_glyphs));
    }
    else
    {
        t.I32(std::size(test_glyphs));
    }
    for (const test_glyph_t &g : test_glyphs)
    {
        int width = static_cast<int>(g.rows[0].size());
        int height = static_cast<int>(g.rows.size());
        int fields[] = {g.left_bearing, g.left_bearing + width, width + 1, g.ascent,
                        height - g.ascent};
        for (int field : fields)
        {
            if (l.compressed_metrics)
            {
                // Compressed fields are unsigned bytes biased by 0x80, so a bearing of 1 is stored
                // as 0x81 and the range is -128 to 127.
                t.I8(field + 0x80);
            }
            else
            {
                t.I16(field);
            }
        }
        if (!l.compressed_metrics)
        {
            // The full form has a sixth 16-bit field, the attributes, which the compressed form
            // lacks.
            t.I16(0);
        }
    }
    return t;
}

table_t Bitmaps(const layout_t &l)
{
    // The low two bits hold the padding index and bits 4 and 5 the scan unit index. Padding 2,
    // unit 1 and only the bit order most significant first give 0x02 | 0x08 | 0x10 = 0x1A.
    uint32_t format =
        l.pad_index | (l.byte_msb ? BYTE_MSB : 0) | (l.bit_msb ? BIT_MSB : 0) | (l.unit_index << 4);
    table_t t(BITMAPS, format);
    std::vector<uint8_t> data;
    t.I32(std::size(test_glyphs));
    for (const test_glyph_t &g : test_glyphs)
    {
        // Each offset counts from the start of the bitmap data, so it is the size collected before
        // this glyph's bits are added.
        t.I32(static_cast<int>(data.size()));
        std::vector<uint8_t> bits = GlyphBits(g, l);
        data.insert(data.end(), bits.begin(), bits.end());
    }
    // The table has a total size for each of the four paddings; just the one matching the format
    // is filled in, so a reader that picks the wrong slot sees 0.
    for (int i = 0; i < 4; ++i)
    {
        t.I32(i == l.pad_index ? static_cast<int>(data.size()) : 0);
    }
    t.Raw(data);
    return t;
}

// Maps a grid of two-byte codes, high bytes 0x00 to 0x25 by low bytes 0x02 to 0x41, to glyph
// indexes, with 0xFFFF for no glyph. The bounds are tight around the two test characters: 0x41
// sits in the last column and 0x2502 in the first. A first_index of 2 or more makes 0x41 point
// past the two glyphs.
table_t Encodings(uint32_t byte_order, int first_index = 0)
{
    table_t t(ENCODINGS, byte_order);
    const int min2 = 0x02, max2 = 0x41, min1 = 0x00, max1 = 0x25;
    t.I16(min2);
    t.I16(max2);
    t.I16(min1);
    t.I16(max1);
    t.I16(0);
    for (int b1 = min1; b1 <= max1; ++b1)
    {
        for (int b2 = min2; b2 <= max2; ++b2)
        {
            unsigned int c = b1 << 8 | b2;
            t.I16(c == 0x41 ? first_index : c == 0x2502 ? 1 : 0xFFFF);
        }
    }
    return t;
}

table_t Accelerators(uint32_t type, uint32_t byte_order, int ascent, int descent)
{
    table_t t(type, byte_order);
    // Eight bytes of flags and padding come before the ascent; they are zero here.
    for (int i = 0; i < 8; ++i)
    {
        t.I8(0);
    }
    t.I32(ascent);
    t.I32(descent);
    t.I32(0); // largest overlap; the bounds would follow
    return t;
}

// A whole font, the bitmaps last so that every byte at the end counts.
std::vector<uint8_t> TestFont(const layout_t &l, int first_index = 0)
{
    uint32_t byte_order = l.byte_msb ? BYTE_MSB : 0;
    // The two accelerator tables disagree on purpose, 9 and 9 against 2 and 1, so the ascent and
    // descent read show which one was used.
    return FileOf({Accelerators(ACCELERATORS, byte_order, 9, 9),
                   Accelerators(BDF_ACCELERATORS, byte_order, 2, 1), Metrics(l),
                   Encodings(byte_order, first_index), Bitmaps(l)});
}

std::vector<std::string> RowsOf(const pcf_glyph_t &g)
{
    std::vector<std::string> rows;
    for (int y = 0; y < g.BitmapHeight(); ++y)
    {
        std::string row;
        for (int x = 0; x < g.BitmapWidth(); ++x)
        {
            row += g.Pixel(x, y) ? '#' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(PcfFont, ReadsEveryBitmapLayout)
{
    for (int flags = 0; flags < 8; ++flags)
    {
        for (int pad_index = 0; pad_index < 4; ++pad_index)
        {
            // A scan unit may not be larger than the row padding, or a row would end inside a
            // unit. That leaves 1 + 2 + 3 + 3 = 9 pairs, and 72 layouts with the eight flag
            // combinations.
            for (int unit_index = 0; unit_index <= std::min(pad_index, 2); ++unit_index)
            {
                layout_t l = {(flags & 1) != 0, (flags & 2) != 0, (flags & 4) != 0, pad_index,
                              unit_index};
                SCOPED_TRACE(testing::Message()
                             << "compressed " << l.compressed_metrics << " byte msb " << l.byte_msb
                             << " bit msb " << l.bit_msb << " pad " << pad_index << " unit "
                             << unit_index);
                pcf_font_t font;
                std::string error;
                ASSERT_TRUE(PCF_ParseFont(TestFont(l), &font, &error)) << error;
                EXPECT_EQ(font.ascent, 2); // from the BDF accelerators
                EXPECT_EQ(font.descent, 1);
                for (const test_glyph_t &want : test_glyphs)
                {
                    const pcf_glyph_t *g = font.Glyph(want.code_point);
                    ASSERT_NE(g, nullptr);
                    EXPECT_EQ(RowsOf(*g), want.rows);
                    EXPECT_EQ(g->left_bearing, want.left_bearing);
                    EXPECT_EQ(g->ascent, want.ascent);
                    EXPECT_EQ(g->width, g->BitmapWidth() + 1);
                }
            }
        }
    }
}

TEST(PcfFont, LooksUpOnlyEncodedCharacters)
{
    pcf_font_t font;
    std::string error;
    ASSERT_TRUE(PCF_ParseFont(TestFont({false, true, true, 2, 0}), &font, &error)) << error;
    // Codes just outside the encoded grid: low bytes 0x42 and 0x01 miss it on either side, with
    // both high bytes, and 0x26 is one row too far. 0x10041 would be taken for 0x41 if it were cut
    // to 16 bits.
    for (unsigned int c : {0x42u, 0x01u, 0x2501u, 0x2542u, 0x2602u, 0x10041u})
    {
        EXPECT_EQ(font.Glyph(c), nullptr) << std::hex << c;
    }
}

TEST(PcfFont, FallsBackToTheOlderAccelerators)
{
    std::vector<uint8_t> file =
        FileOf({Accelerators(ACCELERATORS, 0, 7, 3), Metrics({true, false, false, 0, 0}),
                Encodings(0), Bitmaps({true, false, false, 0, 0})});
    pcf_font_t font;
    std::string error;
    ASSERT_TRUE(PCF_ParseFont(file, &font, &error)) << error;
    EXPECT_EQ(font.ascent, 7);
    EXPECT_EQ(font.descent, 3);
}

TEST(PcfFont, RejectsDamagedFiles)
{
    const layout_t l = {false, false, true, 2, 1};
    const std::vector<uint8_t> good = TestFont(l);
    pcf_font_t font;
    std::string error;

    for (size_t length = 0; length < good.size(); ++length)
    {
        std::vector<uint8_t> cut(good.begin(), good.begin() + length);
        EXPECT_FALSE(PCF_ParseFont(cut, &font, &error)) << "cut at " << length;
    }

    std::vector<uint8_t> not_pcf = good;
    not_pcf[1] = 'F';
    EXPECT_FALSE(PCF_ParseFont(not_pcf, &font, &error));
    EXPECT_EQ(error, "not a PCF font");

    EXPECT_FALSE(PCF_ParseFont(TestFont(l, 2), &font, &error));
    EXPECT_EQ(error, "encoding names a glyph that does not exist");

    std::vector<uint8_t> far_table = good;
    // Byte 12 of a directory entry starts its offset, stored low byte first, so index 23 is the
    // highest byte and the offset becomes at least 0x7F000000.
    far_table[8 + 12 + 3] = 0x7F; // the first table's offset
    EXPECT_FALSE(PCF_ParseFont(far_table, &font, &error));
    EXPECT_EQ(error, "table outside the file");
}

} // namespace
