/*
 * Drives the text-mode toolkit without a real display and reads back what it draws. Input is
 * queued as SDL events, or as a pointer move made by SDL, and takes effect only when something
 * dispatches or reads the queue. The caption functions search the widget tree of the active
 * window, move the focus to the match and send Enter through the same queue. Output is read from
 * the character buffer, or from the rendered surface once the screen has been updated. The screen,
 * modifiers, hooks and clock are global to the process, so the scoped objects reset them when they
 * end.
 */
#include "txt_test_harness.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

#include "textscreen.h"
#include "txt_desktop.h"
#include "txt_gui.h"
#include "txt_io.h"
#include "txt_sdl.h"
#include "txt_utf8.h"

namespace txt_test
{

namespace
{

// One value for the whole process, since the tick source is a plain function with no object behind
// it; ScopedTicks objects alive together would share it.
uint32_t fake_ticks = 0;

uint32_t FakeTicks(void)
{
    return fake_ticks;
}

// SDL_PushEvent gives 1 only for an event really queued, so one dropped by a filter fails the test
// too. The assertion returns from this function alone; the caller runs on.
void Push(SDL_Event &ev)
{
    ev.common.timestamp = SDL_GetTicks();
    ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError();
}

// The modifiers are copied from SDL's state at the time of queuing, so SetModifiers has to come
// before the push, not merely before the dispatch.
void PushKeyEvent(Uint32 type, SDL_Scancode scancode, SDL_Keycode sym)
{
    SDL_Event ev{};
    ev.type = type;
    ev.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    ev.key.keysym.scancode = scancode;
    ev.key.keysym.sym = sym != SDLK_UNKNOWN ? sym : SDL_GetKeyFromScancode(scancode);
    ev.key.keysym.mod = SDL_GetModState();
    Push(ev);
}

// The encoder returns the end of what it wrote, and the string is built from that range, so no
// terminator is needed. Code page character 0x82, for example, becomes the two bytes of é.
std::string CellText(unsigned char c)
{
    char buf[8];
    char *end = TXT_EncodeUTF8(buf, c == 0 ? ' ' : code_page_to_unicode[c]);
    return std::string(buf, end);
}

// The text without the spaces around it.
std::string Trimmed(const std::string &text)
{
    const size_t first = text.find_first_not_of(' ');
    const size_t last = text.find_last_not_of(' ');
    // For "  Yes  " first is 2 and last is 4, which gives three characters. Text with nothing but
    // spaces has no first, and substr from npos would throw.
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// The text of a label, its lines joined again.
std::string LabelText(const txt_label_t *label)
{
    std::string text;
    for (unsigned int i = 0; i < label->h; ++i)
    {
        text += (i > 0 ? "\n" : "") + std::string(label->lines[i]);
    }
    return text;
}

// The caption a widget carries itself, if it is of a kind that has one.
const char *OwnCaption(const txt_widget_t *widget)
{
    // The kind of a widget is told by the address of its class. The casts rely on each kind having
    // its txt_widget_t as first member.
    if (widget->widget_class == &txt_button_class)
    {
        return reinterpret_cast<const txt_button_t *>(widget)->label;
    }
    if (widget->widget_class == &txt_checkbox_class)
    {
        return reinterpret_cast<const txt_checkbox_t *>(widget)->label;
    }
    if (widget->widget_class == &txt_radiobutton_class)
    {
        return reinterpret_cast<const txt_radiobutton_t *>(widget)->label;
    }
    return nullptr;
}

// A null entry is an empty cell, and the two overflow markers stand for space taken by a
// neighbour. They are shared objects recognised by address and must not be searched as widgets.
bool IsCell(const txt_widget_t *cell)
{
    return cell != nullptr && cell != &txt_table_overflow_right &&
           cell != &txt_table_overflow_down && cell->visible;
}

// The widget the caption names inside widget, with the containers from
// widget down to it in path (outermost first); null when there is none.
txt_widget_t *FindCaption(txt_widget_t *widget, const std::string &caption,
                          std::vector<txt_widget_t *> &path);

txt_widget_t *FindInTable(txt_table_t *table, const std::string &caption,
                          std::vector<txt_widget_t *> &path)
{
    // Cells are tried in array order, each first as a label that names its neighbour, then as a
    // widget or container to search. A matching label with no usable neighbour does not end the
    // search; later cells still get their turn.
    for (int i = 0; i < table->num_widgets; ++i)
    {
        txt_widget_t *cell = table->widgets[i];
        if (!IsCell(cell))
        {
            continue;
        }
        if (cell->widget_class == &txt_label_class &&
            Trimmed(LabelText(reinterpret_cast<txt_label_t *>(cell))) == caption)
        {
            // A label spread over several columns is followed by overflow markers, so the widget
            // it names is the first entry after them. An empty, hidden or unselectable entry there
            // is not skipped: the label then names nothing.
            int next = i + 1;
            while (next < table->num_widgets && table->widgets[next] == &txt_table_overflow_right)
            {
                ++next;
            }
            if (next < table->num_widgets && IsCell(table->widgets[next]) &&
                TXT_SelectableWidget(table->widgets[next]))
            {
                path.push_back(&table->widget);
                return table->widgets[next];
            }
        }
        // The table goes on the path before the descent so that containers end up outermost first;
        // a branch without a match is cut off again, leaving the path as it was for the next cell.
        const size_t depth = path.size();
        path.push_back(&table->widget);
        if (txt_widget_t *found = FindCaption(cell, caption, path))
        {
            return found;
        }
        path.resize(depth);
    }
    return nullptr;
}

// A widget with its own caption settles the matter at once, while tables, panes and conditionals
// pass the search on to what they hold. The path gets the containers only, not the widget found,
// and is unchanged when the result is null.
txt_widget_t *FindCaption(txt_widget_t *widget, const std::string &caption,
                          std::vector<txt_widget_t *> &path)
{
    const char *own = OwnCaption(widget);
    if (own != nullptr)
    {
        return Trimmed(own) == caption ? widget : nullptr;
    }
    txt_widget_t *child = nullptr;
    if (widget->widget_class == &txt_table_class)
    {
        return FindInTable(reinterpret_cast<txt_table_t *>(widget), caption, path);
    }
    if (widget->widget_class == &txt_scrollpane_class)
    {
        child = reinterpret_cast<txt_scrollpane_t *>(widget)->child;
    }
    else if (widget->widget_class == &txt_conditional_class)
    {
        auto *conditional = reinterpret_cast<txt_conditional_t *>(widget);
        // The variable is read at the time of the search, so a conditional's child can be found or
        // not as the program's state changes.
        if (*conditional->var == conditional->expected_value)
        {
            child = conditional->child;
        }
    }
    if (child == nullptr)
    {
        return nullptr;
    }
    const size_t depth = path.size();
    path.push_back(widget);
    txt_widget_t *found = FindCaption(child, caption, path);
    if (found == nullptr)
    {
        path.resize(depth);
    }
    return found;
}

// Scrolls the pane so that the widget lies in its viewport, as the pane
// does for a selection made by keys; needs a layout done.
void ScrollIntoView(txt_scrollpane_t *pane, const txt_widget_t *widget)
{
    // Taking away the child's origin gives a position inside the content, the same unit as the
    // pane's scroll offset. With a pane 3 rows high at offset 0, a one-row widget at content row 9
    // has bottom 10, so the offset becomes 7 and rows 7 to 9 show.
    const int top = widget->y - pane->child->y;
    const int bottom = top + static_cast<int>(widget->h);
    const int left = widget->x - pane->child->x;
    const int right = left + static_cast<int>(widget->w);

    if (top < pane->y)
    {
        pane->y = top;
    }
    else if (bottom > pane->y + pane->h)
    {
        pane->y = bottom - pane->h;
    }
    if (left < pane->x)
    {
        pane->x = left;
    }
    else if (right > pane->x + pane->w)
    {
        pane->x = right - pane->w;
    }
}

} // namespace

// Members are initialised in the order of their declaration, so both environment variables are set
// before TXT_Init reads them. The flush drops the events that opening the window leaves behind.
ScopedScreen::ScopedScreen(const char *font)
    : driver_("SDL_VIDEODRIVER", "dummy"), font_("TEXTSCREEN_FONT", font), ok_(TXT_Init() != 0)
{
    FlushEvents();
}

// The body runs before the members are destroyed, so the environment is put back only after the
// shutdown. The hooks and modifiers are process-wide and would otherwise reach into the next test.
ScopedScreen::~ScopedScreen()
{
    TXT_SetInputMode(TXT_INPUT_NORMAL);
    TXT_SDL_SetEventCallback(nullptr, nullptr);
    TXT_SetCloseRequestHandler(nullptr, nullptr);
    TXT_SetTickSource(nullptr);
    SDL_SetModState(KMOD_NONE);
    TXT_Shutdown();
}

void ScreenTest::SetUp()
{
    screen_ = std::make_unique<ScopedScreen>();
    // A failed assertion here makes GoogleTest skip the test body, but TearDown still runs.
    ASSERT_TRUE(screen_->ok()) << SDL_GetError();
    TXT_InitClipArea();
    TXT_GotoXY(0, 0);
    TXT_FGColor(TXT_COLOR_GREY);
    TXT_BGColor(TXT_COLOR_BLACK, 0);
}

void ScreenTest::TearDown()
{
    screen_.reset();
}

void DesktopTest::SetUp()
{
    // The base comes first: placing the pointer needs the window and the size of its image. The
    // flush then removes the motion event, so the test starts with an empty queue.
    ScreenTest::SetUp();
    MoveMouseToCell(0, TXT_SCREEN_H - 1);
    FlushEvents();
}

void DesktopTest::TearDown()
{
    // the next test starts from an empty desktop, as a program does
    TXT_ResetDesktop();
    ScreenTest::TearDown();
}

// Dispatches at least once, even with nothing queued. Given a null buffer, SDL_PeepEvents only
// counts the waiting events and leaves them there, so events queued during a dispatch get another
// pass.
void DispatchAll()
{
    do
    {
        TXT_DispatchEvents();
    } while (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0);
}

// The modifiers stay set through the dispatch and then go to none, not back to what they were. No
// key release is queued.
void PressKey(SDL_Scancode scancode, SDL_Keymod mod)
{
    SetModifiers(mod);
    PushKey(scancode);
    DispatchAll();
    SetModifiers(KMOD_NONE);
}

// The button event carries no coordinates, so the move has to be dispatched before the press is
// queued. The button is not released.
void ClickCell(int column, int row, Uint8 button)
{
    MoveMouseToCell(column, row);
    DispatchAll();
    PushMouseButton(button);
    DispatchAll();
}

bool SelectCaption(const std::string &caption)
{
    txt_window_t *window = TXT_GetActiveWindow();
    std::vector<txt_widget_t *> path;

    if (window == nullptr)
    {
        return false;
    }
    txt_widget_t *found = FindCaption(&window->table.widget, Trimmed(caption), path);
    if (found == nullptr)
    {
        return false;
    }
    // innermost first, so that each table already points the right way
    // when the focus reaches it
    txt_widget_t *child = found;
    bool scrolled = false;
    // child trails one step behind the container being handled. For a path of window table, pane
    // and list, the list selects the widget, the pane is passed over, and the window table selects
    // the pane.
    for (auto it = path.rbegin(); it != path.rend(); child = *it++)
    {
        if ((*it)->widget_class == &txt_table_class)
        {
            TXT_SelectWidget(*it, child);
        }
        scrolled = scrolled || (*it)->widget_class == &txt_scrollpane_class;
    }
    if (scrolled)
    {
        // Positions are valid only after a layout, which drawing does. Panes are then handled from
        // the outside in, with a redraw after each, since scrolling one moves what lies inside it.
        TXT_DrawDesktop();
        for (txt_widget_t *container : path)
        {
            if (container->widget_class == &txt_scrollpane_class)
            {
                ScrollIntoView(reinterpret_cast<txt_scrollpane_t *>(container), found);
                TXT_DrawDesktop();
            }
        }
    }
    return true;
}

bool ActivateCaption(const std::string &caption)
{
    if (!SelectCaption(caption))
    {
        return false;
    }
    // PressKey dispatches before it returns, so whatever the key sets off has already happened
    // when the caller goes on.
    PressKey(SDL_SCANCODE_RETURN);
    return true;
}

// dir_ is declared before path_, so the directory exists when PATH is set, and PATH is put back
// before the directory goes.
ScopedURLOpener::ScopedURLOpener() : dir_(), path_("PATH", dir_.Path("bin").c_str())
{
    // Each call appends one line, so the order of the calls is kept. The shell is named by its
    // absolute path and does not depend on the changed PATH.
    const std::string handler = dir_.WriteFile(
        "bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + dir_.Path("opened") + "'\n");
    chmod(handler.c_str(), 0755);
}

// Reads the whole file afresh on each try, up to 1000 tries 10 ms apart. With expected 0 the first
// read is returned, which may be too early for a call just made; a timeout returns what there is,
// so the caller must check the size.
std::vector<std::string> ScopedURLOpener::Opened(size_t expected) const
{
    std::vector<std::string> opened;
    // the opener runs on its own: give it time to write
    for (int tries = 0; tries < 1000; ++tries)
    {
        opened.clear();
        std::istringstream lines(ReadFileContents(dir_.Path("opened")));
        for (std::string line; std::getline(lines, line);)
        {
            opened.push_back(line);
        }
        if (opened.size() >= expected)
        {
            break;
        }
        SDL_Delay(10);
    }
    return opened;
}

ScopedTicks::ScopedTicks(uint32_t ticks)
{
    // Set before the source is installed, so that the first reading already gives this value. From
    // then on time stands still until Set is called again.
    Set(ticks);
    TXT_SetTickSource(FakeTicks);
}

ScopedTicks::~ScopedTicks()
{
    TXT_SetTickSource(nullptr);
}

void ScopedTicks::Set(uint32_t ticks)
{
    fake_ticks = ticks;
}

void PushKey(SDL_Scancode scancode, SDL_Keycode sym)
{
    PushKeyEvent(SDL_KEYDOWN, scancode, sym);
}

void PushKeyUp(SDL_Scancode scancode)
{
    PushKeyEvent(SDL_KEYUP, scancode, SDLK_UNKNOWN);
}

void PushText(const char *utf8)
{
    SDL_Event ev{};
    ev.type = SDL_TEXTINPUT;
    // The event has a small fixed buffer, and longer text is cut to fit; send it in several calls.
    SDL_strlcpy(ev.text.text, utf8, sizeof(ev.text.text));
    Push(ev);
}

void MoveMouse(int x, int y)
{
    // Warping moves SDL's own idea of the pointer as well, which a hand-made motion event would
    // not do.
    SDL_WarpMouseInWindow(TXT_SDLWindow, x, y);
}

// The first term is the cell's left or top edge, the second half a cell. In a 640 by 400 image,
// column 10 gives 80 + 4 = 84 and row 24 gives 384 + 8 = 392.
void MoveMouseToCell(int column, int row)
{
    int w, h;
    TXT_GetScreenImageSize(&w, &h);
    MoveMouse(column * w / TXT_SCREEN_W + w / TXT_SCREEN_W / 2,
              row * h / TXT_SCREEN_H + h / TXT_SCREEN_H / 2);
}

void PushMouseButton(Uint8 button)
{
    SDL_Event ev{};
    ev.type = SDL_MOUSEBUTTONDOWN;
    ev.button.button = button;
    ev.button.state = SDL_PRESSED;
    ev.button.clicks = 1;
    Push(ev);
}

// With the normal direction, a positive y turns the wheel away from the user and a positive x goes
// right.
void PushWheel(int x, int y)
{
    SDL_Event ev{};
    ev.type = SDL_MOUSEWHEEL;
    ev.wheel.x = x;
    ev.wheel.y = y;
    ev.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    Push(ev);
}

void PushQuit()
{
    SDL_Event ev{};
    ev.type = SDL_QUIT;
    Push(ev);
}

void SetModifiers(SDL_Keymod mod)
{
    SDL_SetModState(mod);
}

void FlushEvents()
{
    // Pumping first brings input still waiting at the devices into the queue, so that it is
    // dropped too instead of turning up later.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

std::vector<int> ReadKeys()
{
    std::vector<int> keys;
    for (int key = TXT_GetChar(); key != -1; key = TXT_GetChar())
    {
        keys.push_back(key);
    }
    return keys;
}

// Needs an empty queue: a key press already waiting would also give a code and make the answer
// true. The codes read are lost.
bool TakesText()
{
    PushText("x");
    return !ReadKeys().empty();
}

// Builds text and attributes side by side in one pass over the character buffer, so no rendering
// is needed. The area is not clipped and must lie within the screen.
std::string ScreenDump(const Area &area, bool attributes)
{
    std::string text, attrs;

    for (int y = area.y; y < area.y + area.h; ++y)
    {
        for (int x = area.x; x < area.x + area.w; ++x)
        {
            const unsigned char *cell = Cell(x, y);
            // Room for a space, two digits and the terminator.
            char hex[4];
            snprintf(hex, sizeof(hex), x == area.x ? "%02X" : " %02X", cell[1]);
            text += CellText(cell[0]);
            attrs += hex;
        }
        text += '\n';
        attrs += '\n';
    }
    return attributes ? text + "--\n" + attrs : text;
}

// The result ends with a newline, as every row of a dump does.
std::string Row(int y, int x, int w)
{
    return ScreenDump(Area{x, y, w, 1});
}

// Points into the live buffer, so later drawing shows through it. Cell (3, 2) is at byte 2 * (2 *
// 80 + 3) = 326; the coordinates are not checked.
const unsigned char *Cell(int x, int y)
{
    return TXT_GetScreenData() + 2 * (y * TXT_SCREEN_W + x);
}

void ExpectGolden(const std::string &dump, const std::string &name)
{
    const std::string test = name.empty() ? CurrentTestName() : name;
    const std::string path = std::string(PELMY_GOLDEN_DIR) + "/" + test + ".txt";
    const char *update = getenv("PELMY_UPDATE_GOLDEN");

    if (update != nullptr && strcmp(update, "1") == 0)
    {
        // Binary mode keeps the newlines as they are on every platform. Nothing is compared in
        // this mode.
        std::ofstream(path, std::ios::binary) << dump;
        return;
    }
    const std::string golden = ReadFileContents(path);
    // A missing file and an empty one count alike, so an empty dump cannot serve as a golden.
    if (golden.empty())
    {
        ADD_FAILURE() << "no golden screen " << path << "; PELMY_UPDATE_GOLDEN=1 writes it";
        return;
    }
    const std::string image = test + ".bmp";
    // The image is written only on a mismatch, and the message mentions it only if the saving
    // worked.
    const bool saved = dump != golden && SaveScreenImage(image);
    EXPECT_EQ(dump, golden) << "golden " << path
                            << (saved ? "; the screen is saved as " + image : "");
}

bool SaveScreenImage(const std::string &path)
{
    // The surface shows the buffer as of the last update, so it is brought up to date first.
    TXT_UpdateScreen();
    SDL_Surface *surface = TXT_GetScreenSurface();
    return surface != nullptr && SDL_SaveBMP(surface, path.c_str()) == 0;
}

int SurfacePixel(int px, int py)
{
    SDL_Surface *surface = TXT_GetScreenSurface();
    // Rows are pitch bytes apart, which may be more than the width. The index is right only for a
    // surface with one byte per pixel.
    return static_cast<const uint8_t *>(surface->pixels)[py * surface->pitch + px];
}

SDL_Color PaletteColor(int index)
{
    return TXT_GetScreenSurface()->format->palette->colors[index];
}

// Writes straight to the buffer, past the cursor, the current colours and the clip area; the
// surface follows at the next update.
void FillScreen(unsigned char c, unsigned char attr)
{
    unsigned char *screen = TXT_GetScreenData();
    for (int i = 0; i < TXT_SCREEN_W * TXT_SCREEN_H; ++i)
    {
        screen[2 * i] = c;
        screen[2 * i + 1] = attr;
    }
}

} // namespace txt_test
