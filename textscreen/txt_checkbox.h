#ifndef TXT_CHECKBOX_H
#define TXT_CHECKBOX_H

// A caption with a box that toggles a bound truth value on Enter, Space or
// a left click, and emits "changed" after each toggle.

#include "txt_widget.h"

typedef struct
{
    txt_widget_t widget;
    char *label;
    int *variable; // not owned
    int inverted;  // 1: the mark shows while the variable is 0
} txt_checkbox_t;

extern const txt_widget_class_t txt_checkbox_class;

// A new check box bound to *variable, marked while it is non-zero.
txt_checkbox_t *TXT_NewCheckBox(const char *label, int *variable);

// The same, marked while *variable is zero.
txt_checkbox_t *TXT_NewInvertedCheckBox(const char *label, int *variable);

// Draws a box with the mark (or a space) at the cursor in the current
// background, then the widget's caption in its highlight, padded to width
// columns. Check boxes and radio buttons share this look.
void TXT_DrawMarkedCaption(void *widget, int marked, const char *caption, int width);

#endif
