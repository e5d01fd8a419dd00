#include "txt_curses.h"

#include "txt_blink.h"
#include "txt_codepage.h"
#include "txt_input.h"
#include "txt_sdl.h"
#include "txt_terminal.h"

// curses.h gives the names KEY_ENTER, KEY_BACKSPACE, KEY_HOME and KEY_END
// to key codes of its own: the toolkit's are kept under other names.
namespace
{
constexpr int kEnter = KEY_ENTER;
constexpr int kBackspace = KEY_BACKSPACE;
constexpr int kHome = KEY_HOME;
constexpr int kEnd = KEY_END;
} // namespace
#undef KEY_ENTER
#undef KEY_BACKSPACE
#undef KEY_HOME
#undef KEY_END

#include <algorithm>
#include <array>
#include <cwchar>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <SDL.h>

namespace
{

constexpr int kCells = TXT_SCREEN_W * TXT_SCREEN_H;
constexpr uint16_t kNotShown = 0xffff;
// Escape alone is told from the start of a key's sequence after this long.
constexpr int kEscapeDelayMs = 25;
// While SDL's joystick subsystem runs (the gamepad windows), its events are
// looked for this often during a wait.
constexpr int kJoystickPollMs = 10;

struct curses_state_t
{
    SCREEN *screen = nullptr;
    FILE *in = nullptr;
    FILE *out = nullptr;
    std::string saved_locale;
    bool unicode = false;
    // 16: the palette's colours; 8: eight, bright ones in bold; 0: none.
    int colors = 0;
    // the cell looks on the terminal, as of the last present
    std::array<uint16_t, kCells> shown;
    bool too_small = false;
    int origin_x = 0, origin_y = 0;
    int mouse_x = 0, mouse_y = 0;
    // the modifiers of the key read last, as far as the terminal tells them
    bool modifiers[TXT_NUM_MODIFIERS] = {};
};

curses_state_t *state = nullptr;
txt_input_mode_t input_mode = TXT_INPUT_NORMAL;
// the descriptor whose readability also ends a wait, or -1
int watched_fd = -1;
// the character of the key read last, as text, until the next read
wint_t typed_after_key = 0;

// The curses colour number of palette index i (the PC orders red and blue
// the other way round).
short CursesColor(int i)
{
    static constexpr short base[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                      COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
    return static_cast<short>(base[i & 7] + (i & 8 ? 8 : 0));
}

// Pair 0 cannot be defined: it is the foreground that the pair numbering
// gives 0, the brightest, on black.
short PairOf(int fg, int bg)
{
    const int nf = state->colors;
    return static_cast<short>(bg * nf + (nf - 1 - (fg % nf)));
}

void SetPaletteEntry(int i, int r, int g, int b)
{
    if (state->colors == 16 && can_change_color())
    {
        init_color(CursesColor(i), static_cast<short>(r * 1000 / 255),
                   static_cast<short>(g * 1000 / 255), static_cast<short>(b * 1000 / 255));
    }
}

void SetUpColors(void)
{
    if (!has_colors() || start_color() == ERR)
    {
        state->colors = 0;
        return;
    }
    state->colors = COLORS >= 16 && COLOR_PAIRS >= 128 ? 16 : COLOR_PAIRS >= 64 ? 8 : 0;
    if (state->colors == 0)
    {
        return;
    }
    assume_default_colors(CursesColor(state->colors - 1), COLOR_BLACK);
    for (int bg = 0; bg < 8; ++bg)
    {
        for (int fg = 0; fg < state->colors; ++fg)
        {
            if (PairOf(fg, bg) != 0)
            {
                init_pair(PairOf(fg, bg), CursesColor(fg), CursesColor(bg));
            }
        }
    }
    for (int i = 0; i < 16; ++i)
    {
        SetPaletteEntry(i, ega_colors[i].r, ega_colors[i].g, ega_colors[i].b);
    }
}

attr_t CellAttributes(int fg, int bg, short *pair)
{
    if (state->colors == 0)
    {
        *pair = 0;
        return (bg != 0 ? A_REVERSE : A_NORMAL) | (fg & 8 ? A_BOLD : A_NORMAL);
    }
    *pair = PairOf(fg, bg);
    return state->colors == 8 && (fg & 8) ? A_BOLD : A_NORMAL;
}

// What a cell shows: TXT_CellLook, except that a blank (a space, or a glyph
// that a blink phase hides) is a space in the cell's own foreground, so that
// blinking blanks stay as they are and need no change of colour.
uint16_t ShownLook(unsigned char c, unsigned char attr, uint32_t ticks)
{
    const uint16_t look = TXT_CellLook(c, attr, ticks);
    const int fg = (look >> 8) & 0x0f, bg = look >> 12;

    if (fg != bg && c != ' ' && c != 0 && c != 0xff)
    {
        return look;
    }
    return static_cast<uint16_t>(' ' | (attr & 0x0f) << 8 | bg << 12);
}

void DrawCell(int x, int y, uint16_t look)
{
    const int fg = (look >> 8) & 0x0f, bg = look >> 12;
    const unsigned char c = static_cast<unsigned char>(look & 0xff);
    short pair;
    const attr_t attrs = CellAttributes(fg, bg, &pair);
    wchar_t glyph[2] = {static_cast<wchar_t>(TXT_TerminalGlyph(c, state->unicode)), 0};
    cchar_t cell;

    // a character the terminal shows wider than a cell would push the rest
    // of the row along
    if (wcwidth(glyph[0]) != 1)
    {
        glyph[0] = static_cast<wchar_t>(TXT_TerminalGlyph(c, 0));
    }
    setcchar(&cell, glyph, attrs, pair, nullptr);
    // the last cell of the terminal reports an error, but is drawn
    mvwadd_wch(stdscr, state->origin_y + y, state->origin_x + x, &cell);
}

// One line, centred, cut at the terminal's width.
void ShowTooSmall(void)
{
    wchar_t line[80];
    const wchar_t times = state->unicode ? L'\u00d7' : L'x';

    swprintf(line, std::size(line), L"The terminal is %d%lc%d; setup needs 80%lc25.", COLS,
             static_cast<wint_t>(times), LINES, static_cast<wint_t>(times));
    const int length = static_cast<int>(wcslen(line));
    wattrset(stdscr, A_NORMAL);
    werase(stdscr);
    mvwaddnwstr(stdscr, (LINES - 1) / 2, COLS > length ? (COLS - length) / 2 : 0, line, COLS);
}

// Fits the screen to the terminal's size: centred, or the one line that
// says it is too small; everything is drawn anew.
void FitToTerminal(void)
{
    state->too_small = COLS < TXT_SCREEN_W || LINES < TXT_SCREEN_H;
    state->origin_x = state->too_small ? 0 : (COLS - TXT_SCREEN_W) / 2;
    state->origin_y = state->too_small ? 0 : (LINES - TXT_SCREEN_H) / 2;
    state->shown.fill(kNotShown);
    werase(stdscr);
    clearok(curscr, TRUE);
    if (state->too_small)
    {
        ShowTooSmall();
    }
}

void Resize(void)
{
    struct winsize size;

    if (ioctl(fileno(state->out), TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    {
        resize_term(size.ws_row, size.ws_col);
    }
    FitToTerminal();
}

void Present(const unsigned char *screen, int x1, int y1, int x2, int y2)
{
    if (state == nullptr || screen == nullptr)
    {
        return;
    }
    if (!state->too_small)
    {
        const uint32_t ticks = TXT_GetTicks();
        for (int y = y1; y < y2; ++y)
        {
            for (int x = x1; x < x2; ++x)
            {
                const int i = y * TXT_SCREEN_W + x;
                const uint16_t look = ShownLook(screen[2 * i], screen[2 * i + 1], ticks);
                if (state->shown[i] != look)
                {
                    DrawCell(x, y, look);
                    state->shown[i] = look;
                }
            }
        }
    }
    wnoutrefresh(stdscr);
    doupdate();
}

void PresentAll(void)
{
    Present(TXT_GetScreenData(), 0, 0, TXT_SCREEN_W, TXT_SCREEN_H);
}

void EnterCursesModes(void)
{
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    curs_set(0);
    set_escdelay(kEscapeDelayMs);
    mousemask(BUTTON1_PRESSED | BUTTON2_PRESSED | BUTTON3_PRESSED | BUTTON4_PRESSED |
                  BUTTON5_PRESSED,
              nullptr);
    // a press is reported at once, not held back to tell clicks apart
    mouseinterval(0);
}

void CloseState(void)
{
    if (state->screen != nullptr)
    {
        endwin();
        delscreen(state->screen);
    }
    for (FILE *f : {state->in, state->out})
    {
        if (f != nullptr)
        {
            fclose(f);
        }
    }
    setlocale(LC_CTYPE, state->saved_locale.c_str());
    delete state;
    state = nullptr;
}

FILE *DupStream(int fd, const char *mode)
{
    const int copy = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    FILE *f = copy >= 0 ? fdopen(copy, mode) : nullptr;

    if (f == nullptr && copy >= 0)
    {
        close(copy);
    }
    return f;
}

void StopTerminal(void)
{
    if (state == nullptr)
    {
        return;
    }
    CloseState();
    TXT_ReleaseTerminal();
}

// Exit paths that never reach TXT_Shutdown (fatal errors, exit()) give the
// terminal back too.
void StopAtExit(void)
{
    StopTerminal();
}

// A terminal that cannot move its cursor (TERM=dumb) would show nothing
// that could be read.
bool PlacesTheCursor(void)
{
    const char *cup = tigetstr("cup");
    return cup != nullptr && cup != reinterpret_cast<char *>(-1);
}

bool StartTerminal(void)
{
    static bool exit_handler = false;

    if (!TXT_HaveTerminal())
    {
        return false;
    }
    state = new curses_state_t;
    state->saved_locale = setlocale(LC_CTYPE, nullptr);
    setlocale(LC_CTYPE, "");
    state->unicode = strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    state->in = DupStream(STDIN_FILENO, "r");
    state->out = DupStream(STDOUT_FILENO, "w");
    // before curses starts, so that it leaves the signals to us
    if (state->in == nullptr || state->out == nullptr || !TXT_HoldTerminal())
    {
        CloseState();
        return false;
    }
    state->screen = newterm(nullptr, state->out, state->in);
    if (state->screen == nullptr || !PlacesTheCursor())
    {
        StopTerminal();
        return false;
    }
    if (!exit_handler)
    {
        atexit(StopAtExit);
        exit_handler = true;
    }
    EnterCursesModes();
    SetUpColors();
    // the terminal's own size, even where LINES and COLUMNS say otherwise
    Resize();
    return true;
}

void Suspend(void)
{
    endwin();
    TXT_ReleaseTerminal();
}

void Resume(void)
{
    TXT_HoldTerminal();
    // the size may have changed while another program had the terminal
    Resize();
    PresentAll();
}

void SetColor(txt_color_t color, int r, int g, int b)
{
    SetPaletteEntry(static_cast<int>(color), r, g, b);
    state->shown.fill(kNotShown);
}

void SetModifiers(bool shift, bool ctrl)
{
    state->modifiers[TXT_MOD_SHIFT] = shift;
    state->modifiers[TXT_MOD_CTRL] = ctrl;
    state->modifiers[TXT_MOD_ALT] = false;
}

int MouseCode(void)
{
    MEVENT event;

    if (getmouse(&event) != OK || state->too_small)
    {
        return -1;
    }
    state->mouse_x = std::clamp(event.x - state->origin_x, 0, TXT_SCREEN_W - 1);
    state->mouse_y = std::clamp(event.y - state->origin_y, 0, TXT_SCREEN_H - 1);
    if (event.bstate & BUTTON1_PRESSED)
    {
        return TXT_MOUSE_LEFT;
    }
    if (event.bstate & BUTTON3_PRESSED)
    {
        return TXT_MOUSE_RIGHT;
    }
    if (event.bstate & BUTTON2_PRESSED)
    {
        return TXT_MOUSE_MIDDLE;
    }
    if (event.bstate & BUTTON4_PRESSED)
    {
        return TXT_MOUSE_SCROLLUP;
    }
    return event.bstate & BUTTON5_PRESSED ? TXT_MOUSE_SCROLLDOWN : -1;
}

struct key_map_t
{
    int curses_key;
    int key;
    bool shift;
};

constexpr key_map_t key_map[] = {
    {KEY_UP, KEY_UPARROW, false},
    {KEY_DOWN, KEY_DOWNARROW, false},
    {KEY_LEFT, KEY_LEFTARROW, false},
    {KEY_RIGHT, KEY_RIGHTARROW, false},
    {KEY_SR, KEY_UPARROW, true},
    {KEY_SF, KEY_DOWNARROW, true},
    {KEY_SLEFT, KEY_LEFTARROW, true},
    {KEY_SRIGHT, KEY_RIGHTARROW, true},
    {KEY_HOME, kHome, false},
    {KEY_END, kEnd, false},
    {KEY_SHOME, kHome, true},
    {KEY_SEND, kEnd, true},
    {KEY_PPAGE, KEY_PGUP, false},
    {KEY_NPAGE, KEY_PGDN, false},
    {KEY_IC, KEY_INS, false},
    {KEY_DC, KEY_DEL, false},
    {KEY_BACKSPACE, kBackspace, false},
    {KEY_BTAB, KEY_TAB, true},
    {KEY_ENTER, kEnter, false},
    {KEY_A1, kHome, false},
    {KEY_A3, KEY_PGUP, false},
    {KEY_B2, KEY_KEYPAD5, false},
    {KEY_C1, kEnd, false},
    {KEY_C3, KEY_PGDN, false},
    {KEY_F(11), KEY_F11, false},
    {KEY_F(12), KEY_F12, false},
};

int FunctionKey(int curses_key)
{
    if (curses_key >= KEY_F(1) && curses_key <= KEY_F(10))
    {
        SetModifiers(false, false);
        return KEY_F1 + curses_key - KEY_F(1);
    }
    for (const key_map_t &k : key_map)
    {
        if (k.curses_key == curses_key)
        {
            SetModifiers(k.shift, false);
            return k.key;
        }
    }
    return -1;
}

// The keys that are read as keys while a field is edited, as in the
// window: the function keys type nothing, and may be a window's actions.
bool EditingKey(int key)
{
    if ((key >= KEY_F1 && key <= KEY_F10) || key == KEY_F11 || key == KEY_F12)
    {
        return true;
    }
    switch (key)
    {
    case KEY_ESCAPE:
    case kBackspace:
    case kEnter:
    case KEY_LEFTARROW:
    case KEY_RIGHTARROW:
    case kHome:
    case kEnd:
    case KEY_DEL:
        return true;
    default:
        return false;
    }
}

// A character that the terminal sent: control characters as the keys
// that type them, letters in lower case with Shift or Ctrl held, as keys
// are in the window.
int CharacterKey(wint_t c)
{
    SetModifiers(false, false);
    switch (c)
    {
    case '\r':
    case '\n':
        return kEnter;
    case 8:
    case 127:
        return kBackspace;
    case KEY_TAB:
    case KEY_ESCAPE:
        return static_cast<int>(c);
    default:
        break;
    }
    if (c >= 1 && c <= 26)
    {
        SetModifiers(false, true);
        return static_cast<int>('a' + c - 1);
    }
    if (c >= 'A' && c <= 'Z')
    {
        SetModifiers(true, false);
        return static_cast<int>(c - 'A' + 'a');
    }
    if (c < 32)
    {
        return -1;
    }
    // beyond ASCII only typed text has a code
    return c < 128 ? static_cast<int>(c) : -1;
}

// The code of typed text c.
int TextCode(wint_t c)
{
    return c < 128 ? static_cast<int>(c) : static_cast<int>(c + TXT_UNICODE_OFFSET);
}

int TranslateInput(int status, wint_t c)
{
    int key;

    if (status == KEY_CODE_YES)
    {
        if (c == KEY_MOUSE)
        {
            return MouseCode();
        }
        key = FunctionKey(static_cast<int>(c));
    }
    else if (input_mode == TXT_INPUT_TEXT && c >= 32 && c != 127)
    {
        // typed text, capital letters and symbols as they are
        SetModifiers(false, false);
        return TextCode(c);
    }
    else
    {
        key = CharacterKey(c);
        // as in the window, the key comes first and its text after it, which
        // counts only if the key switched to text (typing on an idle input
        // box starts editing it)
        typed_after_key = key >= 0 && c >= 32 && c != 127 ? c : 0;
    }
    if (input_mode == TXT_INPUT_TEXT && !EditingKey(key))
    {
        return -1;
    }
    return key;
}

// Escape, or Alt with a character: terminals send Alt+x as Escape and x at
// once, which must not act as Escape (it closes windows).
int EscapeOrAlt(void)
{
    wint_t next;
    const int status = wget_wch(stdscr, &next);

    if (status == OK && next >= 32 && next != 127)
    {
        const int key = TranslateInput(status, next);
        state->modifiers[TXT_MOD_ALT] = true;
        return key;
    }
    // anything else is a key of its own, read next
    if (status == KEY_CODE_YES)
    {
        ungetch(static_cast<int>(next));
    }
    else if (status == OK)
    {
        unget_wch(static_cast<wchar_t>(next));
    }
    return CharacterKey(KEY_ESCAPE);
}

// A caught signal: a new size is drawn anew (and reported as a pointer
// move, so that the main loop draws a frame); any other ends the program
// once the terminal is given back.
int HandleSignal(int sig)
{
    if (sig != SIGWINCH)
    {
        StopTerminal();
        TXT_EndBySignal(sig);
    }
    Resize();
    return 0;
}

// The next key code from SDL's joystick events, which the gamepad windows
// take through the event hook.
int JoystickEvent(void)
{
    return SDL_WasInit(SDL_INIT_JOYSTICK) ? TXT_SDL_GetChar() : -1;
}

int GetChar(void)
{
    if (state == nullptr)
    {
        return -1;
    }
    if (const int sig = TXT_TakeTerminalSignal(); sig != 0)
    {
        return HandleSignal(sig);
    }
    if (const wint_t typed = std::exchange(typed_after_key, 0);
        typed != 0 && input_mode == TXT_INPUT_TEXT)
    {
        return TextCode(typed);
    }
    if (const int code = JoystickEvent(); code >= 0)
    {
        return code;
    }
    wint_t c;
    for (int status; (status = wget_wch(stdscr, &c)) != ERR;)
    {
        // nothing is done blind: keys wait for a screen that can be seen
        if (state->too_small)
        {
            continue;
        }
        const int key = status == OK && c == KEY_ESCAPE ? EscapeOrAlt() : TranslateInput(status, c);
        if (key >= 0)
        {
            return key;
        }
    }
    return -1;
}

// The terminal's input, its signals and the watched descriptor (poll skips
// a negative one).
std::array<pollfd, 3> WaitedFds(void)
{
    return {{{fileno(state->in), POLLIN, 0},
             {TXT_TerminalSignalFd(), POLLIN, 0},
             {watched_fd, POLLIN, 0}}};
}

void Wait(int timeout)
{
    if (state == nullptr)
    {
        return;
    }
    std::array<pollfd, 3> fds = WaitedFds();
    const bool joystick = SDL_WasInit(SDL_INIT_JOYSTICK);
    const uint32_t start = SDL_GetTicks();

    for (;;)
    {
        int slice = timeout > 0 ? timeout - static_cast<int>(SDL_GetTicks() - start) : -1;
        if (timeout > 0 && slice <= 0)
        {
            return;
        }
        if (joystick)
        {
            SDL_PumpEvents();
            if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT))
            {
                return;
            }
            slice = slice < 0 || slice > kJoystickPollMs ? kJoystickPollMs : slice;
        }
        if (poll(fds.data(), fds.size(), slice) != 0)
        {
            return;
        }
    }
}

// Keys or a signal on their way, a character still to give as text, or a
// gamepad's events.
bool InputPending(void)
{
    if (state == nullptr)
    {
        return false;
    }
    if (typed_after_key != 0)
    {
        return true;
    }
    if (SDL_WasInit(SDL_INIT_JOYSTICK))
    {
        SDL_PumpEvents();
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT))
        {
            return true;
        }
    }
    // the first two alone: the watched descriptor is no input
    std::array<pollfd, 3> fds = WaitedFds();
    return poll(fds.data(), 2, 0) > 0;
}

