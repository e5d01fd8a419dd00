#ifndef TXT_RADIOBUTTON_H
#define TXT_RADIOBUTTON_H

// One choice of a group: the radio buttons of a group share a variable, and
// each sets it to its own value on Enter, Space or a left click, emitting
// "selected" when that changed it.

#include "txt_widget.h"

typedef struct
{
    txt_widget_t widget;
    char *label;
    int *variable; // shared by the group, not owned
    int value;
} txt_radiobutton_t;

extern const txt_widget_class_t txt_radiobutton_class;

// A new radio button that stands for value of *variable.
txt_radiobutton_t *TXT_NewRadioButton(const char *label, int *variable, int value);

// Replaces the caption with a copy of label.
void TXT_SetRadioButtonLabel(txt_radiobutton_t *radiobutton, const char *label);

#endif
