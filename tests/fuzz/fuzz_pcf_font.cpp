// Arbitrary bytes for the PCF font reader: whatever it accepts must be safe
// to look every glyph up in and read every pixel of.

#include <cstddef>
#include <cstdint>
#include <string>

#include "pcf_font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    pcf_font_t font;
    std::string error;
    if (!PCF_ParseFont({data, size}, &font, &error))
    {
        return 0;
    }
    int ink = 0;
    for (int byte1 = font.min_byte1; byte1 <= font.max_byte1; ++byte1)
    {
        for (int byte2 = font.min_byte2; byte2 <= font.max_byte2; ++byte2)
        {
            const pcf_glyph_t *g = font.Glyph(static_cast<unsigned int>(byte1 << 8 | byte2));
            for (int y = 0; g != nullptr && y < g->BitmapHeight(); ++y)
            {
                for (int x = 0; x < g->BitmapWidth(); ++x)
                {
                    ink += g->Pixel(x, y);
                }
            }
        }
    }
    return ink < 0;
}
