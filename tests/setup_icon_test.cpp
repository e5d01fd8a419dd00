#include "setup_icon.h"

#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "test_support.h"

namespace
{

TEST(SetupIcon, GeneratorReproducesTheCommittedImage)
{
    TempDir dir;
    std::string output = dir.Path("setup_icon.cpp");
    ProcessResult result = RunProcess({PELMY_ICONGEN_BINARY, "-o", output});
    ASSERT_EQ(result.status, 0) << result.err;
    std::string committed = ReadFileContents(PELMY_SETUP_ICON_SOURCE);
    ASSERT_FALSE(committed.empty());
    EXPECT_TRUE(ReadFileContents(output) == committed)
        << "src/setup/setup_icon.cpp differs from what pelmy-icongen writes now";
}

// Read the way the window icon is made from it: 32-bit pixels with red in
// the top byte and alpha in the low one.
TEST(SetupIcon, ReadsAsAMonitorWithABlueWindowOnAClearGround)
{
    SDL_Surface *s = SDL_CreateRGBSurfaceFrom(const_cast<uint32_t *>(setup_icon_data), setup_icon_w,
                                              setup_icon_h, 32, setup_icon_w * 4, 0xff000000,
                                              0x00ff0000, 0x0000ff00, 0x000000ff);
    ASSERT_NE(s, nullptr) << SDL_GetError();
    auto rgba = [s](int x, int y)
    {
        Uint8 r, g, b, a;
        SDL_GetRGBA(static_cast<const Uint32 *>(s->pixels)[y * setup_icon_w + x], s->format, &r, &g,
                    &b, &a);
        return std::vector<int>{r, g, b, a};
    };

    for (auto [x, y] : {std::pair{0, 0}, {127, 0}, {0, 127}, {127, 127}, {2, 110}})
    {
        EXPECT_EQ(rgba(x, y)[3], 0) << x << "," << y;
    }
    std::vector<int> window = rgba(30, 60);
    EXPECT_EQ(window[3], 255);
    EXPECT_GT(window[2], 2 * window[0]);
    EXPECT_GT(window[2], 2 * window[1]);
    // smooth edges: the case's rounded corner is partly covered
    int edge = rgba(6, 8)[3];
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, 255);
    SDL_FreeSurface(s);
}

} // namespace
