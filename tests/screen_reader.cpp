#include "screen_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <sstream>

#include "txt_codepage.h"
#include "txt_font_data.h"
#include "txt_utf8.h"

namespace
{

constexpr int kColumns = 80;
constexpr int kRows = 25;

struct Font
{
    const unsigned char *data;
    int w, h;
};

// Largest first: the first that fits is the one shown.
const Font fonts[] = {
    {large_font_data, 16, 32},
    {normal_font_data, 8, 16},
    {small_font_data, 4, 8},
};

typedef std::vector<bool> Bitmap; // a glyph's pixels, set for the foreground

// Each glyph of the font by its bitmap. Glyphs that look the same (a
// space, character 0 and 255) read as the first in this order: printable
// ASCII, then the rest.
std::map<Bitmap, unsigned char> GlyphsOf(const Font &font)
{
    std::map<Bitmap, unsigned char> glyphs;
    const int bits = font.w * font.h;
    auto add = [&](int c)
    {
        Bitmap bitmap(bits);
        for (int i = 0; i < bits; ++i)
        {
            const int bit = c * bits + i;
            bitmap[i] = (font.data[bit / 8] >> (bit % 8)) & 1;
        }
        glyphs.emplace(bitmap, static_cast<unsigned char>(c));
    };
    for (int c = 32; c < 127; ++c)
    {
        add(c);
    }
    for (int c = 0; c < 256; ++c)
    {
        if (c < 32 || c >= 127)
        {
            add(c);
        }
    }
    return glyphs;
}

// The code page 437 character of the cell, or -1.
int ReadCell(const RgbImage &image, const Font &font, int scale, int x0, int y0,
             const std::map<Bitmap, unsigned char> &glyphs)
{
    const unsigned char *first = &image.pixels[(static_cast<size_t>(y0) * image.w + x0) * 3];
    Bitmap bitmap(font.w * font.h);
    bool two_colours = false;

    // set for every pixel not of the first pixel's colour
    for (int y = 0; y < font.h; ++y)
    {
        for (int x = 0; x < font.w; ++x)
        {
            const unsigned char *p =
                &image.pixels[(static_cast<size_t>(y0 + y * scale) * image.w + x0 + x * scale) * 3];
            const bool other = p[0] != first[0] || p[1] != first[1] || p[2] != first[2];
            bitmap[y * font.w + x] = other;
            two_colours = two_colours || other;
        }
    }
    if (!two_colours)
    {
        return ' ';
    }
    // most glyphs leave their top left pixel blank: when both readings
    // match, the first pixel is the background
    auto found = glyphs.find(bitmap);
    bitmap.flip();
    auto inverse = glyphs.find(bitmap);
    if (found == glyphs.end())
    {
        return inverse == glyphs.end() ? -1 : inverse->second;
    }
    return found->second;
}

} // namespace

bool ReadPpm(const std::string &data, RgbImage &image)
{
    std::istringstream in(data);
    std::string magic;
    int maxval = 0;

    in >> magic >> image.w >> image.h >> maxval;
    if (!in || magic != "P6" || maxval != 255 || image.w <= 0 || image.h <= 0)
    {
        return false;
    }
    in.get(); // the one white-space character before the pixels
    const size_t size = static_cast<size_t>(image.w) * image.h * 3;
    const size_t start = static_cast<size_t>(in.tellg());
    if (data.size() < start + size)
    {
        return false;
    }
    image.pixels.assign(data.begin() + start, data.begin() + start + size);
    return true;
}

std::string ReadTextScreen(const RgbImage &image, ScreenArea *area)
{
    std::string best;
    size_t best_unread = SIZE_MAX;

    // each font at the largest whole scale that fits; the reading with the
    // fewest unmatched cells is the font and scale drawn
    for (const Font &font : fonts)
    {
        const int scale = std::min(image.w / (font.w * kColumns), image.h / (font.h * kRows));
        if (scale < 1)
        {
            continue;
        }
        const int cell_w = font.w * scale, cell_h = font.h * scale;
        const int left = (image.w - cell_w * kColumns) / 2, top = (image.h - cell_h * kRows) / 2;
        const std::map<Bitmap, unsigned char> glyphs = GlyphsOf(font);
        std::string text;
        size_t unread = 0;
        for (int row = 0; row < kRows; ++row)
        {
            for (int column = 0; column < kColumns; ++column)
            {
                int c = ReadCell(image, font, scale, left + column * cell_w, top + row * cell_h,
                                 glyphs);
                unread += c < 0;
                char utf8[8];
                *TXT_EncodeUTF8(utf8, c < 0 ? '?' : code_page_to_unicode[c]) = '\0';
                text += utf8;
            }
            text += '\n';
        }
        if (unread < best_unread)
        {
            best = std::move(text);
            best_unread = unread;
            if (area != nullptr)
            {
                *area = {left, top, cell_w, cell_h};
            }
        }
    }
    return best;
}
