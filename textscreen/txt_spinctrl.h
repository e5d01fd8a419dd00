#ifndef TXT_SPINCTRL_H
#define TXT_SPINCTRL_H

// A number between a left and a right arrow, bound to an int or a float
// variable and kept between a minimum and a maximum. The arrow keys, or
// clicks on the arrows, step it; Enter opens a small editor for digits, "-"
// and ".", which Enter, or any change of the focus, stores. It emits no
// signal: callers read the variable.

#include <cstddef>

#include "txt_widget.h"

typedef enum
{
    TXT_SPINCONTROL_INT,
    TXT_SPINCONTROL_FLOAT
} txt_spincontrol_type_t;

// A limit, a step or the bound variable: the member that the type selects.
typedef union
{
    int i;
    float f;
} txt_spincontrol_value_t;

typedef struct
{
    txt_widget_t widget;
    txt_spincontrol_type_t type;
    txt_spincontrol_value_t min, max;
    txt_spincontrol_value_t *value; // not owned: the bound int or float
    txt_spincontrol_value_t step;   // 1, or 0.1 for a float
    int editing;                    // 1 while the digit editor is open
    char *buffer;                   // owned: the number shown or being typed
    size_t buffer_len;              // 25
} txt_spincontrol_t;

extern const txt_widget_class_t txt_spincontrol_class;

// A new control for the integer *value between min and max, in steps of 1.
txt_spincontrol_t *TXT_NewSpinControl(int *value, int min, int max);

// A new control for the float *value between min and max, in steps of 0.1,
// shown with one decimal.
txt_spincontrol_t *TXT_NewFloatSpinControl(float *value, float min, float max);

#endif