void WatchFd(int fd)
{
    watched_fd = fd;
}

void SetInputMode(txt_input_mode_t mode)
{
    input_mode = mode;
}

bool GetModifierState(txt_modifier_t mod)
{
    return state != nullptr && mod >= 0 && mod < TXT_NUM_MODIFIERS && state->modifiers[mod];
}

void GetMousePosition(int *x, int *y)
{
    *x = state != nullptr ? state->mouse_x : 0;
    *y = state != nullptr ? state->mouse_y : 0;
}

struct ascii_range_t
{
    unsigned char first, last;
    char ascii;
};

// Plain ASCII for the code page's drawing characters.
constexpr ascii_range_t ascii_ranges[] = {
    {0x00, 0x00, ' '}, {0x07, 0x07, '*'}, {0x10, 0x10, '>'}, {0x11, 0x11, '<'}, {0x12, 0x12, '|'},
    {0x18, 0x18, '^'}, {0x19, 0x19, 'v'}, {0x1a, 0x1a, '>'}, {0x1b, 0x1b, '<'}, {0x1d, 0x1d, '-'},
    {0x1e, 0x1e, '^'}, {0x1f, 0x1f, 'v'}, {0xb0, 0xb2, '#'}, {0xb3, 0xb3, '|'}, {0xba, 0xba, '|'},
    {0xc4, 0xc4, '-'}, {0xcd, 0xcd, '-'}, {0xb4, 0xda, '+'}, {0xdb, 0xdf, '#'}, {0xf9, 0xfa, '.'},
    {0xfe, 0xfe, '#'},
};

} // namespace

unsigned int TXT_TerminalGlyph(unsigned char c, int unicode)
{
    if (unicode)
    {
        return c == 0 ? ' ' : code_page_to_unicode[c];
    }
    if (c >= 0x20 && c < 0x7f)
    {
        return c;
    }
    for (const ascii_range_t &r : ascii_ranges)
    {
        if (c >= r.first && c <= r.last)
        {
            return static_cast<unsigned char>(r.ascii);
        }
    }
    return '?';
}

bool TXT_HaveTerminal(void)
{
    return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
}

const txt_screen_backend_t txt_curses_backend = {
    .reports_every_key = false,
    .on_display = false,
    .start = StartTerminal,
    .stop = StopTerminal,
    .present = Present,
    .set_color = SetColor,
    .set_title = nullptr,
    .suspend = Suspend,
    .resume = Resume,
    .get_char = GetChar,
    .wait = Wait,
    .input_pending = InputPending,
    .watch_fd = WatchFd,
    .set_input_mode = SetInputMode,
    .get_modifier_state = GetModifierState,
    .get_mouse_position = GetMousePosition,
    .get_clipboard = nullptr,
    .set_clipboard = nullptr,
};
