#ifndef GLYPH_BITMAP_H
#define GLYPH_BITMAP_H

#include <cstdint>
#include <vector>

// One glyph as a grid of pixels, the form in which a font is put together.
struct glyph_bitmap_t
{
    int w;
    int h;
    std::vector<uint8_t> pixels; // row by row from the top; 1 for foreground

    glyph_bitmap_t(int width, int height) : w(width), h(height), pixels(width * height) {}

    bool Get(int x, int y) const { return pixels[y * w + x] != 0; }
    void Set(int x, int y, bool on = true) { pixels[y * w + x] = on; }
};

// A font being put together: its 256 glyphs in code page 437 order.
using glyph_set_t = std::vector<glyph_bitmap_t>;

// A set of 256 blank glyphs of one size.
glyph_set_t BlankGlyphSet(int w, int h);

// The glyphs in the toolkit's table format: each glyph's rows from the top,
// pixels from the left, packed from bit 0 of each byte.
std::vector<uint8_t> PackGlyphSet(const glyph_set_t &glyphs);

#endif
