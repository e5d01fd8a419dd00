#include "txt_inputbox.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "txt_gui.h"
#include "txt_io.h"
#include "txt_main.h"
#include "txt_screen.h"
#include "txt_utf8.h"

namespace
{

// code page 437: the double angles, for text hidden on the left and right
constexpr const char *kOverflowMark = "\xae";
constexpr const char *kRightOverflowMark = "\xaf";

txt_inputbox_t *AsInputBox(void *inputbox)
{
    return static_cast<txt_inputbox_t *>(inputbox);
}

bool IsIntBox(const txt_inputbox_t *inputbox)
{
    return inputbox->widget.widget_class == &txt_int_inputbox_class;
}

char **TextValue(txt_inputbox_t *inputbox)
{
    return static_cast<char **>(inputbox->value);
}

int *IntValue(txt_inputbox_t *inputbox)
{
    return static_cast<int *>(inputbox->value);
}

txt_inputbox_t *NewInputBox(const txt_widget_class_t *widget_class, void *value, int size)
{
    txt_inputbox_t *inputbox = TXT_AllocWidget<txt_inputbox_t>();

    TXT_InitWidget(inputbox, widget_class);
    inputbox->value = value;
    inputbox->size = static_cast<unsigned int>(std::max(size, 0));
    inputbox->buffer_len = 4 * static_cast<size_t>(inputbox->size) + 1;
    inputbox->buffer = TXT_NewTextBuffer(inputbox->buffer_len);
    inputbox->editing = 0;
    inputbox->cursor = 0;
    inputbox->first = 0;
    return inputbox;
}

} // namespace

txt_inputbox_t *TXT_NewInputBox(char **value, int size)
{
    return NewInputBox(&txt_inputbox_class, value, size);
}

txt_inputbox_t *TXT_NewIntInputBox(int *value, int size)
{
    return NewInputBox(&txt_int_inputbox_class, value, size);
}

