#ifndef PCF_FONT_H
#define PCF_FONT_H

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// One glyph of an X11 portable compiled font: its metrics and its bitmap,
// brought into one order whatever the file used (rows from the top, each
// row_bytes long, leftmost pixel in the most significant bit of byte 0).
struct pcf_glyph_t
{
    int left_bearing;  // first ink column, from the origin
    int right_bearing; // one past the last ink column
    int width;         // advance
    int ascent;        // rows above the baseline
    int descent;       // rows below it
    int row_bytes;
    std::vector<uint8_t> bits;

    int BitmapWidth() const { return right_bearing - left_bearing; }
    int BitmapHeight() const { return ascent + descent; }
    bool Pixel(int x, int y) const { return (bits[y * row_bytes + x / 8] >> (7 - x % 8)) & 1; }
};

struct pcf_font_t
{
    int ascent; // of the font, from the accelerators
    int descent;
    std::vector<pcf_glyph_t> glyphs;

    // Encoding: a glyph index per character (0xFFFF none), for a range of
    // second bytes times a range of first bytes.
    int min_byte2, max_byte2, min_byte1, max_byte1;
    std::vector<uint16_t> glyph_index;

    // The glyph of a Unicode character, or null when the font has none.
    const pcf_glyph_t *Glyph(unsigned int code_point) const;
};

// Parses a whole (uncompressed) font file. On failure returns false and
// says why in *error; *font is then unspecified.
bool PCF_ParseFont(std::span<const uint8_t> data, pcf_font_t *font, std::string *error);

// Reads and parses a font file, gzip-compressed or not. Failure ends the
// program through I_Error.
pcf_font_t PCF_LoadFont(const std::string &path);

#endif
