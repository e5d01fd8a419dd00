/*
 * Renders a glyph set into a canvas of palette indices and encodes that as a PNG. The canvas size
 * follows from the first glyph, so all glyphs must share its size. The grid is drawn by code,
 * while the sample lines go from UTF-8 through code page codes to glyphs.
 */
#include "font_preview.h"

#include <algorithm>
#include <cstring>

#include "png_file.h"
#include "txt_codepage.h"
#include "txt_utf8.h"

namespace
{

enum
{
    // These values are stored as pixels and index the palette, so both must keep the same order.
    BACKGROUND,
    FOREGROUND,
    GAP
};

const std::vector<png_color_t> palette = {
    {0x00, 0x00, 0x00},
    {0xFE, 0xFE, 0xFE},
    {0x00, 0x00, 0xA8},
};

// As wide as the grid: sixteen cells.
const char *const sample_lines[] = {
    "╔═══╤═══╗ ░░▒▒▓▓", "║Box│ab ║ ░░▒▒▓▓", "╟───┼───╢ ██▀▀▄▄", "╚═══╧═══╝ ██▄▄▀▀",
    "┌───┬───┐ ▌▐▐▌▌▐", "│ ☺ │ ♥ │ ▌▐▐▌▌▐", "╞═══╪═══╡ ╓─╥─╖ ", "└───┴───┘ ╙─╨─╜ ",
    "╒═╤═╕ ╔╦╗ ╔═╗ ß½", "╞═╪═╡ ╠╬╣ ║ ║ ¿■", "╘═╧═╛ ╚╩╝ ╚═╝ ·ε",
};

constexpr int GRID = 16;
constexpr int MIN_CELL_HEIGHT = 32;

struct canvas_t
{
    int w, h, scale;
    std::vector<uint8_t> pixels;

    // The right and bottom bounds are exclusive, and nothing is clipped to the canvas.
    void Fill(int x0, int y0, int x1, int y1, uint8_t color)
    {
        for (int y = y0; y < y1; ++y)
        {
            std::fill(pixels.begin() + y * w + x0, pixels.begin() + y * w + x1, color);
        }
    }

    void Draw(const glyph_bitmap_t &g, int x0, int y0)
    {
        for (int y = 0; y < g.h * scale; ++y)
        {
            for (int x = 0; x < g.w * scale; ++x)
            {
                pixels[(y0 + y) * w + x0 + x] =
                    g.Get(x / scale, y / scale) ? FOREGROUND : BACKGROUND;
            }
        }
    }
};

std::vector<int> CodePageText(const char *utf8)
{
    std::vector<int> codes;
    while (*utf8 != '\0')
    {
        int c = TXT_UnicodeCharacter(TXT_DecodeUTF8(&utf8));
        // The codes index the glyph set, so a negative result is replaced by a question mark.
        codes.push_back(c < 0 ? '?' : c);
    }
    return codes;
}

} // namespace

std::vector<uint8_t> FontPreviewPng(const glyph_set_t &glyphs)
{
    // A whole factor keeps pixels square: 8 rows give 32 / 8 = 4 and 16 give 2. Cells taller than
    // 32 would give 0, hence the lower bound of 1.
    const int scale = std::max(1, MIN_CELL_HEIGHT / glyphs[0].h);
    const int cell_w = glyphs[0].w * scale;
    const int cell_h = glyphs[0].h * scale;
    const int grid_w = GRID * (cell_w + 1) + 1;
    const int grid_h = GRID * (cell_h + 1) + 1;
    const int sample_top = grid_h + cell_h;
    const int sample_rows = static_cast<int>(std::size(sample_lines));

    canvas_t canvas;
    canvas.w = grid_w;
    canvas.h = sample_top + sample_rows * cell_h + cell_h / 2;
    canvas.scale = scale;
    // Starting with the gap colour leaves the grid lines in place wherever no cell is drawn.
    canvas.pixels.assign(canvas.w * canvas.h, GAP);
    // a black band around the samples, so their outer edges show
    canvas.Fill(0, grid_h, canvas.w, canvas.h, BACKGROUND);

    for (int c = 0; c < 256; ++c)
    {
        // Code 65 goes to column 65 % 16 = 1 and row 65 / 16 = 4.
        canvas.Draw(glyphs[c], 1 + c % GRID * (cell_w + 1), 1 + c / GRID * (cell_h + 1));
    }
    for (int row = 0; row < sample_rows; ++row)
    {
        std::vector<int> codes = CodePageText(sample_lines[row]);
        for (size_t col = 0; col < codes.size(); ++col)
        {
            canvas.Draw(glyphs[codes[col]], 1 + static_cast<int>(col) * cell_w,
                        sample_top + row * cell_h);
        }
    }
    return EncodePng(canvas.w, canvas.h, canvas.pixels, palette);
}
