#ifndef TXT_TEST_HARNESS_H
#define TXT_TEST_HARNESS_H

// Headless runs of the toolkit for tests: the character screen under SDL's
// dummy video driver, scripted input as SDL events, the screen read back as
// text, golden screens under tests/golden/, and the rendered image for a
// failing test.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "test_support.h"

namespace txt_test
{

// Starts the screen (TXT_Init) under the dummy driver with the named font
// (null: the automatic choice) for the life of the object, then shuts it
// down and puts back the input mode, event hook, close request handler,
// modifiers and clock.
class ScopedScreen
{
  public:
    explicit ScopedScreen(const char *font = "normal");
    ~ScopedScreen();
    ScopedScreen(const ScopedScreen &) = delete;
    ScopedScreen &operator=(const ScopedScreen &) = delete;

    // True when TXT_Init succeeded.
    bool ok() const { return ok_; }

  private:
    ScopedEnv driver_;
    ScopedEnv font_;
    bool ok_;
};

// A fixture with a running screen in the normal font, the cursor at (0, 0),
// grey on black, the whole screen as clip area and an empty event queue.
class ScreenTest : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

  private:
    std::unique_ptr<ScopedScreen> screen_;
};

// A fixture for widgets and windows: ScreenTest with the pointer parked in
// cell (0, 24), off every window; the windows still open at the end are
// closed.
class DesktopTest : public ScreenTest
{
  protected:
    void SetUp() override;
    void TearDown() override;
};

// TXT_DispatchEvents until no input is left, as passes of the main loop
// would: a pointer move to another cell ends a dispatch, and SDL ends one
// at the input that arrived after its last look at the devices.
void DispatchAll();

// Queues a key press (with the modifiers held) and dispatches it.
void PressKey(SDL_Scancode scancode, SDL_Keymod mod = KMOD_NONE);

// Moves the pointer to the cell and presses the button there, dispatching
// both.
void ClickCell(int column, int row, Uint8 button = SDL_BUTTON_LEFT);

// Selects, in the active window, the widget that the caption names: a
// button, check box or radio button with that label, or the widget that
// follows a label with that text in its table (an input box, a spin
// control, a drop-down list...). Spaces around either text do not count.
// Nested tables, visible conditionals and scroll panes are searched; every
// table on the way selects the widget's branch and a scroll pane on the way
// scrolls it into view. The first match in table order wins; false when
// nothing matches.
bool SelectCaption(const std::string &caption);

// SelectCaption, then Enter; false (and no key) when nothing matches.
bool ActivateCaption(const std::string &caption);

// Puts a stand-in for the desktop's URL handler (xdg-open) first on PATH for
// the life of the object; it records each address it is asked to open.
class ScopedURLOpener
{
  public:
    ScopedURLOpener();
    ScopedURLOpener(const ScopedURLOpener &) = delete;
    ScopedURLOpener &operator=(const ScopedURLOpener &) = delete;

    // The addresses opened so far, in order, once there are at least
    // expected of them (or after ten seconds): the opener is not waited for.
    std::vector<std::string> Opened(size_t expected = 0) const;

  private:
    TempDir dir_;
    ScopedEnv path_;
};

// Replaces the blink clock for the life of the object.
class ScopedTicks
{
  public:
    explicit ScopedTicks(uint32_t ticks);
    ~ScopedTicks();
    ScopedTicks(const ScopedTicks &) = delete;
    ScopedTicks &operator=(const ScopedTicks &) = delete;

    void Set(uint32_t ticks);
};

// Queued input. A key press carries its physical position and the symbol of
// the layout (SDLK_UNKNOWN: the symbol of SDL's own layout for it).
void PushKey(SDL_Scancode scancode, SDL_Keycode sym = SDLK_UNKNOWN);
void PushKeyUp(SDL_Scancode scancode);
void PushText(const char *utf8);
// Moves SDL's pointer to window coordinates (x, y), queuing the motion as a
// real move does; MoveMouseToCell aims at the middle of a text cell.
void MoveMouse(int x, int y);
void MoveMouseToCell(int column, int row);
void PushMouseButton(Uint8 button);
void PushWheel(int x, int y);
void PushQuit();
void SetModifiers(SDL_Keymod mod);
void FlushEvents();

// Every key code that the queued events give (TXT_GetChar until -1).
std::vector<int> ReadKeys();

// True when the screen takes typed text now (an editor is open): a text
// event, queued and read at once, gives a key code.
bool TakesText();

// A rectangle of cells.
struct Area
{
    int x = 0, y = 0, w = 80, h = 25;
};

// The cells of the area as text, one line per row, each character in UTF-8
// (character 0 as a space). With attributes, a line "--" and then one line
// per row of attribute bytes in hexadecimal, separated by spaces.
std::string ScreenDump(const Area &area = {}, bool attributes = false);

// ScreenDump of one row, or of w cells of it from column x.
std::string Row(int y, int x = 0, int w = 80);

// The two bytes of cell (x, y): character and attribute.
const unsigned char *Cell(int x, int y);

// Compares dump with tests/golden/<name>.txt; name defaults to the current
// test as Suite.Test. With PELMY_UPDATE_GOLDEN=1 the file is rewritten
// instead. On a mismatch the rendered screen is saved as <name>.bmp in the
// working directory.
void ExpectGolden(const std::string &dump, const std::string &name = "");

// Renders the whole screen and saves the surface as a BMP file.
bool SaveScreenImage(const std::string &path);

// The palette index of surface pixel (px, py) as of the last update.
int SurfacePixel(int px, int py);

// The colour of palette entry index of the surface.
SDL_Color PaletteColor(int index);

// Fills the whole screen buffer with one character and attribute.
void FillScreen(unsigned char c, unsigned char attr);

} // namespace txt_test

#endif
