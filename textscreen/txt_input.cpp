#include "txt_input.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include <SDL.h>

#include "txt_fdwatch.h"
#include "txt_sdl.h"
#include "txt_utf8.h"

namespace
{

// By SDL scancode, which follows the USB keyboard usage numbering.
constexpr std::array<uint8_t, 104> scancode_translate_table = {
    0,
    0,
    0,
    0, // 0-3
    'a',
    'b',
    'c',
    'd',
    'e',
    'f',
    'g',
    'h',
    'i',
    'j',
    'k',
    'l',
    'm', // 4-16
    'n',
    'o',
    'p',
    'q',
    'r',
    's',
    't',
    'u',
    'v',
    'w',
    'x',
    'y',
    'z', // 17-29
    '1',
    '2',
    '3',
    '4',
    '5',
    '6',
    '7',
    '8',
    '9',
    '0', // 30-39
    KEY_ENTER,
    KEY_ESCAPE,
    KEY_BACKSPACE,
    KEY_TAB,
    ' ', // 40-44
    '-',
    '=',
    '[',
    ']',
    '\\',
    0, // 45-50
    ';',
    '\'',
    '`',
    ',',
    '.',
    '/', // 51-56
    KEY_CAPSLOCK,
    KEY_F1,
    KEY_F2,
    KEY_F3,
    KEY_F4,
    KEY_F5,
    KEY_F6, // 57-63
    KEY_F7,
    KEY_F8,
    KEY_F9,
    KEY_F10,
    KEY_F11,
    KEY_F12, // 64-69
    KEY_PRTSCR,
    KEY_SCRLCK,
    KEY_PAUSE, // 70-72
    KEY_INS,
    KEY_HOME,
    KEY_PGUP,
    KEY_DEL,
    KEY_END,
    KEY_PGDN, // 73-78
    KEY_RIGHTARROW,
    KEY_LEFTARROW,
    KEY_DOWNARROW,
    KEY_UPARROW, // 79-82
    KEY_NUMLOCK,
    '/',
    '*',
    '-',
    '+',
    KEY_ENTER, // 83-88
    KEY_END,
    KEY_DOWNARROW,
    KEY_PGDN,
    KEY_LEFTARROW,
    KEY_KEYPAD5, // keypad 1-5
    KEY_RIGHTARROW,
    KEY_HOME,
    KEY_UPARROW,
    KEY_PGUP, // keypad 6-9
    KEY_INS,
    0,
    0,
    0,
    0,
    '=', // 98-103
};

struct key_name_t
{
    int key;
    const char *name;
};

// Searched in order; the first match names the key.
constexpr key_name_t key_names[] = {
    {KEY_BACKSPACE, "BACKSP"},
    {KEY_TAB, "TAB"},
    {KEY_INS, "INS"},
    {KEY_DEL, "DEL"},
    {KEY_PGUP, "PGUP"},
    {KEY_PGDN, "PGDN"},
    {KEY_ENTER, "ENTER"},
    {KEY_ESCAPE, "ESC"},
    {KEY_F1, "F1"},
    {KEY_F2, "F2"},
    {KEY_F3, "F3"},
    {KEY_F4, "F4"},
    {KEY_F5, "F5"},
    {KEY_F6, "F6"},
    {KEY_F7, "F7"},
    {KEY_F8, "F8"},
    {KEY_F9, "F9"},
    {KEY_F10, "F10"},
    {KEY_F11, "F11"},
    {KEY_F12, "F12"},
    {KEY_HOME, "HOME"},
    {KEY_END, "END"},
    {'-', "-"},
    {'=', "="},
    {KEY_NUMLOCK, "NUMLCK"},
    {KEY_SCRLCK, "SCRLCK"},
    {KEY_PAUSE, "PAUSE"},
    {KEY_PRTSCR, "PRTSC"},
    {KEY_UPARROW, "UP"},
    {KEY_DOWNARROW, "DOWN"},
    {KEY_LEFTARROW, "LEFT"},
    {KEY_RIGHTARROW, "RIGHT"},
    {KEY_RALT, "ALT"},
    {KEY_RSHIFT, "SHIFT"},
    {KEY_CAPSLOCK, "CAPS"},
    {KEY_RCTRL, "CTRL"},
    {KEY_KEYPAD5, "NUM5"},
    {' ', "SPACE"},
    {'a', "A"},
    {'b', "B"},
    {'c', "C"},
    {'d', "D"},
    {'e', "E"},
    {'f', "F"},
    {'g', "G"},
    {'h', "H"},
    {'i', "I"},
    {'j', "J"},
    {'k', "K"},
    {'l', "L"},
    {'m', "M"},
    {'n', "N"},
    {'o', "O"},
    {'p', "P"},
    {'q', "Q"},
    {'r', "R"},
    {'s', "S"},
    {'t', "T"},
    {'u', "U"},
    {'v', "V"},
    {'w', "W"},
    {'x', "X"},
    {'y', "Y"},
    {'z', "Z"},
    {'0', "0"},
    {'1', "1"},
    {'2', "2"},
    {'3', "3"},
    {'4', "4"},
    {'5', "5"},
    {'6', "6"},
    {'7', "7"},
    {'8', "8"},
    {'9', "9"},
    {'[', "["},
    {']', "]"},
    {';', ";"},
    {'`', "`"},
    {',', ","},
    {'.', "."},
    {'/', "/"},
    {'\\', "\\"},
    {'\'', "'"},
};

txt_input_mode_t input_mode = TXT_INPUT_NORMAL;
TxtSDLEventCallbackFunc event_callback = nullptr;
void *event_callback_data = nullptr;
TxtCloseRequestFunc close_request_handler = nullptr;
void *close_request_data = nullptr;
TxtDropFileFunc drop_file_handler = nullptr;
void *drop_file_data = nullptr;
int last_x = 0, last_y = 0;

// The layout's character for keys that type one, so that letters follow
// the layout; the physical position for all others. A symbol outside ASCII
// (keypad keys report SDLK_KP_* values, some layouts accented letters) is
// no key code, so such keys keep their position's code.
int TranslateKeysym(const SDL_Keysym &sym)
{
    int translated = TXT_TranslateScancode(sym.scancode);

    if (translated >= 32 && translated <= 126 && sym.sym > 0 && sym.sym < 128)
    {
        return sym.sym;
    }
    return translated;
}

// The keys that move the cursor of a field being edited or delete under it.
// Only the main block's keys: the keypad's type digits there.
bool IsEditingKey(SDL_Scancode scancode)
{
    switch (scancode)
    {
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_RIGHT:
    case SDL_SCANCODE_HOME:
    case SDL_SCANCODE_END:
    case SDL_SCANCODE_DELETE:
        return true;
    default:
        return false;
    }
}

// Ctrl+V and Shift+Insert, which paste into the text being edited.
bool IsPasteKey(const SDL_Keysym &sym)
{
    return (sym.sym == SDLK_v && (sym.mod & KMOD_CTRL) != 0 && (sym.mod & KMOD_ALT) == 0) ||
           (sym.scancode == SDL_SCANCODE_INSERT && (sym.mod & KMOD_SHIFT) != 0);
}

// Alt+Enter and F11 switch full screen, except while a key is being
// captured (raw input), which may bind them.
bool IsFullscreenKey(const SDL_Keysym &sym)
{
    if (input_mode == TXT_INPUT_RAW)
    {
        return false;
    }
    return (sym.scancode == SDL_SCANCODE_RETURN && (sym.mod & KMOD_ALT) != 0) ||
           (sym.scancode == SDL_SCANCODE_F11 && (sym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_SHIFT)) == 0);
}

