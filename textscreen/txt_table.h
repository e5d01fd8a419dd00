#ifndef TXT_TABLE_H
#define TXT_TABLE_H

// The layout container: a grid with a fixed number of columns, filled row
// by row. A cell holds a widget (owned by the table), nothing, or a marker
// saying that the widget to its left or above it covers it. Row 0 holds one
// zero-sized strut per column, which gives the column its minimum width; the
// widgets that callers add start in row 1. One cell is selected and holds
// the keyboard focus while the table has it; Tab and the arrow keys move
// the selection, Home and End take it to the first and last row that has a
// selectable widget, and mouse presses go to the widget under the pointer.
// A table keeps what it measured: after a change it measures again only the
// rows whose widgets changed (TXT_WidgetChanged) and the rows whose cells
// were added, removed or moved, so that a row of a long list costs about as
// much as one of a short list.

#include "txt_widget.h"

typedef struct txt_table_sizes_s txt_table_sizes_t;

typedef struct
{
    txt_widget_t widget;
    txt_widget_t **widgets; // the cells, row by row
    int num_widgets;
    int columns; // at least 1
    int selected_x, selected_y;
    int view_top, view_bottom; // the screen rows laid out, see TXT_SetTableViewport
    txt_table_sizes_t *sizes;  // owned: the measured sizes, kept up to date
} txt_table_t;

// Cell markers, used for their addresses: a cell covered by the widget to
// its left or above it, and (as arguments of TXT_AddWidget only) an empty
// cell and the end of the current row.
extern txt_widget_t txt_table_overflow_right;
extern txt_widget_t txt_table_overflow_down;
extern txt_widget_t txt_table_empty;
extern txt_widget_t txt_table_eol;

extern const txt_widget_class_t txt_table_class;

// A new table of the given number of columns (at least 1).
txt_table_t *TXT_NewTable(int columns);

// Sets up a table record in place (windows embed theirs): no cells but the
// strut row, selection (0, 0).
void TXT_InitTable(txt_table_t *table, int columns);

// A new table with the widgets added in order; the list ends with a null.
txt_table_t *TXT_MakeTable(int columns, ...);

// A one-row table with a column for each widget, side by side; the list
// ends with a null.
txt_table_t *TXT_NewHorizBox(void *first_widget, ...);

// Adds a cell and takes ownership of the widget. txt_table_empty adds an
// empty cell, txt_table_eol fills the rest of the row with overflow cells
// (nothing at the start of a row); a separator gets a row of its own, and
// consecutive separators collapse into the last one.
void TXT_AddWidget(void *table, void *widget);

// TXT_AddWidget for each widget up to a null.
void TXT_AddWidgets(void *table, ...);

// Destroys every widget below the strut row and keeps only that row. The
// selection stays as it was.
void TXT_ClearTable(void *table);

// Changes the number of columns, keeping the cells in their rows: widgets
// in removed columns are destroyed; a growing table extends each complete
// row so that its last widget spans the new columns.
void TXT_SetTableColumns(void *table, int new_columns);

// The minimum widths of the columns: exactly one int per column.
void TXT_SetColumnWidths(void *table, ...);

// Selects the cell holding the widget, looking into nested tables too;
// 1 when found.
int TXT_SelectWidget(void *table, void *widget);

// The widget in the selected cell, asked in turn when it is a table; null
// when the cell holds none.
txt_widget_t *TXT_GetSelectedWidget(void *table);

// Selects the first selectable widget in cell order (the last for a
// negative step), looking into nested tables too; false when there is none.
bool TXT_SelectEdgeWidget(void *table, int step);

// Moves the selection about pagey rows (their heights counted) down, or up
// for a negative pagey; pagex is not used. 1 when the selection moved.
int TXT_PageTable(void *table, int pagex, int pagey);

// Lays out (and draws, and hits with the mouse) only the rows that meet
// the screen rows top to bottom - 1, and the selected row: a scroll pane
// over a long table places what it shows. The widgets of the other rows
// are moved off the screen. A new table lays out every row.
void TXT_SetTableViewport(void *table, int top, int bottom);

// Notes a change for the table's next size calculation: the widget in one
// of its cells changed (its size may differ), or, for a null cell, cells
// were added, removed or moved. It is the table's changed operation, which
// TXT_WidgetChanged calls for every table above a widget that changed.
void TXT_TableChanged(void *table, void *cell);

#endif
