#ifndef TXT_KEYS_H
#define TXT_KEYS_H

// The toolkit's key codes, on their own: the configuration store and the
// control bindings keep keys in them without using the rest of the toolkit.

// Key codes. Keys, mouse buttons and typed characters share one space:
// ASCII 1-127 (letters in lower case, Backspace 127), other keys 128-255,
// mouse buttons and wheel 256-270, typed characters from U+0080 as the code
// point plus TXT_UNICODE_OFFSET. 0 is a pointer move to another cell (and
// keys without a translation); -1 means nothing pending.

#define KEY_TAB 9
#define KEY_ENTER 13
#define KEY_ESCAPE 27
#define KEY_BACKSPACE 127

#define KEY_RCTRL 157
#define KEY_LEFTARROW 172
#define KEY_UPARROW 173
#define KEY_RIGHTARROW 174
#define KEY_DOWNARROW 175
#define KEY_RSHIFT 182
#define KEY_RALT 184
#define KEY_CAPSLOCK 186
#define KEY_F1 187
#define KEY_F2 188
#define KEY_F3 189
#define KEY_F4 190
#define KEY_F5 191
#define KEY_F6 192
#define KEY_F7 193
#define KEY_F8 194
#define KEY_F9 195
#define KEY_F10 196
#define KEY_NUMLOCK 197
#define KEY_SCRLCK 198
#define KEY_HOME 199
#define KEY_PGUP 201
#define KEY_KEYPAD5 204
#define KEY_END 207
#define KEY_PGDN 209
#define KEY_INS 210
#define KEY_DEL 211
#define KEY_F11 215
#define KEY_F12 216
#define KEY_PRTSCR 217
#define KEY_PAUSE 255

#define TXT_MOUSE_BASE 256
#define TXT_MOUSE_LEFT (TXT_MOUSE_BASE + 0)
#define TXT_MOUSE_RIGHT (TXT_MOUSE_BASE + 1)
#define TXT_MOUSE_MIDDLE (TXT_MOUSE_BASE + 2)
#define TXT_MOUSE_SCROLLUP (TXT_MOUSE_BASE + 3)
#define TXT_MOUSE_SCROLLDOWN (TXT_MOUSE_BASE + 4)
#define TXT_MAX_MOUSE_BUTTONS 16

// Typed characters from U+0080 up arrive as code point + this (U+0080 is 512).
#define TXT_UNICODE_OFFSET 384
#define TXT_UNICODE_BASE 512

#define TXT_KEY_TO_MOUSE_BUTTON(x)                                                                 \
    ((x) >= TXT_MOUSE_BASE && (x) < TXT_MOUSE_BASE + TXT_MAX_MOUSE_BUTTONS ? (x)-TXT_MOUSE_BASE    \
                                                                           : -1)

#endif
