// The cost of showing the character screen, of drawing text into it, and
// of a whole frame of a desktop full of windows, under SDL's dummy video
// driver.

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "textscreen.h"

namespace
{

const char *const font_names[] = {"small", "normal", "large"};

// The screen in the font of the benchmark's argument (or the given one),
// for one benchmark.
class BenchScreen
{
  public:
    explicit BenchScreen(benchmark::State &state) : BenchScreen(state, state.range(0)) {}
    BenchScreen(benchmark::State &state, int64_t font_index)
    {
        const char *font = font_names[font_index];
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

// The yardstick of the two above: one plain copy of a frame's worth of
// 32-bit pixels, 1 MiB (normal font) or 4 MiB (large font).
void BM_FrameSizedMemoryCopy(benchmark::State &state)
{
    const size_t bytes = static_cast<size_t>(state.range(0)) << 20;
    std::vector<unsigned char> from(bytes, 1), to(bytes, 0);
    for (auto _ : state)
    {
        memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetLabel(std::to_string(state.range(0)) + " MiB");
}
BENCHMARK(BM_FrameSizedMemoryCopy)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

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

int settings[12];

// One settings window of the kind setup shows: a dozen widgets in a
// titled window, one of them a two-column table.
txt_window_t *OpenSettingsWindow(int i)
{
    txt_window_t *window = TXT_NewWindow("Settings window");
    txt_table_t *grid = TXT_NewTable(2);

    TXT_AddWidgets(grid, TXT_NewLabel("Width"), TXT_NewButton("640"), TXT_NewLabel("Height"),
                   TXT_NewButton("480"), nullptr);
    TXT_AddWidgets(
        window, TXT_NewSeparator("Options"), TXT_NewCheckBox("Full screen", &settings[0]),
        TXT_NewCheckBox("Aspect ratio correction", &settings[1]),
        TXT_NewInvertedCheckBox("Show the disk icon", &settings[2]), TXT_NewSeparator("Mode"),
        TXT_NewRadioButton("Software", &settings[3], 0),
        TXT_NewRadioButton("Hardware", &settings[3], 1), grid, TXT_NewSeparator(nullptr),
        TXT_NewLabel("A line of help text\nover two rows"), TXT_NewButton("Advanced..."), nullptr);
    TXT_SetWindowPosition(window, TXT_HORIZ_LEFT, TXT_VERT_TOP, 2 + 9 * i, 1 + 2 * i);
    return window;
}

// Five overlapping windows of about sixty widgets in all, for the life of
// one benchmark.
class BenchDesktop : public BenchScreen
{
  public:
    explicit BenchDesktop(benchmark::State &state) : BenchScreen(state)
    {
        for (int i = 0; i < 5; ++i)
        {
            windows_.push_back(OpenSettingsWindow(i));
        }
        state.SetLabel("5 windows");
    }
    ~BenchDesktop()
    {
        while (TXT_GetActiveWindow() != nullptr)
        {
            TXT_CloseWindow(TXT_GetActiveWindow());
        }
    }
    BenchDesktop(const BenchDesktop &) = delete;
    BenchDesktop &operator=(const BenchDesktop &) = delete;

    // Calls step on every window, bottom to top.
    template <typename F> void ForEachWindow(F step)
    {
        for (txt_window_t *window : windows_)
        {
            step(window);
        }
    }

  private:
    std::vector<txt_window_t *> windows_;
};

// The steps of a frame, each including the ones before it: the size
// calculation, then the layout, then the drawing; the whole frame adds the
// background and the one screen update.
void BM_FrameSizes(benchmark::State &state)
{
    BenchDesktop desktop(state);
    for (auto _ : state)
    {
        desktop.ForEachWindow([](txt_window_t *w) { TXT_CalcWidgetSize(w); });
    }
}
BENCHMARK(BM_FrameSizes)->Arg(1);

void BM_FrameLayout(benchmark::State &state)
{
    BenchDesktop desktop(state);
    for (auto _ : state)
    {
        desktop.ForEachWindow(TXT_LayoutWindow);
    }
}
BENCHMARK(BM_FrameLayout)->Arg(1);

void BM_FrameDraw(benchmark::State &state)
{
    BenchDesktop desktop(state);
    TXT_InitClipArea();
    for (auto _ : state)
    {
        desktop.ForEachWindow(TXT_DrawWindow);
    }
}
BENCHMARK(BM_FrameDraw)->Arg(1);

void BM_FrameUpdate(benchmark::State &state)
{
    BenchDesktop desktop(state);
    TXT_DrawDesktop();
    for (auto _ : state)
    {
        TXT_UpdateScreen();
    }
}
BENCHMARK(BM_FrameUpdate)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_FullFrame(benchmark::State &state)
{
    BenchDesktop desktop(state);
    for (auto _ : state)
    {
        TXT_DrawDesktop();
    }
}
BENCHMARK(BM_FullFrame)->Arg(1)->Unit(benchmark::kMicrosecond);

// Size and layout of one table of n buttons in three columns: the cost per
// widget stays the same however many there are.
void BM_TableLayout(benchmark::State &state)
{
    txt_table_t *table = TXT_NewTable(3);
    for (int64_t i = 0; i < state.range(0); ++i)
    {
        TXT_AddWidget(table, TXT_NewButton("Button"));
    }
    for (auto _ : state)
    {
        TXT_CalcWidgetSize(table);
        TXT_LayoutWidget(table);
    }
    TXT_DestroyWidget(table);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TableLayout)->RangeMultiplier(8)->Range(64, 32768)->Complexity(benchmark::oN);

// A window holding a scroll pane 13 rows high over a table of as many
// buttons as the benchmark's argument, drawn once, for one benchmark.
class BenchScrollPane : public BenchScreen
{
  public:
    explicit BenchScrollPane(benchmark::State &state) : BenchScreen(state, 1)
    {
        table_ = TXT_NewTable(1);
        for (int64_t i = 0; i < state.range(0); ++i)
        {
            const std::string label = "Binding " + std::to_string(i);
            TXT_AddWidget(table_, TXT_NewButton(label.c_str()));
        }
        window_ = TXT_NewWindow("Scroll pane");
        TXT_AddWidget(window_, TXT_NewScrollPane(40, 13, table_));
        TXT_DrawDesktop();
        state.SetComplexityN(state.range(0));
    }
    ~BenchScrollPane() { TXT_CloseWindow(window_); }
    BenchScrollPane(const BenchScrollPane &) = delete;
    BenchScrollPane &operator=(const BenchScrollPane &) = delete;

    txt_window_t *window() const { return window_; }

    // Puts the selection back on the first row and draws.
    void Rewind()
    {
        TXT_SelectWidget(table_, table_->widgets[1]);
        TXT_DrawDesktop();
    }

  private:
    txt_table_t *table_;
    txt_window_t *window_;
};

// 40 to 4000 rows: with only the rows in view laid out and drawn, the cost
// that grows with them is the size calculation of every row.
void RowCounts(benchmark::internal::Benchmark *benchmark)
{
    benchmark->Arg(40)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000);
    benchmark->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);
}

// A whole frame of the desktop with the pane: sizes, layout, drawing and
// the screen update.
void BM_ScrollPaneFrame(benchmark::State &state)
{
    BenchScrollPane pane(state);
    if (!pane.ok())
    {
        return;
    }
    for (auto _ : state)
    {
        TXT_DrawDesktop();
    }
}
BENCHMARK(BM_ScrollPaneFrame)->Apply(RowCounts);

// The part of the frame that grows with the rows: the window's layout and
// drawing, without the desktop and the screen update.
void BM_ScrollPaneWindow(benchmark::State &state)
{
    BenchScrollPane pane(state);
    if (!pane.ok())
    {
        return;
    }
    for (auto _ : state)
    {
        TXT_DrawWindow(pane.window());
    }
}
BENCHMARK(BM_ScrollPaneWindow)->Apply(RowCounts);

// One Page Down key through the window: paging the selection 12 rows and
// scrolling it into view. At the last row the selection starts over, out
// of the timing.
void BM_ScrollPanePageDown(benchmark::State &state)
{
    BenchScrollPane pane(state);
    if (!pane.ok())
    {
        return;
    }
    for (auto _ : state)
    {
        if (!TXT_WindowKeyPress(pane.window(), KEY_PGDN))
        {
            state.PauseTiming();
            pane.Rewind();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_ScrollPanePageDown)->Apply(RowCounts);

} // namespace

BENCHMARK_MAIN();
