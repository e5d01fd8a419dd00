#include "builtin_fonts.h"

#include <algorithm>

#include "font_cells.h"
#include "i_system.h"
#include "pcf_font.h"
#include "small_font.h"

namespace
{

glyph_set_t NormalGlyphs(const pcf_font_t &font, std::vector<int> *missing)
{
    return CodePageGlyphs(font, 8, 16, 0, missing);
}

glyph_set_t LargeGlyphs(const pcf_font_t &font, std::vector<int> *missing)
{
    return CodePageGlyphs(font, 16, 32, 0, missing);
}

struct font_source_t
{
    const char *name;
    const char *table;
    const char *file;
    // the letters, digits and symbols from this weight instead; may be null
    const char *bold_file;
    glyph_set_t (*glyphs)(const pcf_font_t &font, std::vector<int> *missing);
};

constexpr font_source_t font_sources[] = {
    {"small", "small_font_data", "4x6.pcf.gz", nullptr, SmallFontGlyphs},
    {"normal", "normal_font_data", "ter-u16n_unicode.pcf.gz", "ter-u16b_unicode.pcf.gz",
     NormalGlyphs},
    {"large", "large_font_data", "ter-u32n_unicode.pcf.gz", "ter-u32b_unicode.pcf.gz", LargeGlyphs},
};

// Shades (0xB0-0xB2), box drawing (0xB3-0xDA) and blocks (0xDB-0xDF) keep
// the regular weight, whose lines meet those of the next cell and whose
// shades tile.
bool IsFrameGlyph(int c)
{
    return c >= 0xB0 && c <= 0xDF;
}

// The source's glyphs with the bold weight's letters, digits and symbols.
glyph_set_t SourceGlyphs(const font_source_t &source, const std::string &font_dir,
                         std::vector<int> *missing)
{
    glyph_set_t glyphs = source.glyphs(PCF_LoadFont(font_dir + "/" + source.file), missing);
    if (source.bold_file == nullptr)
    {
        return glyphs;
    }
    std::vector<int> bold_missing;
    const glyph_set_t bold =
        source.glyphs(PCF_LoadFont(font_dir + "/" + source.bold_file), &bold_missing);
    for (int c = 0; c < 256; ++c)
    {
        if (IsFrameGlyph(c))
        {
            continue;
        }
        glyphs[c] = bold[c];
        if (std::find(bold_missing.begin(), bold_missing.end(), c) != bold_missing.end() &&
            std::find(missing->begin(), missing->end(), c) == missing->end())
        {
            missing->push_back(c);
        }
    }
    return glyphs;
}

// The null character and the no-break space show nothing, whatever the
// source fonts draw for them.
constexpr int blank_codes[] = {0x00, 0xFF};

} // namespace

std::vector<builtin_font_t> BuildBuiltinFonts(const std::string &font_dir)
{
    std::vector<builtin_font_t> fonts;
    for (const font_source_t &source : font_sources)
    {
        std::vector<int> missing;
        glyph_set_t glyphs = SourceGlyphs(source, font_dir, &missing);
        for (int c : blank_codes)
        {
            glyphs[c] = glyph_bitmap_t(glyphs[c].w, glyphs[c].h);
            std::erase(missing, c);
        }
        if (!missing.empty())
        {
            I_Error("%s/%s has no glyph for code page 437 character 0x%02X (and %zu more)",
                    font_dir.c_str(), source.file, missing[0], missing.size() - 1);
        }
        fonts.push_back({source.name, source.table, std::move(glyphs)});
    }
    return fonts;
}
