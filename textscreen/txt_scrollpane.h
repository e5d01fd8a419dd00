#ifndef TXT_SCROLLPANE_H
#define TXT_SCROLLPANE_H

// A viewport of fixed size onto one child widget (as a rule a table), with
// a scroll bar below when the child is wider and one to the right when it
// is taller. It keeps the child's selected widget in view (after Home and
// End too), pages the
// selection with Page Up and Page Down, scrolls by the arrow keys the child
// does not use, and follows clicks on its bars and the mouse wheel.

#include "txt_widget.h"

typedef struct
{
    txt_widget_t widget; // w and h: the viewport and the bars shown
    int w, h;            // the viewport, in columns and rows
    int x, y;            // the child column and row at the viewport's top left
    int expand_w;        // 1: the viewport is as wide as the child
    int expand_h;        // 1: the viewport is as high as the child
    txt_widget_t *child; // owned
} txt_scrollpane_t;

extern const txt_widget_class_t txt_scrollpane_class;

// A new pane with a viewport of w x h cells onto child, which it takes over
// (a null child makes an empty pane). A w or h of 0 or less follows the
// child's width or height.
txt_scrollpane_t *TXT_NewScrollPane(int w, int h, void *child);

#endif
