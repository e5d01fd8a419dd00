#ifndef FORM_H
#define FORM_H

// The building blocks of a settings form, so that every settings window
// lines up the same way: rows of a caption and its widget in a table of two
// columns, rows that span both, titled sections, and the Test action.

#include "textscreen.h"

// Adds a row: a label with the caption (copied) in the first column and the
// widget, now owned by the table, in the second, at least one space apart.
void AddFormRow(txt_table_t *table, const char *caption, txt_widget_t *widget);

// Adds a row holding only the widget (owned by the table), across the
// table's width.
void AddFormSpan(txt_table_t *table, txt_widget_t *widget);

// Adds a separator with the title (copied) across the table's width.
void AddFormSection(txt_table_t *table, const char *title);

// Opens a window asking the question (copied), at least width columns
// wide, with the centred buttons "Yes" and "No" calling their callbacks;
// Escape closes it.
txt_window_t *OpenYesNoQuestion(const char *question, int width, TxtWidgetSignalFunc yes,
                                void *yes_data, TxtWidgetSignalFunc no, void *no_data);

// Puts the Test action, which runs the game with the current settings, in
// the centre of the window's action bar, between Close and Select.
void AddTestAction(txt_window_t *window);

#endif
