// pelmy-icongen: writes the program icon's pixel table
// (src/setup/setup_icon.cpp) and a PNG picture of it to look at.

#include <cstdio>
#include <string>

#include "icon_image.h"
#include "icon_source.h"
#include "png_file.h"
#include "tool_support.h"

int main(int argc, char **argv)
{
    ToolInit(argc, argv);

    const char *output = ToolOption("-o", nullptr);
    const char *preview = ToolOption("-preview", nullptr);
    if (output == nullptr && preview == nullptr)
    {
        fprintf(stderr,
                "Usage: %s [-o FILE] [-preview FILE]\n"
                "  -o FILE        write the pixel table (src/setup/setup_icon.cpp)\n"
                "  -preview FILE  write the icon as a PNG image\n",
                argv[0]);
        return 2;
    }

    std::vector<uint32_t> pixels = RenderSetupIcon();
    if (output != nullptr)
    {
        std::string text = IconSource(pixels);
        ToolWriteFile(output, text.data(), text.size());
    }
    if (preview != nullptr)
    {
        std::vector<uint8_t> png = EncodePngRgba(icon_size, icon_size, pixels);
        ToolWriteFile(preview, png.data(), png.size());
    }
    return 0;
}
