// Random sequences of cursor output, clipped drawing, clip areas and screen
// updates. The sanitizers watch the buffer; the target itself checks that
// clipped drawing leaves every cell outside the clip area as it was.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "txt_gui.h"
#include "txt_io.h"
#include "txt_main.h"

namespace
{

struct clip_t
{
    int x1, x2, y1, y2;
};

// The clip stack as the drawing layer should have it.
std::vector<clip_t> clips;

bool Inside(const clip_t &c, int x, int y)
{
    return x >= c.x1 && x < c.x2 && y >= c.y1 && y < c.y2;
}

// Runs a clipped drawing operation and checks the cells outside the clip area.
template <typename F> void Clipped(F draw)
{
    const unsigned char *screen = TXT_GetScreenData();
    const std::vector<unsigned char> before(screen, screen + 2 * TXT_SCREEN_W * TXT_SCREEN_H);
    draw();
    for (int y = 0; y < TXT_SCREEN_H; ++y)
    {
        for (int x = 0; x < TXT_SCREEN_W; ++x)
        {
            const int i = 2 * (y * TXT_SCREEN_W + x);
            if (!Inside(clips.back(), x, y) &&
                (screen[i] != before[i] || screen[i + 1] != before[i + 1]))
            {
                abort();
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("TEXTSCREEN_FONT", "small", 1);
    return TXT_Init() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider in(data, size);

    TXT_InitClipArea();
    clips.assign(1, {0, TXT_SCREEN_W, 0, TXT_SCREEN_H});
    while (in.remaining_bytes() > 0)
    {
        const int op = in.ConsumeIntegralInRange(0, 12);
        const int a = in.ConsumeIntegral<int>(), b = in.ConsumeIntegral<int>();
        const int c = in.ConsumeIntegral<int>(), d = in.ConsumeIntegral<int>();
        const std::string text = in.ConsumeRandomLengthString(200);
        const char *title = text.empty() ? nullptr : text.c_str();

        switch (op)
        {
        case 0:
            TXT_GotoXY(a, b);
            break;
        case 1:
            TXT_FGColor(static_cast<txt_color_t>(a & 15));
            TXT_BGColor(b & 7, c & 1);
            break;
        case 2:
            TXT_PutChar(a);
            TXT_Puts(text.c_str());
            break;
        case 3:
            Clipped([&] { TXT_DrawString(text.c_str()); });
            break;
        case 4:
            Clipped([&] { TXT_DrawCodePageString(text.c_str()); });
            break;
        case 5:
            Clipped([&] { TXT_DrawWindowFrame(title, a, b, c, d); });
            break;
        case 6:
            Clipped([&] { TXT_DrawShadow(a, b, c, d); });
            break;
        case 7:
            Clipped([&] { TXT_DrawSeparator(a, b, c); });
            break;
        case 8:
            // the arrows are not clipped along the bar: only the sanitizers watch
            TXT_DrawHorizScrollbar(a, b, c, d, a ^ d);
            TXT_DrawVertScrollbar(b, a, d, c, b ^ c);
            break;
        case 9:
        {
            const clip_t &top = clips.back();
            clips.push_back({std::max(a, top.x1), std::min(b, top.x2), std::max(c, top.y1),
                             std::min(d, top.y2)});
            TXT_PushClipArea(a, b, c, d);
            break;
        }
        case 10:
            if (clips.size() > 1)
            {
                clips.pop_back();
            }
            TXT_PopClipArea();
            break;
        case 11:
            TXT_UpdateScreenArea(a, b, c, d);
            break;
        default:
            TXT_ScreenHasBlinkingChars();
            break;
        }
    }
    while (clips.size() > 1)
    {
        clips.pop_back();
        TXT_PopClipArea();
    }
    return 0;
}
