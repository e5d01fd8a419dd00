#include "txt_inputbox.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "txt_gui.h"
#include "txt_io.h"
#include "txt_main.h"
#include "txt_utf8.h"

namespace
{

constexpr const char *kOverflowMark = "\xae"; // code page 437: the double angle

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
    inputbox->buffer = new char[inputbox->buffer_len]();
    inputbox->editing = 0;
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

void DeleteLastChar(txt_inputbox_t *inputbox)
{
    const unsigned int n = TXT_UTF8_Strlen(inputbox->buffer);

    if (n > 0)
    {
        *TXT_UTF8_SkipChars(inputbox->buffer, n - 1) = '\0';
    }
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

void AppendChar(txt_inputbox_t *inputbox, unsigned int c)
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
        memcpy(inputbox->buffer + len, encoded, n);
        inputbox->buffer[len + n] = '\0';
    }
}

void TXT_InputBoxSizeCalc(void *uncast_inputbox)
{
    txt_inputbox_t *inputbox = AsInputBox(uncast_inputbox);

    inputbox->widget.w = inputbox->size + 1;
    inputbox->widget.h = 1;
}

void TXT_InputBoxDrawer(void *uncast_inputbox)
{
    txt_inputbox_t *inputbox = AsInputBox(uncast_inputbox);
    const bool cursor = inputbox->editing && inputbox->widget.focused;
    const int w = static_cast<int>(inputbox->widget.w);
    int count = 0;

    if (cursor)
    {
        TXT_BGColor(TXT_COLOR_BLACK, 0);
    }
    else
    {
        TXT_SetWidgetBG(inputbox);
    }
    if (!inputbox->editing)
    {
        FillBuffer(inputbox);
    }
    const int n = static_cast<int>(TXT_UTF8_Strlen(inputbox->buffer));
    if (n <= w - 1)
    {
        TXT_DrawString(inputbox->buffer);
        count = n;
    }
    else if (w > 0)
    {
        // the end of the text behind the mark, a column left for the cursor
        const int tail = std::max(w - 2, 0);
        TXT_DrawCodePageString(kOverflowMark);
        TXT_DrawString(TXT_UTF8_SkipChars(inputbox->buffer, static_cast<unsigned int>(n - tail)));
        count = 1 + tail;
    }
    if (count < w && cursor)
    {
        TXT_BGColor(TXT_COLOR_BLACK, 1);
        TXT_DrawString("_");
        ++count;
    }
    TXT_DrawPaddedString("", w - count);
}

int IdleKeyPress(txt_inputbox_t *inputbox, int key)
{
    if (key == KEY_ENTER)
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

// While the editor is open every key is used, so nothing reaches the window.
int TXT_InputBoxKeyPress(void *uncast_inputbox, int key)
{
    txt_inputbox_t *inputbox = AsInputBox(uncast_inputbox);

    if (!inputbox->editing)
    {
        return IdleKeyPress(inputbox, key);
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
        DeleteLastChar(inputbox);
        break;
    default:
        AppendChar(inputbox, TypedChar(key));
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
    delete[] inputbox->buffer;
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
