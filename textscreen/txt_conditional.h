#ifndef TXT_CONDITIONAL_H
#define TXT_CONDITIONAL_H

// A wrapper that shows its child only while an int variable holds one
// value; otherwise it takes no room, cannot be selected and ignores input.
// The variable is read afresh by every operation; TXT_CheckConditionals,
// before every layout and pass of the main loop, marks the conditionals
// whose variable changed, so a change shows at the next drawing. TXT_If makes the same choice once, when a window is built.

#include "txt_widget.h"

typedef struct
{
    txt_widget_t widget;
    int *var;            // not owned: the watched variable
    int expected_value;  // the child shows while *var holds this
    txt_widget_t *child; // owned
    bool shown;          // whether the child showed at the last check
} txt_conditional_t;

extern const txt_widget_class_t txt_conditional_class;

// A new conditional showing child, which it takes over, while *var equals
// expected_value.
txt_conditional_t *TXT_NewConditional(int *var, int expected_value, void *child);

// Marks as changed (TXT_WidgetChanged) every conditional whose variable
// now gives another answer than at the last check.
void TXT_CheckConditionals(void);

// child itself when conditional is non-zero; otherwise child is destroyed
// and a new empty strut takes its place, so that a list of widgets can hold
// optional members.
txt_widget_t *TXT_If(int conditional, void *child);

#endif
