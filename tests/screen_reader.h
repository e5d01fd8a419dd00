#ifndef SCREEN_READER_H
#define SCREEN_READER_H

// Reads the toolkit's text screen back from a picture of its window, for
// tests that see the program only from outside.

#include <string>
#include <vector>

// An RGB picture, three bytes a pixel, rows from the top.
struct RgbImage
{
    int w = 0, h = 0;
    std::vector<unsigned char> pixels;
};

// Reads a binary PPM picture (P6, 8 bits a channel); false when the data is
// not one.
bool ReadPpm(const std::string &data, RgbImage &image);

// The 80 x 25 text of the screen shown in the picture: 25 lines, each ended
// by a line feed, in UTF-8. The font is the largest built-in one whose
// screen fits in the picture, centred, as the toolkit shows it. Each cell's
// pixels are matched against the glyphs with the cell's two colours as
// foreground and background; a cell of one colour reads as a space, and a
// cell that matches no glyph as '?'. Glyphs that look alike read as the
// first of them, printable ASCII first, then in code order (in the small
// font the dot of a check box reads as a diamond); a glyph that looks like
// another one inverted reads as the one whose top left pixel is blank.
// Empty when no font fits. A screen drawn at a whole-number scale (each
// glyph pixel a square of pixels) is read at its scale.
struct ScreenArea
{
    int left = 0, top = 0, cell_w = 0, cell_h = 0;
};
// area, when given, receives where the screen read lies in the picture.
std::string ReadTextScreen(const RgbImage &image, ScreenArea *area = nullptr);

#endif
