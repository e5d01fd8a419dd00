#ifndef TXT_WIDGET_H
#define TXT_WIDGET_H

// The widget model: the common part at the start of every widget record,
// the operation table of a widget kind, the generic operations that look an
// operation up in that table (an empty slot does nothing), named signals
// with reference-counted callback tables, focus and the hover highlight.
//
// Widget records are plain structs whose first member is txt_widget_t (a
// window's is its table), so every operation takes any widget as void *.

#include <string>
#include <type_traits>
#include <vector>

typedef enum
{
    TXT_VERT_TOP,
    TXT_VERT_CENTER,
    TXT_VERT_BOTTOM
} txt_vert_align_t;

typedef enum
{
    TXT_HORIZ_LEFT,
    TXT_HORIZ_CENTER,
    TXT_HORIZ_RIGHT
} txt_horiz_align_t;

typedef int (*TxtWidgetSelectableFunc)(void *widget);
typedef void (*TxtWidgetSizeCalc)(void *widget);
typedef void (*TxtWidgetDrawer)(void *widget);
typedef int (*TxtWidgetKeyPress)(void *widget, int key);
typedef void (*TxtWidgetDestroy)(void *widget);
typedef void (*TxtMousePressFunc)(void *widget, int x, int y, int b);
typedef void (*TxtWidgetLayoutFunc)(void *widget);
typedef void (*TxtWidgetFocusFunc)(void *widget, int focused);
typedef void (*TxtWidgetChangedFunc)(void *widget, void *cell);

// A callback connected to a signal: called with the widget and user_data.
typedef void (*TxtWidgetSignalFunc)(void *widget, void *user_data);

// The operations of one widget kind; its address also tells the kind.
// size_calc, drawer and destructor are required, the others may be null.
// The size operation sets w and h to the natural size; the drawer draws at
// the cursor within w x h cells; the key operation returns 1 when it used
// the key; the mouse operation gets the screen cell and the button code;
// layout places a container's children; the destructor frees what the
// record owns, but not the record; changed tells a container that it
// changed (cell null) or that a widget inside it changed, in its child cell
// (a table measures that cell's row again). Tables name their slots
// (designated initialisers): the optional ones default to null, and leaving
// out a required one is a compile error under -Werror.
typedef struct
{
    TxtWidgetSelectableFunc selectable = nullptr;
    TxtWidgetSizeCalc size_calc;
    TxtWidgetDrawer drawer;
    TxtWidgetKeyPress key_press = nullptr;
    TxtWidgetDestroy destructor;
    TxtMousePressFunc mouse_press = nullptr;
    TxtWidgetLayoutFunc layout = nullptr;
    TxtWidgetFocusFunc focus_change = nullptr;
    TxtWidgetChangedFunc changed = nullptr;
} txt_widget_class_t;

typedef struct
{
    std::string signal_name;
    TxtWidgetSignalFunc func;
    void *user_data; // not owned
} txt_callback_t;

// A widget's callbacks, in connection order. Shared between the widget and
// any emission in progress, so that a callback may destroy its widget.
typedef struct
{
    int refcount;
    std::vector<txt_callback_t> callbacks;
} txt_callback_table_t;

typedef struct txt_widget_s txt_widget_t;

struct txt_widget_s
{
    const txt_widget_class_t *widget_class;
    txt_callback_table_t *callback_table;
    int visible; // 1 from creation; a table skips hidden cells when selecting
    txt_horiz_align_t align;
    int focused;
    int x, y;             // top-left cell, set by the containing table's layout
    unsigned int w, h;    // natural size after size calculation, assigned after layout
    txt_widget_t *parent; // the containing table, or null
};

// A zeroed record of a widget kind, for its constructor (which calls
// TXT_InitWidget next); TXT_DestroyWidget frees it. Records hold only plain
// fields: what they own (texts, arrays) the kind's destructor frees.
template <typename T> T *TXT_AllocWidget(void)
{
    static_assert(std::is_trivially_destructible_v<T>, "widget records are plain structs");
    return new T{};
}

// Sets up the common part: the operation table, a new callback table, no
// parent, not focused, visible, left-aligned.
void TXT_InitWidget(void *widget, const txt_widget_class_t *widget_class);

// A new callback table with reference count 1 and no callbacks.
txt_callback_table_t *TXT_NewCallbackTable(void);

// Adds a reference to the table.
void TXT_RefCallbackTable(txt_callback_table_t *table);

// Drops a reference; the last one frees the table.
void TXT_UnrefCallbackTable(txt_callback_table_t *table);

// Appends a callback for the signal (the name is copied). The same function
// may be connected several times; nothing is ever disconnected.
void TXT_SignalConnect(void *widget, const char *signal_name, TxtWidgetSignalFunc func,
                       void *user_data);

// Calls, in connection order, every callback of the signal (names compared
// exactly). A callback may destroy the widget or connect more callbacks;
// those connected to this signal meanwhile are called in this emission too.
void TXT_EmitSignal(void *widget, const char *signal_name);

// The widget's text, value, visibility or content changed: the containers
// that hold it hear of it (tables measure its row again, see the changed
// slot), and the main loop draws the desktop at its next pass (a pass in
// which nothing changed neither measures nor draws).
void TXT_WidgetChanged(void *widget);

// Sets the widget's w and h to its natural size.
void TXT_CalcWidgetSize(void *widget);

// Draws the widget at its (x, y) and puts the caller's colours back.
void TXT_DrawWidget(void *widget);

// Calls the destructor, drops the callback table and frees the record.
void TXT_DestroyWidget(void *widget);

// The key operation's result, or 0 when the kind has none.
int TXT_WidgetKeyPress(void *widget, int key);

// Stores the focus flag and tells the widget, when it changes; a null
// widget is ignored.
void TXT_SetWidgetFocus(void *widget, int focused);

// Sets the alignment inside the table cell.
void TXT_SetWidgetAlign(void *widget, txt_horiz_align_t align);

// A mouse press at screen cell (x, y) with button code b, if the kind takes one.
void TXT_WidgetMousePress(void *widget, int x, int y, int b);

// Places the widget's children, if it is a container.
void TXT_LayoutWidget(void *widget);

// Ready-made selectable operations: always 1, always 0.
int TXT_AlwaysSelectable(void *widget);
int TXT_NeverSelectable(void *widget);

// The selectable operation's result, 0 when the kind has none.
int TXT_SelectableWidget(void *widget);

// 1 when haystack is needle or contains it (follows needle's parents up).
int TXT_ContainsWidget(void *haystack, void *needle);

// True when screen cell (x, y) lies in the widget's rectangle.
bool TXT_PointInWidget(void *widget, int x, int y);

// The window whose widgets may show the pointer's hover: the active window
// sets itself around its own drawing (TXT_DrawWindow), and null puts it
// back; outside that drawing no widget is hovered over.
void TXT_SetHoverWindow(void *window);

// 1 when the widget is in the window being drawn as the active one (see
// TXT_SetHoverWindow) and the pointer is over it.
int TXT_HoveringOverWidget(void *widget);

// The standard background: grey with the focus, else cyan under the
// pointer, else unchanged. Never blinking.
void TXT_SetWidgetBG(void *widget);

#endif
