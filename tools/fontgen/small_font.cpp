#include "small_font.h"

#include <algorithm>

#include "box_drawing.h"
#include "font_cells.h"

namespace
{

constexpr int W = 4;
constexpr int H = 8;
constexpr int TOP_PAD = 1;

// Single lines in the middle; the double pairs on either side, keeping a
// gap between them that stays visible at this size.
constexpr box_geometry_t box_geometry = {1, {0, 2}, 3, {2, 4}};

struct drawn_glyph_t
{
    int code;
    const char *rows[H]; // '#' for foreground
};

// In the 4x6 font's style: ink in the three left columns of rows 1 to 6,
// except the inverse glyphs, which fill the whole cell as they do on the PC
// (☻ is ☺ inverted within the face).
constexpr drawn_glyph_t drawn_glyphs[] = {
    {0x01, {"....", "....", "#.#.", "....", "#.#.", ".#..", "....", "...."}}, // ☺
    {0x02, {"....", "###.", ".#..", "###.", ".#..", "#.#.", "....", "...."}}, // ☻
    {0x08, {"####", "####", "#.##", "...#", "#.##", "####", "####", "####"}}, // ◘
    {0x09, {"....", "....", ".#..", "#.#.", ".#..", "....", "....", "...."}}, // ○
    {0x0A, {"####", "####", "#.##", ".#.#", "#.##", "####", "####", "####"}}, // ◙
    {0x0B, {"....", "..##", "...#", ".##.", "#.#.", ".#..", "....", "...."}}, // ♂
    {0x0C, {"....", ".#..", "#.#.", ".#..", "###.", ".#..", "....", "...."}}, // ♀
    {0x0F, {"....", "#.#.", ".#..", "###.", ".#..", "#.#.", "....", "...."}}, // ☼
    {0x10, {"....", "#...", "##..", "###.", "##..", "#...", "....", "...."}}, // ►
    {0x11, {"....", "..#.", ".##.", "###.", ".##.", "..#.", "....", "...."}}, // ◄
    {0x13, {"....", "#.#.", "#.#.", "#.#.", "....", "#.#.", "....", "...."}}, // ‼
    {0x17, {"....", ".#..", "###.", ".#..", "###.", ".#..", "###.", "...."}}, // ↨
    {0x1E, {"....", "....", "....", ".#..", "###.", "....", "....", "...."}}, // ▲
    {0x1F, {"....", "....", "....", "###.", ".#..", "....", "....", "...."}}, // ▼
    {0x7F, {"....", "....", ".#..", "#.#.", "#.#.", "###.", "....", "...."}}, // ⌂
};

// Code page characters whose own glyph the font lacks, and a close one it has.
struct fallback_t
{
    int code;
    unsigned int code_point;
};

constexpr fallback_t fallbacks[] = {
    {0x16, 0x2582}, // ▬ black rectangle: lower one quarter block
};

// Shades repeat every two or four pixels, so neighbouring cells continue
// the pattern; blocks split the cell in exact halves.
struct pattern_glyph_t
{
    int code;
    bool (*on)(int x, int y);
};

constexpr pattern_glyph_t pattern_glyphs[] = {
    {0xB0, [](int x, int y) { return (x + 2 * y) % 4 == 0; }},     // ░
    {0xB1, [](int x, int y) { return (x + y) % 2 == 0; }},         // ▒
    {0xB2, [](int x, int y) { return (x + 2 * y + 2) % 4 != 0; }}, // ▓
    {0xDB, [](int, int) { return true; }},                         // █
    {0xDC, [](int, int y) { return y >= H / 2; }},                 // ▄
    {0xDD, [](int x, int) { return x < W / 2; }},                  // ▌
    {0xDE, [](int x, int) { return x >= W / 2; }},                 // ▐
    {0xDF, [](int, int y) { return y < H / 2; }},                  // ▀
};

// The cell with the pixels for which on(x, y) holds.
template <typename F> glyph_bitmap_t PatternGlyph(F on)
{
    glyph_bitmap_t g(W, H);
    for (int y = 0; y < H; ++y)
    {
        for (int x = 0; x < W; ++x)
        {
            g.Set(x, y, on(x, y));
        }
    }
    return g;
}

void Supplied(std::vector<int> *missing, int code)
{
    std::erase(*missing, code);
}

} // namespace

glyph_set_t SmallFontGlyphs(const pcf_font_t &fixed_4x6, std::vector<int> *missing)
{
    glyph_set_t glyphs = CodePageGlyphs(fixed_4x6, W, H, TOP_PAD, missing);

    for (const fallback_t &f : fallbacks)
    {
        if (FontCellGlyph(fixed_4x6, f.code_point, TOP_PAD, &glyphs[f.code]))
        {
            Supplied(missing, f.code);
        }
    }
    for (const drawn_glyph_t &drawn : drawn_glyphs)
    {
        glyphs[drawn.code] = PatternGlyph([&](int x, int y) { return drawn.rows[y][x] == '#'; });
        Supplied(missing, drawn.code);
    }
    for (const pattern_glyph_t &pattern : pattern_glyphs)
    {
        glyphs[pattern.code] = PatternGlyph(pattern.on);
        Supplied(missing, pattern.code);
    }
    for (int c = BOX_FIRST; c <= BOX_LAST; ++c)
    {
        glyphs[c] = glyph_bitmap_t(W, H);
        DrawBoxGlyph(BoxArms(c), box_geometry, &glyphs[c]);
        Supplied(missing, c);
    }
    return glyphs;
}
