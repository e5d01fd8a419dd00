#ifndef TXT_BUTTON_H
#define TXT_BUTTON_H

// A caption that emits "pressed" on Enter or a left click.

#include "txt_widget.h"

typedef struct
{
    txt_widget_t widget;
    char *label;
} txt_button_t;

extern const txt_widget_class_t txt_button_class;

// A new button with a copy of the caption (not null).
txt_button_t *TXT_NewButton(const char *label);

// TXT_NewButton with func connected to its "pressed" signal.
txt_button_t *TXT_NewButton2(const char *label, TxtWidgetSignalFunc func, void *user_data);

// Replaces the caption with a copy of label.
void TXT_SetButtonLabel(txt_button_t *button, const char *label);

#endif
