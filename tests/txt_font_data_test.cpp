/*
 * Checks the three committed glyph tables pixel by pixel, then against the generator that writes
 * them. font_view_t turns a table and its cell size into pixel reads, and the parameterised tests
 * run once for each entry of fonts, so the same rules cover the three sizes. Box-drawing edges are
 * compared with patterns read from the same font, shades and blocks by their ink and geometry. The
 * last test runs the generator and compares its output with the committed source.
 */
#include "txt_font_data.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "box_drawing.h"
#include "test_support.h"

namespace
{

using pixels_t = std::vector<bool>;

// A view of one committed table, read by the toolkit's glyph format.
struct font_view_t
{
    const char *name;
    const unsigned char *data;
    int w, h;

    bool Pixel(int c, int x, int y) const
    {
        // Glyphs are packed without padding, row by row, the lowest bit of a byte being the
        // leftmost pixel. In the 4x8 font glyph 1, x 1, y 2 is bit 32 + 8 + 1 = 41, so bit 1 of
        // byte 5; two rows share a byte there.
        size_t bit = static_cast<size_t>(c) * w * h + y * w + x;
        return (data[bit / 8] >> (bit % 8)) & 1;
    }
    pixels_t Row(int c, int y) const
    {
        pixels_t row;
        for (int x = 0; x < w; ++x)
        {
            row.push_back(Pixel(c, x, y));
        }
        return row;
    }
    pixels_t Column(int c, int x) const
    {
        pixels_t column;
        for (int y = 0; y < h; ++y)
        {
            column.push_back(Pixel(c, x, y));
        }
        return column;
    }
    int Ink(int c) const
    {
        int n = 0;
        for (int y = 0; y < h; ++y)
        {
            for (int x = 0; x < w; ++x)
            {
                n += Pixel(c, x, y);
            }
        }
        return n;
    }
};

// Test names show the font's name rather than its bytes.
void PrintTo(const font_view_t &f, std::ostream *os)
{
    *os << f.name;
}

const font_view_t fonts[] = {
    {"small", small_font_data, 4, 8},
    {"normal", normal_font_data, 8, 16},
    {"large", large_font_data, 16, 32},
};

bool Empty(const pixels_t &p)
{
    return std::find(p.begin(), p.end(), true) == p.end();
}

// Extra ink in the edge is allowed, missing ink is not. The pattern is indexed by the edge's
// length, so both must be equally long.
bool Contains(const pixels_t &edge, const pixels_t &pattern)
{
    for (size_t i = 0; i < edge.size(); ++i)
    {
        if (pattern[i] && !edge[i])
        {
            return false;
        }
    }
    return true;
}

std::string Show(const pixels_t &p)
{
    std::string s;
    for (bool on : p)
    {
        s += on ? '#' : '.';
    }
    return s;
}

class FontDataTest : public ::testing::TestWithParam<font_view_t>
{
};

INSTANTIATE_TEST_SUITE_P(Fonts, FontDataTest, ::testing::ValuesIn(fonts),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(FontData, TablesHaveTheSizesOfTheirGlyphs)
{
    // A glyph takes w * h / 8 bytes and a table holds 256 of them: 4 * 8 / 8 * 256 = 1024 for the
    // small font.
    EXPECT_EQ(sizeof(small_font_data), 1024u);
    EXPECT_EQ(sizeof(normal_font_data), 4096u);
    EXPECT_EQ(sizeof(large_font_data), 16384u);
}

// A missing or misplaced glyph shows as a blank cell.
TEST_P(FontDataTest, OnlyNullSpaceAndNoBreakSpaceAreBlank)
{
    const font_view_t &f = GetParam();
    for (int c = 0; c < 256; ++c)
    {
        bool blank = c == 0x00 || c == 0x20 || c == 0xFF;
        EXPECT_EQ(f.Ink(c) == 0, blank) << "code 0x" << std::hex << c;
    }
}

// Every edge of a box-drawing glyph is compared with one pattern per kind
// of line, taken from │ ║ ─ ═: so each arm reaches its edge, and any two
// glyphs that meet along an edge have their lines in the same places.
TEST_P(FontDataTest, BoxDrawingArmsMeetTheirNeighbours)
{
    const font_view_t &f = GetParam();
    // Indexed by box_line_t, so the order has to follow its values, with the blank entry for no
    // line first. Vertical lines cross the top and bottom edges, so their patterns are rows of w
    // pixels; horizontal ones are columns of h pixels.
    const pixels_t vertical[] = {pixels_t(f.w), f.Row(0xB3, 0), f.Row(0xBA, 0)};
    const pixels_t horizontal[] = {pixels_t(f.h), f.Column(0xC4, 0), f.Column(0xCD, 0)};
    for (const auto &patterns : {vertical, horizontal})
    {
        // Blank or equal patterns would let the edge checks below pass without telling the kinds
        // of line apart.
        ASSERT_FALSE(Empty(patterns[BOX_SINGLE]));
        ASSERT_FALSE(Empty(patterns[BOX_DOUBLE]));
        ASSERT_NE(patterns[BOX_SINGLE], patterns[BOX_DOUBLE]);
    }

    // Where a line runs along an edge (the small font's left double line),
    // that edge has more ink than the arm; the arm must still be all there.
    auto exact = [](const pixels_t &along_single, const pixels_t &along_double)
    { return Empty(along_single) && Empty(along_double); };
    // Ties an edge to its reader, to the arm that leads to it and to the patterns that may cross
    // it. exact holds when neither line running along the edge, 0xC4 and 0xCD for top and bottom,
    // 0xB3 and 0xBA for the sides, puts ink on it.
    struct edge_t
    {
        const char *name;
        pixels_t (*read)(const font_view_t &f, int c);
        box_line_t box_arms_t::*arm;
        const pixels_t *patterns;
        bool exact;
    } edges[] = {
        {"top", [](const font_view_t &f, int c) { return f.Row(c, 0); }, &box_arms_t::up, vertical,
         exact(f.Row(0xC4, 0), f.Row(0xCD, 0))},
        {"bottom", [](const font_view_t &f, int c) { return f.Row(c, f.h - 1); }, &box_arms_t::down,
         vertical, exact(f.Row(0xC4, f.h - 1), f.Row(0xCD, f.h - 1))},
        {"left", [](const font_view_t &f, int c) { return f.Column(c, 0); }, &box_arms_t::left,
         horizontal, exact(f.Column(0xB3, 0), f.Column(0xBA, 0))},
        {"right", [](const font_view_t &f, int c) { return f.Column(c, f.w - 1); },
         &box_arms_t::right, horizontal, exact(f.Column(0xB3, f.w - 1), f.Column(0xBA, f.w - 1))},
    };

    for (int c = BOX_FIRST; c <= BOX_LAST; ++c)
    {
        box_arms_t arms = BoxArms(c);
        for (const edge_t &edge : edges)
        {
            pixels_t seen = edge.read(f, c);
            // The kind of line of the arm on this side selects the pattern; with no arm, an exact
            // edge must be blank.
            const pixels_t &want = edge.patterns[arms.*edge.arm];
            if (edge.exact)
            {
                EXPECT_EQ(Show(seen), Show(want)) << edge.name << " edge of 0x" << std::hex << c;
            }
            else
            {
                EXPECT_TRUE(Contains(seen, want)) << edge.name << " edge of 0x" << std::hex << c
                                                  << ": " << Show(seen) << " lacks " << Show(want);
            }
        }
    }
}

// The tiled pattern looks the same across a cell boundary as inside a
// cell when some shift by less than a cell maps it onto itself.
bool RepeatsWithin(const font_view_t &f, int c, bool across)
{
    for (int dy = 0; dy < f.h; ++dy)
    {
        for (int dx = 0; dx < f.w; ++dx)
        {
            // A shift with no movement in the tested direction proves nothing there, and 0,0 would
            // always match. The other direction may move freely: a checkerboard passes both ways
            // with a shift of 1,1.
            if ((across ? dx : dy) == 0)
            {
                continue;
            }
            bool same = true;
            for (int y = 0; y < f.h && same; ++y)
            {
                for (int x = 0; x < f.w && same; ++x)
                {
                    same = f.Pixel(c, x, y) == f.Pixel(c, (x + dx) % f.w, (y + dy) % f.h);
                }
            }
            if (same)
            {
                return true;
            }
        }
    }
    return false;
}

TEST_P(FontDataTest, ShadesTileAndDarken)
{
    const font_view_t &f = GetParam();
    // Starting from 0 makes the first shade need some ink, and the check after the loop keeps the
    // last below a full cell; blank and solid cells would pass the tiling test trivially.
    int previous_ink = 0;
    for (int c = 0xB0; c <= 0xB2; ++c)
    {
        EXPECT_TRUE(RepeatsWithin(f, c, true)) << "0x" << std::hex << c << " side by side";
        EXPECT_TRUE(RepeatsWithin(f, c, false)) << "0x" << std::hex << c << " one above another";
        EXPECT_GT(f.Ink(c), previous_ink) << "0x" << std::hex << c;
        previous_ink = f.Ink(c);
    }
    EXPECT_LT(previous_ink, f.w * f.h);
}

TEST_P(FontDataTest, BlocksAreExactHalvesOfAFullCell)
{
    const font_view_t &f = GetParam();
    EXPECT_EQ(f.Ink(0xDB), f.w * f.h);
    for (int y = 0; y < f.h; ++y)
    {
        for (int x = 0; x < f.w; ++x)
        {
            // In the 4x8 font the upper half is rows 0 to 3 and the left half columns 0 and 1.
            bool upper = y < f.h / 2;
            bool left = x < f.w / 2;
            EXPECT_EQ(f.Pixel(0xDF, x, y), upper) << "▀ at " << x << "," << y;
            EXPECT_EQ(f.Pixel(0xDC, x, y), !upper) << "▄ at " << x << "," << y;
            EXPECT_EQ(f.Pixel(0xDD, x, y), left) << "▌ at " << x << "," << y;
            EXPECT_EQ(f.Pixel(0xDE, x, y), !left) << "▐ at " << x << "," << y;
        }
    }
}

TEST(FontData, GeneratorReproducesTheCommittedTables)
{
    TempDir dir;
    std::string output = dir.Path("txt_font_data.cpp");
    ProcessResult result = RunProcess({PELMY_FONTGEN_BINARY, "-o", output});
    ASSERT_EQ(result.status, 0) << result.err
                                << "(the generator reads the fonts of the Debian packages "
                                   "xfonts-base and xfonts-terminus)";
    std::string committed = ReadFileContents(PELMY_FONT_DATA_SOURCE);
    ASSERT_FALSE(committed.empty());
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both whole files.
    EXPECT_TRUE(ReadFileContents(output) == committed)
        << "textscreen/txt_font_data.cpp differs from what pelmy-fontgen writes now";
}

} // namespace
