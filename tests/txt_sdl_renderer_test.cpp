// The renderer the text screen takes on a real X server: SDL's software
// renderer on the window's own framebuffer, unless the user's environment
// asks for another.

#include "txt_sdl.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "e2e_harness.h"

namespace
{

struct RendererCase
{
    const char *name;                     // of the test
    const char *render_driver;            // SDL_RENDER_DRIVER, or null
    const char *framebuffer_acceleration; // SDL_FRAMEBUFFER_ACCELERATION, or null
    const char *renderer;                 // the renderer taken
    const char *acceleration_hint;        // the framebuffer hint SDL reads
};

// Named by its name alone, so that each test keeps its name from build to
// build (the bytes of the record hold addresses).
void PrintTo(const RendererCase &c, std::ostream *os)
{
    *os << c.name;
}

class TxtSdlRendererTest : public testing::TestWithParam<RendererCase>
{
};

TEST_P(TxtSdlRendererTest, TheUsersEnvironmentWinsOverTheSoftwareDefault)
{
    const RendererCase &c = GetParam();
    XServer x;
    ASSERT_FALSE(x.display().empty());
    ScopedEnv display("DISPLAY", x.display().c_str());
    ScopedEnv video("SDL_VIDEODRIVER", "x11");
    ScopedEnv driver("SDL_RENDER_DRIVER", c.render_driver);
    ScopedEnv acceleration("SDL_FRAMEBUFFER_ACCELERATION", c.framebuffer_acceleration);

    ASSERT_TRUE(TXT_Init()) << SDL_GetError();
    SDL_RendererInfo info{};
    EXPECT_EQ(SDL_GetRendererInfo(SDL_GetRenderer(TXT_SDLWindow), &info), 0);
    EXPECT_STREQ(info.name, c.renderer);
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION), c.acceleration_hint);
    TXT_Shutdown();
}

INSTANTIATE_TEST_SUITE_P(
    Environments, TxtSdlRendererTest,
    testing::Values(RendererCase{"Default", nullptr, nullptr, "software", "0"},
                    RendererCase{"RenderDriver", "opengl", nullptr, "opengl", "0"},
                    RendererCase{"FramebufferAcceleration", nullptr, "1", "software", "1"},
                    RendererCase{"Both", "software", "opengl", "software", "opengl"}),
    [](const testing::TestParamInfo<RendererCase> &info) { return std::string(info.param.name); });

} // namespace
