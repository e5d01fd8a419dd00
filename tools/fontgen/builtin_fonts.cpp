#include "builtin_fonts.h"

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
    glyph_set_t (*glyphs)(const pcf_font_t &font, std::vector<int> *missing);
};

constexpr font_source_t font_sources[] = {
    {"small", "small_font_data", "4x6.pcf.gz", SmallFontGlyphs},
    {"normal", "normal_font_data", "ter-u16n_unicode.pcf.gz", NormalGlyphs},
    {"large", "large_font_data", "ter-u32n_unicode.pcf.gz", LargeGlyphs},
};

// The null character and the no-break space show nothing, whatever the
// source fonts draw for them.
constexpr int blank_codes[] = {0x00, 0xFF};

} // namespace

std::vector<builtin_font_t> BuildBuiltinFonts(const std::string &font_dir)
{
    std::vector<builtin_font_t> fonts;
    for (const font_source_t &source : font_sources)
    {
        std::string path = font_dir + "/" + source.file;
        std::vector<int> missing;
        glyph_set_t glyphs = source.glyphs(PCF_LoadFont(path), &missing);
        for (int c : blank_codes)
        {
            glyphs[c] = glyph_bitmap_t(glyphs[c].w, glyphs[c].h);
            std::erase(missing, c);
        }
        if (!missing.empty())
        {
            I_Error("%s has no glyph for code page 437 character 0x%02X (and %zu more)",
                    path.c_str(), missing[0], missing.size() - 1);
        }
        fonts.push_back({source.name, source.table, std::move(glyphs)});
    }
    return fonts;
}