int TranslateKeyPress(const SDL_Keysym &sym)
{
    switch (input_mode)
    {
    case TXT_INPUT_RAW:
        return TXT_TranslateScancode(sym.scancode);
    case TXT_INPUT_TEXT:
        // other keys type their characters as text events; the function
        // keys type none, and may be a window's actions
        if (sym.sym == SDLK_ESCAPE || sym.sym == SDLK_BACKSPACE || sym.sym == SDLK_RETURN ||
            IsEditingKey(sym.scancode) || IsPasteKey(sym) ||
            (sym.scancode >= SDL_SCANCODE_F1 && sym.scancode <= SDL_SCANCODE_F12))
        {
            return TranslateKeysym(sym);
        }
        return -1;
    default:
        return TranslateKeysym(sym);
    }
}

int TranslateTextInput(const char *text)
{
    if (input_mode != TXT_INPUT_TEXT)
    {
        return -1;
    }
    // one code per event: further characters are dropped
    unsigned int c = TXT_DecodeUTF8(&text);
    return c < 128 ? static_cast<int>(c) : static_cast<int>(c + TXT_UNICODE_OFFSET);
}

int TranslateMouseButton(Uint8 button)
{
    switch (button)
    {
    case SDL_BUTTON_LEFT:
        return TXT_MOUSE_LEFT;
    case SDL_BUTTON_RIGHT:
        return TXT_MOUSE_RIGHT;
    case SDL_BUTTON_MIDDLE:
        return TXT_MOUSE_MIDDLE;
    default:
        return button < TXT_MAX_MOUSE_BUTTONS ? TXT_MOUSE_BASE - 1 + button : -1;
    }
}

