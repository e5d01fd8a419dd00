#ifndef BUILTIN_FONTS_H
#define BUILTIN_FONTS_H

#include <string>
#include <vector>

#include "glyph_bitmap.h"

// One of the toolkit's three fonts, put together from its source.
struct builtin_font_t
{
    const char *name;  // "small", "normal" or "large"
    const char *table; // its array in txt_font_data.cpp
    glyph_set_t glyphs;
};

// The three fonts from the PCF fonts in font_dir, smallest first. A source
// that is missing, damaged or lacks a character ends the program through
// I_Error.
std::vector<builtin_font_t> BuildBuiltinFonts(const std::string &font_dir);

#endif
