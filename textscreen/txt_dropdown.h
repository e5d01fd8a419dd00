#ifndef TXT_DROPDOWN_H
#define TXT_DROPDOWN_H

// One entry of a fixed list of texts, chosen by an int variable holding its
// index. Enter or a left click opens a popup window with a button per
// entry, placed so that the chosen entry lies over the list; pressing one
// stores its index and emits "changed" (also when it was already chosen);
// Escape or a click outside the popup closes it and changes nothing; the
// wheel over the popup moves its selection.

#include "txt_widget.h"
#include "txt_window.h"

typedef struct
{
    txt_widget_t widget;
    int *variable;             // not owned: the chosen index
    const char *const *values; // not owned: the entries (UTF-8)
    int num_values;
} txt_dropdown_list_t;

// What an entry's button of an open popup knows; freed when the popup closes.
typedef struct
{
    txt_window_t *window;
    txt_dropdown_list_t *list;
    int item;
} callback_data_t;

extern const txt_widget_class_t txt_dropdown_list_class;

// A new list of num_values entries. Neither the array nor its texts are
// copied: both must outlive the list.
txt_dropdown_list_t *TXT_NewDropdownList(int *variable, const char *const *values, int num_values);

#endif
