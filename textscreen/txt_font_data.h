#ifndef TXT_FONT_DATA_H
#define TXT_FONT_DATA_H

// Glyph bits of the three built-in fonts: 256 code page 437 glyphs each, in
// code order; rows from the top, pixels from the left, packed from bit 0 of
// each byte; a set bit is foreground.
extern const unsigned char small_font_data[4 * 8 * 256 / 8];
extern const unsigned char normal_font_data[8 * 16 * 256 / 8];
extern const unsigned char large_font_data[16 * 32 * 256 / 8];

#endif
