#ifndef FONT_PREVIEW_H
#define FONT_PREVIEW_H

#include <cstdint>
#include <vector>

#include "glyph_bitmap.h"

// A PNG picture of a font for people to look at: its 256 glyphs in a 16 by
// 16 grid with a 1-pixel gap, enlarged to at least 32 pixels a row, and
// below them a few lines drawn cell against cell, to show how frames,
// shades and blocks join.
std::vector<uint8_t> FontPreviewPng(const glyph_set_t &glyphs);

#endif
