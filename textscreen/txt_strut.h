#ifndef TXT_STRUT_H
#define TXT_STRUT_H

// An invisible spacer of a fixed size.

#include "txt_widget.h"

typedef struct
{
    txt_widget_t widget;
    int width;
    int height;
} txt_strut_t;

extern const txt_widget_class_t txt_strut_class;

// A new strut of width x height cells.
txt_strut_t *TXT_NewStrut(int width, int height);

#endif
