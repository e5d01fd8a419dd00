/*
 * Copies the glyphs of a PCF font into cells of one fixed size, either a single character or all
 * 256 codes, where each code starts from a blank cell and goes through the single-character
 * function.
 */
#include "font_cells.h"

#include "i_system.h"
#include "txt_codepage.h"

bool FontCellGlyph(const pcf_font_t &font, unsigned int code_point, int top_pad,
                   glyph_bitmap_t *cell)
{
    const pcf_glyph_t *glyph = font.Glyph(code_point);
    if (glyph == nullptr)
    {
        // The cell is left as it was, so a caller's earlier content survives a missing glyph.
        return false;
    }
    *cell = glyph_bitmap_t(cell->w, cell->h);
    // Puts all baselines on one row: with top_pad 1, font ascent 5 and glyph ascent 3, the glyph's
    // first row is 1 + 5 - 3 = 3.
    int top = top_pad + font.ascent - glyph->ascent;
    for (int y = 0; y < glyph->BitmapHeight(); ++y)
    {
        for (int x = 0; x < glyph->BitmapWidth(); ++x)
        {
            if (!glyph->Pixel(x, y))
            {
                continue;
            }
            int cx = glyph->left_bearing + x;
            int cy = top + y;
            if (cx < 0 || cx >= cell->w || cy < 0 || cy >= cell->h)
            {
                I_Error("Glyph U+%04X does not fit a %dx%d cell", code_point, cell->w, cell->h);
            }
            cell->Set(cx, cy);
        }
    }
    return true;
}

glyph_set_t CodePageGlyphs(const pcf_font_t &font, int w, int h, int top_pad,
                           std::vector<int> *missing)
{
    glyph_set_t glyphs = BlankGlyphSet(w, h);
    for (int c = 0; c < 256; ++c)
    {
        if (!FontCellGlyph(font, code_page_to_unicode[c], top_pad, &glyphs[c]))
        {
            missing->push_back(c);
        }
    }
    return glyphs;
}