namespace
{

// Copies the characters of src that fit whole into dest (of dest_len
// bytes), up to the first invalid sequence: the buffer stays valid UTF-8.
void CopyWholeChars(char *dest, const char *src, size_t dest_len)
{
    size_t n = 0;

    for (const char *next = src;
         TXT_DecodeUTF8(&next) != 0 && static_cast<size_t>(next - src) < dest_len;)
    {
        n = static_cast<size_t>(next - src);
    }
    memcpy(dest, src, n);
    dest[n] = '\0';
}

void FillBuffer(txt_inputbox_t *inputbox)
{
    if (IsIntBox(inputbox))
    {
        M_snprintf(inputbox->buffer, inputbox->buffer_len, "%i", *IntValue(inputbox));
    }
    else
    {
        const char *text = *TextValue(inputbox);
        CopyWholeChars(inputbox->buffer, text != nullptr ? text : "", inputbox->buffer_len);
    }
}

// Puts a C-heap copy of text in the variable in place of its old text. When
// no memory is left the old text stays, so the variable is never left null.
void StoreText(txt_inputbox_t *inputbox, const char *text)
{
    char *copy = strdup(text);

    if (copy != nullptr)
    {
        free(*TextValue(inputbox));
        *TextValue(inputbox) = copy;
    }
}

void StartEditing(txt_inputbox_t *inputbox)
{
    // a number is typed anew, a text is edited
    if (IsIntBox(inputbox))
    {
        inputbox->buffer[0] = '\0';
    }
    else
    {
        FillBuffer(inputbox);
    }
    TXT_SetInputMode(TXT_INPUT_TEXT);
    inputbox->editing = 1;
    inputbox->cursor = TXT_UTF8_Strlen(inputbox->buffer);
    inputbox->first = 0;
}

void CloseEditor(txt_inputbox_t *inputbox)
{
    TXT_SetInputMode(TXT_INPUT_NORMAL);
    inputbox->editing = 0;
}

void Commit(txt_inputbox_t *inputbox)
{
    if (IsIntBox(inputbox))
    {
        *IntValue(inputbox) = TXT_StringToInt(inputbox->buffer);
    }
    else
    {
        StoreText(inputbox, inputbox->buffer);
    }
    // the editor is closed first: a callback may destroy the box
    CloseEditor(inputbox);
    TXT_EmitSignal(inputbox, "changed");
}

// Removes code point i of the buffer, when there is one.
void DeleteCharAt(txt_inputbox_t *inputbox, unsigned int i)
{
    char *at = TXT_UTF8_SkipChars(inputbox->buffer, i);
    const char *next = TXT_UTF8_SkipChars(at, 1);

    memmove(at, next, strlen(next) + 1);
}

void DeleteBeforeCursor(txt_inputbox_t *inputbox)
{
    if (inputbox->cursor > 0)
    {
        --inputbox->cursor;
        DeleteCharAt(inputbox, inputbox->cursor);
    }
}

// Moves the cursor on by delta code points, within the text.
void MoveCursor(txt_inputbox_t *inputbox, int delta)
{
    const int n = static_cast<int>(TXT_UTF8_Strlen(inputbox->buffer));
    const int cursor = std::clamp(static_cast<int>(inputbox->cursor) + delta, 0, n);

    inputbox->cursor = static_cast<unsigned int>(cursor);
}

// The character that a key code types, or 0 for none.
unsigned int TypedChar(int key)
{
    if (key > 0 && key < 128)
    {
        return static_cast<unsigned int>(key);
    }
    return key >= TXT_UNICODE_BASE ? static_cast<unsigned int>(key - TXT_UNICODE_OFFSET) : 0;
}

// Printable ASCII, or a character beyond it that the code page can show.
bool IsPrintable(unsigned int c)
{
    return (c >= 32 && c <= 126) || (c > 127 && TXT_UnicodeCharacter(c) >= 0);
}

void InsertChar(txt_inputbox_t *inputbox, unsigned int c)
{
    if (!IsPrintable(c) || TXT_UTF8_Strlen(inputbox->buffer) >= inputbox->size)
    {
        return;
    }
    char encoded[4];
    const size_t n = static_cast<size_t>(TXT_EncodeUTF8(encoded, c) - encoded);
    const size_t len = strlen(inputbox->buffer);

    if (len + n < inputbox->buffer_len)
    {
        char *at = TXT_UTF8_SkipChars(inputbox->buffer, inputbox->cursor);
        memmove(at + n, at, strlen(at) + 1);
        memcpy(at, encoded, n);
        ++inputbox->cursor;
    }
}

bool IsPasteKey(int key)
{
    return ((key == 'v' || key == 'V') && TXT_GetModifierState(TXT_MOD_CTRL) &&
            !TXT_GetModifierState(TXT_MOD_ALT)) ||
           (key == KEY_INS && TXT_GetModifierState(TXT_MOD_SHIFT));
}

// Types the clipboard's text at the cursor: what cannot be typed (line
// breaks, control characters) is left out, and what does not fit.
void Paste(txt_inputbox_t *inputbox)
{
    std::unique_ptr<char, decltype(&free)> text(TXT_GetClipboardText(), free);
    if (text == nullptr)
    {
        return;
    }
    for (const char *next = text.get();;)
    {
        const unsigned int c = TXT_DecodeUTF8(&next);
        if (c == 0)
        {
            break;
        }
        InsertChar(inputbox, c);
    }
}

void TXT_InputBoxSizeCalc(void *uncast_inputbox)
{
    txt_inputbox_t *inputbox = AsInputBox(uncast_inputbox);

    inputbox->widget.w = inputbox->size + 1;
    inputbox->widget.h = 1;
}

// What a box w columns wide shows of n code points from code point first
// on: the mark for text hidden before, the characters, and the mark for text
// hidden after. The last column stays for the cursor when the end shows.
struct View
{
    bool left_mark;
    unsigned int shown;
    bool right_mark;
};

View Layout(unsigned int n, int w, unsigned int first)
{
    if (static_cast<int>(n) + 1 <= w)
    {
        return {false, n, false};
    }
    const bool left_mark = first > 0;
    const int room = std::max(w - static_cast<int>(left_mark), 0);
    const int rest = static_cast<int>(n - std::min(first, n));

    if (rest + 1 <= room)
    {
        return {left_mark, static_cast<unsigned int>(rest), false};
    }
    // a mark takes no column that a lone character needs
    const bool right_mark = room >= 2;
    return {left_mark, static_cast<unsigned int>(room - right_mark), right_mark};
}

bool CursorShown(const View &view, unsigned int first, unsigned int cursor, int w)
{
    if (cursor < first)
    {
        return false;
    }
    const unsigned int column = cursor - first;
    return column < view.shown || (column == view.shown && !view.right_mark &&
                                   static_cast<int>(view.left_mark + view.shown) < w);
}

// The first code point shown: at rest the end of the text, while editing
// the one that moves least from the last draw and keeps the cursor in view
// without leaving columns empty at the end.
unsigned int FirstShown(txt_inputbox_t *inputbox, unsigned int n, int w)
{
    if (static_cast<int>(n) + 1 <= w)
    {
        return 0;
    }
    // at rest: the mark, then the last w - 2 characters and the cursor column
    const unsigned int last_first = w >= 2 ? n + 2 - static_cast<unsigned int>(w) : n;
    if (!inputbox->editing)
    {
        return last_first;
    }
    unsigned int first = std::min({inputbox->first, last_first, inputbox->cursor});
    while (first < inputbox->cursor &&
           !CursorShown(Layout(n, w, first), first, inputbox->cursor, w))
    {
        ++first;
    }
    inputbox->first = first;
    return first;
}

// Draws count code points of UTF-8 text from s; returns the position after.
const char *DrawChars(const char *s, unsigned int count)
{
    const char *end = TXT_UTF8_SkipChars(s, count);

    TXT_DrawString(std::string(s, end).c_str());
    return end;
}

void TXT_InputBoxDrawer(void *uncast_inputbox)
{
    txt_inputbox_t *inputbox = AsInputBox(uncast_inputbox);
    const bool cursor = inputbox->editing && inputbox->widget.focused;
    const int w = static_cast<int>(inputbox->widget.w);

    // on black, so that an empty field shows where it is
    TXT_BGColor(TXT_COLOR_BLACK, 0);
    if (!cursor)
    {
        TXT_SetWidgetBG(inputbox);
    }
    if (!inputbox->editing)
    {
        FillBuffer(inputbox);
    }
    if (w <= 0)
    {
        return;
    }
    const unsigned int n = TXT_UTF8_Strlen(inputbox->buffer);
    const unsigned int first = FirstShown(inputbox, n, w);
    const View view = Layout(n, w, first);
    const char *text = TXT_UTF8_SkipChars(inputbox->buffer, first);
    int count = static_cast<int>(view.left_mark + view.shown);

    if (view.left_mark)
    {
        TXT_DrawCodePageString(kOverflowMark);
    }
    if (cursor && inputbox->cursor >= first && inputbox->cursor < first + view.shown)
    {
        // the character under the cursor as a blinking block
        const unsigned int before = inputbox->cursor - first;
        txt_saved_colors_t colors;
        text = DrawChars(text, before);
        TXT_SaveColors(&colors);
        TXT_BGColor(TXT_COLOR_GREY, 1);
        TXT_FGColor(TXT_COLOR_BLACK);
        text = DrawChars(text, 1);
        TXT_RestoreColors(&colors);
        DrawChars(text, view.shown - before - 1);
    }
    else
    {
        DrawChars(text, view.shown);
        if (cursor && count < w && inputbox->cursor == n)
        {
            TXT_BGColor(TXT_COLOR_BLACK, 1);
            TXT_DrawString("_");
            ++count;
        }
    }
    if (view.right_mark)
    {
        TXT_DrawCodePageString(kRightOverflowMark);
        ++count;
    }
    TXT_DrawPaddedString("", w - count);
}

// A character typed on the idle box, which starts an edit with it: not
// with Ctrl or Alt held (shortcuts), and only what a number holds in an
// integer box.
bool StartsEditing(const txt_inputbox_t *inputbox, int key)
{
    if (key < 32 || key > 126 || TXT_GetModifierState(TXT_MOD_CTRL) ||
        TXT_GetModifierState(TXT_MOD_ALT))
    {
        return false;
    }
    return !IsIntBox(inputbox) || (key >= '0' && key <= '9') || key == '-';
}

int IdleKeyPress(txt_inputbox_t *inputbox, int key)
{
    if (IsPasteKey(key))
    {
        StartEditing(inputbox);
        Paste(inputbox);
        return 1;
    }
    // a typed character itself follows as text, which the editor then takes
    if (key == KEY_ENTER || StartsEditing(inputbox, key))
    {
        StartEditing(inputbox);
        return 1;
    }
    // clears the text, and lets the key go on to the window
    if ((key == KEY_BACKSPACE || key == KEY_DEL) && !IsIntBox(inputbox))
    {
        StoreText(inputbox, "");
    }
    return 0;
}

// While the editor is open it uses every key but those that neither edit
// nor type (function keys...), which go on to the window and its actions.
int TXT_InputBoxKeyPress(void *uncast_inputbox, int key)
{
    txt_inputbox_t *inputbox = AsInputBox(uncast_inputbox);

    if (!inputbox->editing)
    {
        return IdleKeyPress(inputbox, key);
    }
    if (IsPasteKey(key))
    {
        Paste(inputbox);
        return 1;
    }
    switch (key)
    {
    case KEY_ENTER:
        Commit(inputbox);
        break;
    case KEY_ESCAPE:
        CloseEditor(inputbox);
        break;
    case KEY_BACKSPACE:
        DeleteBeforeCursor(inputbox);
        break;
    case KEY_DEL:
        DeleteCharAt(inputbox, inputbox->cursor);
        break;
    case KEY_LEFTARROW:
        MoveCursor(inputbox, -1);
        break;
    case KEY_RIGHTARROW:
        MoveCursor(inputbox, 1);
        break;
    case KEY_HOME:
        inputbox->cursor = 0;
        break;
    case KEY_END:
        inputbox->cursor = TXT_UTF8_Strlen(inputbox->buffer);
        break;
    default:
        if (key >= 128 && key < TXT_UNICODE_BASE)
        {
            return 0;
        }
        InsertChar(inputbox, TypedChar(key));
        break;
    }
    return 1;
}

void TXT_InputBoxMousePress(void *uncast_inputbox, int, int, int b)
{
    txt_inputbox_t *inputbox = AsInputBox(uncast_inputbox);

    if (b == TXT_MOUSE_LEFT && !inputbox->editing)
    {
        TXT_InputBoxKeyPress(inputbox, KEY_ENTER);
    }
}

void TXT_InputBoxFocused(void *uncast_inputbox, int focused)
{
    txt_inputbox_t *inputbox = AsInputBox(uncast_inputbox);

    if (!focused && inputbox->editing)
    {
        Commit(inputbox);
    }
}

void TXT_InputBoxDestructor(void *uncast_inputbox)
{
    txt_inputbox_t *inputbox = AsInputBox(uncast_inputbox);

    if (inputbox->editing)
    {
        TXT_SetInputMode(TXT_INPUT_NORMAL);
    }
    free(inputbox->buffer);
}

// The two kinds differ only in the identity of their tables.
constexpr txt_widget_class_t kInputBoxOperations = {
    .selectable = TXT_AlwaysSelectable,
    .size_calc = TXT_InputBoxSizeCalc,
    .drawer = TXT_InputBoxDrawer,
    .key_press = TXT_InputBoxKeyPress,
    .destructor = TXT_InputBoxDestructor,
    .mouse_press = TXT_InputBoxMousePress,
    .focus_change = TXT_InputBoxFocused,
};

} // namespace

const txt_widget_class_t txt_inputbox_class = kInputBoxOperations;
const txt_widget_class_t txt_int_inputbox_class = kInputBoxOperations;
