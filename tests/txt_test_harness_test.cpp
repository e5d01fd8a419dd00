#include "txt_test_harness.h"

#include <cstdio>
#include <string>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "txt_sdl.h"

namespace
{

using namespace txt_test;

TEST_F(ScreenTest, DumpsCellsAsUTF8WithAttributes)
{
    unsigned char *screen = TXT_GetScreenData();
    const unsigned char cells[] = {'A', 0x1e, 0x82, 0x70, 0xc4, 0x9f, 0x00, 0x00};
    std::copy(std::begin(cells), std::end(cells), screen + 2 * (80 * 2 + 3));

    EXPECT_EQ(ScreenDump(Area{3, 2, 4, 1}), "Aé─ \n");
    EXPECT_EQ(ScreenDump(Area{3, 2, 4, 2}, true), "Aé─ \n    \n--\n1E 70 9F 00\n00 00 00 00\n");
    EXPECT_EQ(ScreenDump().size(), 25u * 81u + 1u + 2u); // é and ─ take 2 and 3 bytes
}

TEST_F(ScreenTest, GoldenMismatchFailsAndSavesTheScreen)
{
    // never rewrite goldens from here, even when the run updates them
    ScopedEnv no_update("PELMY_UPDATE_GOLDEN", nullptr);
    EXPECT_NONFATAL_FAILURE(txt_test::ExpectGolden("x\n", "no-such-golden"), "no golden screen");

    const std::string name = "ScreenTest.FramesWithTitleBarsAndShadows";
    EXPECT_NONFATAL_FAILURE(txt_test::ExpectGolden("not this screen\n", name),
                            "the screen is saved as " + name + ".bmp");
    SDL_Surface *image = SDL_LoadBMP((name + ".bmp").c_str());
    ASSERT_NE(image, nullptr) << SDL_GetError();
    EXPECT_EQ(image->w, 640);
    EXPECT_EQ(image->h, 400);
    SDL_FreeSurface(image);
    remove((name + ".bmp").c_str());
}

} // namespace
