#include "txt_font_data.h"

// Blank until the generated glyphs are in.
const unsigned char small_font_data[4 * 8 * 256 / 8] = {};
const unsigned char normal_font_data[8 * 16 * 256 / 8] = {};
const unsigned char large_font_data[16 * 32 * 256 / 8] = {};