bool MouseHasMoved(void)
{
    int x, y;

    TXT_SDL_GetMousePosition(&x, &y);
    if (x == last_x && y == last_y)
    {
        return false;
    }
    last_x = x;
    last_y = y;
    return true;
}

// The key code of one event, or -1 when it yields none.
int TranslateEvent(const SDL_Event &ev)
{
    switch (ev.type)
    {
    case SDL_QUIT:
        if (close_request_handler != nullptr)
        {
            close_request_handler(close_request_data);
            return -1;
        }
        // closing the window acts like Escape
        return KEY_ESCAPE;
    case SDL_DROPFILE:
        if (drop_file_handler != nullptr && ev.drop.file != nullptr)
        {
            drop_file_handler(ev.drop.file, drop_file_data);
        }
        SDL_free(ev.drop.file);
        // the screen may have changed: a pass of the main loop redraws it
        return 0;
    case SDL_KEYDOWN:
        if (IsFullscreenKey(ev.key.keysym))
        {
            TXT_ToggleFullscreen();
            return -1;
        }
        return TranslateKeyPress(ev.key.keysym);
    case SDL_TEXTINPUT:
        return TranslateTextInput(ev.text.text);
    case SDL_MOUSEMOTION:
        return MouseHasMoved() ? 0 : -1;
    case SDL_MOUSEBUTTONDOWN:
        return TranslateMouseButton(ev.button.button);
    case SDL_MOUSEWHEEL:
        return ev.wheel.y > 0 ? TXT_MOUSE_SCROLLUP : TXT_MOUSE_SCROLLDOWN;
    default:
        return -1;
    }
}

// A key name from SDL is used when it is short and every character of it
// can be drawn.
bool UsableKeyName(const char *name)
{
    unsigned int len = TXT_UTF8_Strlen(name);

    // SDL has no names before its video starts (the terminal)
    if (len == 0 || len > 6)
    {
        return false;
    }
    for (unsigned int i = 0; i < len; ++i)
    {
        if (TXT_UnicodeCharacter(TXT_DecodeUTF8(&name)) < 0)
        {
            return false;
        }
    }
    return true;
}

const char *KeyName(int key)
{
    if (key == KEY_ENTER)
    {
        return "ENTER";
    }
    if (key == KEY_ESCAPE)
    {
        return "ESC";
    }
    for (size_t sc = 0; sc < scancode_translate_table.size(); ++sc)
    {
        if (scancode_translate_table[sc] == key)
        {
            const char *name =
                SDL_GetKeyName(SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(sc)));
            if (UsableKeyName(name))
            {
                return name;
            }
            break;
        }
    }
    for (const key_name_t &k : key_names)
    {
        if (k.key == key)
        {
            return k.name;
        }
    }
    return nullptr;
}

} // namespace

