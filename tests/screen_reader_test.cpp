#include "screen_reader.h"

#include <string>

#include <gtest/gtest.h>

#include "textscreen.h"
#include "txt_sdl.h"
#include "txt_test_harness.h"

namespace
{

// The toolkit's rendered screen as an RGB picture of w x h, the screen
// centred in it on a colour of no cell.
RgbImage RenderedScreen(int w, int h)
{
    TXT_UpdateScreen();
    SDL_Surface *surface = TXT_GetScreenSurface();
    const int left = (w - surface->w) / 2, top = (h - surface->h) / 2;
    RgbImage image{w, h, std::vector<unsigned char>(static_cast<size_t>(w) * h * 3, 0x7f)};

    for (int y = 0; y < surface->h; ++y)
    {
        for (int x = 0; x < surface->w; ++x)
        {
            const SDL_Color c = txt_test::PaletteColor(txt_test::SurfacePixel(x, y));
            unsigned char *p = &image.pixels[(static_cast<size_t>(top + y) * w + left + x) * 3];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
        }
    }
    return image;
}

// A desktop with a window of text, frames, shades and a character beyond
// ASCII.
void DrawExample()
{
    static int checked = 1;
    txt_window_t *window = TXT_NewWindow("Reading back");
    TXT_AddWidgets(window, TXT_NewLabel("Caf\u00e9 \u263a 0123456789"), TXT_NewButton("[Press]"),
                   TXT_NewSeparator("Section"), TXT_NewCheckBox("Checked", &checked), nullptr);
    TXT_DrawDesktop();
}

TEST(ReadTextScreen, ReadsWhatEachFontShowsAsTheScreenHolds)
{
    const struct
    {
        const char *font;
        int w, h; // the picture: the window, or larger
    } cases[] = {
        {"small", 320, 200},
        {"normal", 640, 400},
        {"normal", 700, 450}, // centred in a larger window
        {"large", 1280, 800},
    };
    for (const auto &c : cases)
    {
        txt_test::ScopedScreen screen(c.font);
        ASSERT_TRUE(screen.ok()) << c.font;
        DrawExample();

        std::string expected = txt_test::ScreenDump();
        if (c.font == std::string("small"))
        {
            // the small font draws the check box's dot as it draws a diamond
            expected.replace(expected.find("\u2022"), 3, "\u2666");
        }
        EXPECT_EQ(ReadTextScreen(RenderedScreen(c.w, c.h)), expected)
            << c.font << " " << c.w << "x" << c.h;
        TXT_CloseWindow(TXT_GetActiveWindow());
    }
}

TEST(ReadTextScreen, ACellOfThreeColoursIsUnknownAndASmallPictureHasNoScreen)
{
    txt_test::ScopedScreen screen("normal");
    ASSERT_TRUE(screen.ok());
    txt_test::FillScreen('A', 0x07);
    RgbImage image = RenderedScreen(640, 400);
    image.pixels[(5 * 640 + 3) * 3] ^= 0xff; // one pixel of cell (0, 0)

    std::string text = ReadTextScreen(image);
    EXPECT_EQ(text.substr(0, 3), "?AA");
    EXPECT_EQ(ReadTextScreen(RgbImage{319, 200, std::vector<unsigned char>(319 * 200 * 3)}), "");
}

TEST(ReadPpm, ReadsBinaryPicturesOnly)
{
    RgbImage image;
    ASSERT_TRUE(ReadPpm(std::string("P6\n2 1\n255\n") + "abcdef", image));
    EXPECT_EQ(image.w, 2);
    EXPECT_EQ(image.h, 1);
    EXPECT_EQ(std::string(image.pixels.begin(), image.pixels.end()), "abcdef");

    for (const std::string bad :
         {"P6\n2 1\n255\nabcde", "P3\n1 1\n255\n1 2 3", "P6\n1 1\n65535\n", "P6\n0 1\n255\n", ""})
    {
        EXPECT_FALSE(ReadPpm(bad, image)) << bad;
    }
}

} // namespace
