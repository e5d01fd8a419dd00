// pelmy-icongen: writes the program icon's pixel table
// (src/setup/setup_icon.cpp) and PNG pictures of it, to look at and to
// install at the sizes desktops ask for.

#include <cstdio>
#include <cstdlib>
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
    int size = atoi(ToolOption("-size", "128"));
    if ((output == nullptr && preview == nullptr) || size < 1 || size > 1024)
    {
        fprintf(stderr,
                "Usage: %s [-o FILE] [-preview FILE [-size N]]\n"
                "  -o FILE        write the pixel table (src/setup/setup_icon.cpp)\n"
                "  -preview FILE  write the icon as a PNG image\n"
                "  -size N        of N by N pixels (1 to 1024; default 128)\n",
                argv[0]);
        return 2;
    }

    if (output != nullptr)
    {
        std::string text = IconSource(RenderSetupIcon());
        ToolWriteFile(output, text.data(), text.size());
    }
    if (preview != nullptr)
    {
        std::vector<uint8_t> png = EncodePngRgba(size, size, RenderSetupIcon(size));
        ToolWriteFile(preview, png.data(), png.size());
    }
    return 0;
}
