#ifndef TXT_SEPARATOR_H
#define TXT_SEPARATOR_H

// A horizontal rule across the window, joining its frame, with an optional
// title. A table gives each separator a row of its own.

#include "txt_widget.h"

typedef struct
{
    txt_widget_t widget;
    char *label; // may be null
} txt_separator_t;

extern const txt_widget_class_t txt_separator_class;

// A new separator with a copy of the title, or none for null.
txt_separator_t *TXT_NewSeparator(const char *label);

// Replaces the title with a copy of label (null: no title).
void TXT_SetSeparatorLabel(txt_separator_t *separator, const char *label);

#endif
