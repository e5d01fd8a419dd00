#ifndef FONT_TABLE_FILE_H
#define FONT_TABLE_FILE_H

#include <string>
#include <vector>

#include "builtin_fonts.h"

// The text of textscreen/txt_font_data.cpp: the fonts' glyph tables in the
// toolkit's format, with the notices their sources ask for.
std::string FontTableSource(const std::vector<builtin_font_t> &fonts);

#endif
