// The cost of showing the character screen and of drawing text into it,
// under SDL's dummy video driver.

#include <cstdlib>
#include <string>

#include <benchmark/benchmark.h>

#include "txt_gui.h"
#include "txt_io.h"
#include "txt_main.h"

namespace
{

const char *const font_names[] = {"small", "normal", "large"};

// The screen in the font of the benchmark's argument, for one benchmark.
class BenchScreen
{
  public:
    explicit BenchScreen(benchmark::State &state)
    {
        const char *font = font_names[state.range(0)];
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("TEXTSCREEN_FONT", font, 1);
        ok_ = TXT_Init() != 0;
        state.SetLabel(font);
        if (!ok_)
        {
            state.SkipWithError("TXT_Init failed");
        }
    }
    ~BenchScreen() { TXT_Shutdown(); }
    BenchScreen(const BenchScreen &) = delete;
    BenchScreen &operator=(const BenchScreen &) = delete;

    bool ok() const { return ok_; }

  private:
    bool ok_;
};

void FillScreen(unsigned char c, unsigned char attr)
{
    unsigned char *screen = TXT_GetScreenData();
    for (int i = 0; i < TXT_SCREEN_W * TXT_SCREEN_H; ++i)
    {
        screen[2 * i] = c;
        screen[2 * i + 1] = attr;
    }
}

// A frame whose cells are as they were: the texture upload and present.
void BM_UpdateScreenUnchanged(benchmark::State &state)
{
    BenchScreen screen(state);
    if (!screen.ok())
    {
        return;
    }
    FillScreen('A', 0x1e);
    TXT_UpdateScreen();
    for (auto _ : state)
    {
        TXT_UpdateScreen();
    }
}
BENCHMARK(BM_UpdateScreenUnchanged)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// A frame in which every one of the 2000 cells changed.
void BM_UpdateScreenAllChanged(benchmark::State &state)
{
    BenchScreen screen(state);
    if (!screen.ok())
    {
        return;
    }
    unsigned char c = 0;
    for (auto _ : state)
    {
        FillScreen(c++, 0x1e);
        TXT_UpdateScreen();
    }
}
BENCHMARK(BM_UpdateScreenAllChanged)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// One full row of text: plain ASCII, and box drawing and accented letters,
// which the code page lookup has to find.
void BM_DrawStringRow(benchmark::State &state)
{
    BenchScreen screen(state);
    if (!screen.ok())
    {
        return;
    }
    std::string row;
    for (int i = 0; i < TXT_SCREEN_W; ++i)
    {
        row += state.range(1) == 0 ? "a" : i % 2 == 0 ? "\xe2\x94\x80" : "\xc3\xa9";
    }
    TXT_InitClipArea();
    for (auto _ : state)
    {
        TXT_GotoXY(0, 12);
        TXT_DrawString(row.c_str());
    }
    state.SetLabel(state.range(1) == 0 ? "ascii" : "box drawing and accents");
}
BENCHMARK(BM_DrawStringRow)->Args({1, 0})->Args({1, 1});

} // namespace

BENCHMARK_MAIN();
