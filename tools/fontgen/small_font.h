#ifndef SMALL_FONT_H
#define SMALL_FONT_H

#include <vector>

#include "glyph_bitmap.h"
#include "pcf_font.h"

// The 4x8 glyphs: those of a 4x6 font with a blank row above and below,
// and where that size needs them, glyphs of our own: box drawing that
// joins at the cell edges, shades and blocks that tile, and the symbols the
// 4x6 font lacks. Codes still without a glyph are added to *missing.
glyph_set_t SmallFontGlyphs(const pcf_font_t &fixed_4x6, std::vector<int> *missing);

#endif
