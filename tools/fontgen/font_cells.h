#ifndef FONT_CELLS_H
#define FONT_CELLS_H

#include <vector>

#include "glyph_bitmap.h"
#include "pcf_font.h"

// Puts the font's glyph of a Unicode character into *cell: the glyph's
// origin at the cell's left edge, the font's ascent line top_pad rows below
// the cell's top. False when the font has no such glyph; ink that would fall
// outside the cell ends the program through I_Error.
bool FontCellGlyph(const pcf_font_t &font, unsigned int code_point, int top_pad,
                   glyph_bitmap_t *cell);

// The font's glyphs of the 256 code page 437 characters in w x h cells.
// Characters it lacks stay blank, and their codes are added to *missing.
glyph_set_t CodePageGlyphs(const pcf_font_t &font, int w, int h, int top_pad,
                           std::vector<int> *missing);

#endif
