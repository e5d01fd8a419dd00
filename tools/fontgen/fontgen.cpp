// pelmy-fontgen: writes the toolkit's built-in font tables
// (textscreen/txt_font_data.cpp) and previews of them from X11 PCF fonts.

#include <cstdio>
#include <string>
#include <vector>

#include "builtin_fonts.h"
#include "font_preview.h"
#include "font_table_file.h"
#include "m_misc.h"
#include "tool_support.h"

namespace
{

constexpr const char *default_font_dir = "/usr/share/fonts/X11/misc";

} // namespace

int main(int argc, char **argv)
{
    ToolInit(argc, argv);

    const char *output = ToolOption("-o", nullptr);
    const char *preview_dir = ToolOption("-preview", nullptr);
    // Either output alone is enough, and both can be made in one run; with neither there is
    // nothing to do, so the usage text is printed and the exit status is 2.
    if (output == nullptr && preview_dir == nullptr)
    {
        fprintf(stderr,
                "Usage: %s [-fontdir DIR] [-o FILE] [-preview DIR]\n"
                "  -fontdir DIR  where the PCF fonts are (default %s)\n"
                "  -o FILE       write the font tables (textscreen/txt_font_data.cpp)\n"
                "  -preview DIR  write small.png, normal.png and large.png there\n",
                argv[0], default_font_dir);
        return 2;
    }

    // All three fonts are built before anything is written, so a bad source font ends the program
    // with the existing output files untouched. The tables and the previews then come from the
    // same glyphs.
    std::vector<builtin_font_t> fonts = BuildBuiltinFonts(ToolOption("-fontdir", default_font_dir));
    if (output != nullptr)
    {
        std::string text = FontTableSource(fonts);
        ToolWriteFile(output, text.data(), text.size());
    }
    if (preview_dir != nullptr)
    {
        // Comes before the loop because the files below are written into this directory.
        M_MakeDirectory(preview_dir);
        for (const builtin_font_t &font : fonts)
        {
            std::vector<uint8_t> png = FontPreviewPng(font.glyphs);
            // The font's name becomes the file name, so "small" gives small.png.
            ToolWriteFile(std::string(preview_dir) + "/" + font.name + ".png", png.data(),
                          png.size());
        }
    }
    return 0;
}
