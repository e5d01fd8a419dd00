#ifndef TXT_LABEL_H
#define TXT_LABEL_H

// Static text of one or more lines, optionally in colours of its own.

#include "txt_main.h"
#include "txt_widget.h"

typedef struct
{
    txt_widget_t widget;
    char *label;    // the text, each line feed replaced by a terminator
    char **lines;   // h pointers into label
    unsigned int w; // code points of the widest line
    unsigned int h; // number of lines
    int fgcolor;    // a txt_color_t, or -1 for the window's
    int bgcolor;    // a txt_color_t, or -1 for the window's
} txt_label_t;

extern const txt_widget_class_t txt_label_class;

// A new label showing a copy of text (UTF-8, lines separated by '\n').
txt_label_t *TXT_NewLabel(const char *text);

// Replaces the label's text with a copy of text.
void TXT_SetLabel(txt_label_t *label, const char *text);

// The colours the label draws in, instead of the window's.
void TXT_SetFGColor(txt_label_t *label, txt_color_t color);
void TXT_SetBGColor(txt_label_t *label, txt_color_t color);

#endif