int TXT_TranslateScancode(int scancode)
{
    if (scancode >= 0 && scancode < static_cast<int>(scancode_translate_table.size()))
    {
        return scancode_translate_table[scancode];
    }
    switch (scancode)
    {
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
        return KEY_RCTRL;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
        return KEY_RSHIFT;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
        return KEY_RALT;
    default:
        return 0;
    }
}

int TXT_SDL_GetChar(void)
{
    SDL_Event ev;

    while (SDL_PollEvent(&ev))
    {
        if (event_callback != nullptr && event_callback(&ev, event_callback_data))
        {
            continue;
        }
        int code = TranslateEvent(ev);
        if (code >= 0)
        {
            return code;
        }
    }
    return -1;
}

void TXT_SDL_SetInputMode(txt_input_mode_t mode)
{
    if (!SDL_IsTextInputActive())
    {
        SDL_StartTextInput();
    }
    input_mode = mode;
}

bool TXT_SDL_GetModifierState(txt_modifier_t mod)
{
    SDL_Keymod state = SDL_GetModState();

    switch (mod)
    {
    case TXT_MOD_SHIFT:
        return (state & KMOD_SHIFT) != 0;
    case TXT_MOD_CTRL:
        return (state & KMOD_CTRL) != 0;
    case TXT_MOD_ALT:
        return (state & KMOD_ALT) != 0;
    default:
        return false;
    }
}

void TXT_SDL_GetMousePosition(int *x, int *y)
{
    int image_w, image_h, mx, my, win_w, win_h;

    TXT_GetScreenImageSize(&image_w, &image_h);
    if (TXT_SDLWindow == nullptr || image_w <= 0 || image_h <= 0)
    {
        *x = *y = 0;
        return;
    }
    SDL_GetMouseState(&mx, &my);
    SDL_GetWindowSize(TXT_SDLWindow, &win_w, &win_h);
    // through the scale the screen is drawn at
    const SDL_Rect dest = TXT_ScreenDestRect(win_w, win_h, image_w, image_h);
    *x = std::clamp((mx - dest.x) * TXT_SCREEN_W / dest.w, 0, TXT_SCREEN_W - 1);
    *y = std::clamp((my - dest.y) * TXT_SCREEN_H / dest.h, 0, TXT_SCREEN_H - 1);
}

void TXT_SDL_SetEventCallback(TxtSDLEventCallbackFunc callback, void *user_data)
{
    event_callback = callback;
    event_callback_data = user_data;
}

void TXT_SetCloseRequestHandler(TxtCloseRequestFunc handler, void *user_data)
{
    close_request_handler = handler;
    close_request_data = user_data;
}

void TXT_SetDropFileHandler(TxtDropFileFunc handler, void *user_data)
{
    drop_file_handler = handler;
    drop_file_data = user_data;
}

void TXT_GetKeyDescription(int key, char *buf, size_t buf_len)
{
    const char *name = KeyName(key);

    if (name == nullptr)
    {
        M_snprintf(buf, buf_len, "??%i", key);
        return;
    }
    M_StringCopy(buf, name, buf_len);
    for (char *p = buf; buf_len > 0 && *p != '\0'; ++p)
    {
        if (*p >= 'a' && *p <= 'z')
        {
            *p = static_cast<char>(*p - 'a' + 'A');
        }
    }
}

bool TXT_SDL_InputPending(void)
{
    SDL_PumpEvents();
    return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}

void TXT_SDL_Wait(int timeout)
{
    TXT_SDL_ArmFdWatch();
    if (timeout == 0)
    {
        SDL_WaitEvent(nullptr);
    }
    else
    {
        // blocks in the video driver where it can (X11, Wayland), not in polls
        SDL_WaitEventTimeout(nullptr, timeout);
    }
    // The wait leaves the marker of a poll cycle at the head of the queue;
    // the next poll would stop at it before the events that ended the wait.
    SDL_FlushEvent(SDL_POLLSENTINEL);
    TXT_SDL_FlushFdWakeups();
}
