// pelmy-fontgen: writes the toolkit's built-in font tables
// (textscreen/txt_font_data.cpp) and previews of them from X11 PCF fonts.

#include <cstdio>
#include <string>
#include <vector>

#include "builtin_fonts.h"
#include "font_preview.h"
#include "font_table_file.h"
#include "i_system.h"
#include "m_argv.h"
#include "m_misc.h"

namespace
{

constexpr const char *default_font_dir = "/usr/share/fonts/X11/misc";

const char *OptionValue(const char *name, const char *fallback)
{
    int i = M_CheckParmWithArgs(name, 1);
    return i > 0 ? myargv[i + 1] : fallback;
}

void WriteWhole(const std::string &path, const void *data, size_t size)
{
    if (!M_WriteFile(path.c_str(), data, static_cast<int>(size)))
    {
        I_Error("Cannot write %s", path.c_str());
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Errors go to the terminal only: a generator has no window to speak of.
    static std::vector<char *> args(argv, argv + argc);
    static char nogui[] = "-nogui";
    args.push_back(nogui);
    myargc = static_cast<int>(args.size());
    myargv = args.data();

    const char *output = OptionValue("-o", nullptr);
    const char *preview_dir = OptionValue("-preview", nullptr);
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

    std::vector<builtin_font_t> fonts =
        BuildBuiltinFonts(OptionValue("-fontdir", default_font_dir));
    if (output != nullptr)
    {
        std::string text = FontTableSource(fonts);
        WriteWhole(output, text.data(), text.size());
    }
    if (preview_dir != nullptr)
    {
        M_MakeDirectory(preview_dir);
        for (const builtin_font_t &font : fonts)
        {
            std::vector<uint8_t> png = FontPreviewPng(font.glyphs);
            WriteWhole(std::string(preview_dir) + "/" + font.name + ".png", png.data(), png.size());
        }
    }
    return 0;
}
