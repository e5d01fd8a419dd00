#ifndef TXT_INPUTBOX_H
#define TXT_INPUTBOX_H

// A one-line entry field bound to a text or an integer variable. It shows
// the value; Enter (or a left click) opens an in-place editor in text input
// mode, and Enter again, or moving the focus away, stores what was typed
// and emits "changed"; Escape leaves the variable as it was. In the editor
// Left, Right, Home and End move the cursor, Backspace and Delete remove the
// character before and under it, and typing inserts at it. A value wider
// than the field shows its end behind a double angle mark; while editing,
// the part around the cursor, with a mark on each side where text is hidden.

#include <cstddef>

#include "txt_widget.h"

typedef struct
{
    txt_widget_t widget;
    char *buffer;        // owned: the text shown or being edited, UTF-8
    size_t buffer_len;   // capacity in bytes: 4 * size + 1
    unsigned int size;   // code points an edit may produce; the width is one more
    int editing;         // 1 while the editor is open
    void *value;         // not owned: the bound char * or int variable
    unsigned int cursor; // while editing: the code points before the cursor
    unsigned int first;  // while editing: the first code point shown
} txt_inputbox_t;

// The operation tables of a text box and of an integer box; which one a box
// has tells how its value is read and written.
extern const txt_widget_class_t txt_inputbox_class;
extern const txt_widget_class_t txt_int_inputbox_class;

// A new box for the text in *value, of size code points (a negative size
// counts as 0). *value is null or a C-heap string: each edit frees it and
// stores a new one from malloc, so the variable always holds a heap string
// once edited; the box never frees the last one.
txt_inputbox_t *TXT_NewInputBox(char **value, int size);

// A new box for the integer *value, of size characters; what is typed is
// read as a decimal number (0 when it does not start with one).
txt_inputbox_t *TXT_NewIntInputBox(int *value, int size);

#endif
