#ifndef PNG_FILE_H
#define PNG_FILE_H

#include <cstdint>
#include <string>
#include <vector>

struct png_color_t
{
    uint8_t r, g, b;
};

// The bytes of a PNG image of w x h palette indexes (row by row from the
// top), with 8 bits per pixel.
std::vector<uint8_t> EncodePng(int w, int h, const std::vector<uint8_t> &pixels,
                               const std::vector<png_color_t> &palette);

// The bytes of a PNG image of w x h colours with alpha (row by row from the
// top), each pixel 0xRRGGBBAA.
std::vector<uint8_t> EncodePngRgba(int w, int h, const std::vector<uint32_t> &pixels);

#endif
