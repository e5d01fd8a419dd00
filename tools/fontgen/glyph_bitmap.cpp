/*
 * Makes blank glyph sets and packs finished ones into a single run of bits, with no padding after
 * a row or a glyph.
 */
#include "glyph_bitmap.h"

#include <cstddef>

glyph_set_t BlankGlyphSet(int w, int h)
{
    return glyph_set_t(256, glyph_bitmap_t(w, h));
}

std::vector<uint8_t> PackGlyphSet(const glyph_set_t &glyphs)
{
    std::vector<uint8_t> packed;
    size_t bit = 0;
    for (const glyph_bitmap_t &g : glyphs)
    {
        for (uint8_t pixel : g.pixels)
        {
            if (bit % 8 == 0)
            {
                packed.push_back(0);
            }
            // Pixels must be exactly 0 or 1, or the shift would spill into neighbouring bits.
            packed.back() |= pixel << (bit % 8);
            ++bit;
        }
    }
    return packed;
}
