/*
 * Carries out the operations common to all widgets, mostly by calling through the function table
 * that each record points to. Signals run callbacks from a counted table that the widget shares
 * with running emissions. Changes climb the parent links so that containers hear of them, then
 * mark the desktop as changed. Hovering depends on one shared window pointer, set only while that
 * window draws. TXT_InitWidget has to come first, since signals and class operations follow the
 * record's pointers without a null check.
 */
#include "txt_widget.h"

#include <new>

#include "txt_io.h"
#include "txt_redraw.h"

namespace
{

// The active window while it draws, else null: hover shows in it only.
void *hover_window = nullptr;

txt_widget_t *AsWidget(void *widget)
{
    return static_cast<txt_widget_t *>(widget);
}

const txt_widget_class_t &ClassOf(void *widget)
{
    return *AsWidget(widget)->widget_class;
}

} // namespace

void TXT_InitWidget(void *uncast_widget, const txt_widget_class_t *widget_class)
{
    txt_widget_t *widget = AsWidget(uncast_widget);

    widget->widget_class = widget_class;
    widget->callback_table = TXT_NewCallbackTable();
    widget->parent = nullptr;
    widget->focused = 0;
    widget->visible = 1;
    widget->align = TXT_HORIZ_LEFT;
}

txt_callback_table_t *TXT_NewCallbackTable(void)
{
    // The count of 1 is the widget's own reference, which TXT_DestroyWidget drops.
    return new txt_callback_table_t{1, {}};
}

void TXT_RefCallbackTable(txt_callback_table_t *table)
{
    ++table->refcount;
}

void TXT_UnrefCallbackTable(txt_callback_table_t *table)
{
    if (--table->refcount == 0)
    {
        delete table;
    }
}

void TXT_SignalConnect(void *widget, const char *signal_name, TxtWidgetSignalFunc func,
                       void *user_data)
{
    AsWidget(widget)->callback_table->callbacks.push_back({signal_name, func, user_data});
}

void TXT_EmitSignal(void *widget, const char *signal_name)
{
    // held by the emission too, so that a callback may destroy the widget
    txt_callback_table_t *table = AsWidget(widget)->callback_table;
    // If a callback destroys the widget, the count goes from 1 to 2 here, back to 1 in
    // TXT_DestroyWidget, and to 0 at the end of the loop, where the table is freed.
    TXT_RefCallbackTable(table);

    // by index and with the size read afresh: callbacks may connect more
    for (size_t i = 0; i < table->callbacks.size(); ++i)
    {
        // A copy stays valid when the callback connects another one and the vector reallocates.
        // From the first call on, the loop reads only the table, not the widget record, which may
        // be gone.
        const txt_callback_t callback = table->callbacks[i];
        if (callback.signal_name == signal_name)
        {
            callback.func(widget, callback.user_data);
        }
    }
    TXT_UnrefCallbackTable(table);
}

void TXT_WidgetChanged(void *widget)
{
    // each container above learns which of its cells holds the change
    txt_widget_t *cell = nullptr;
    // The step stores w in cell before moving up. For a label in an inner table within an outer
    // one, the calls are (label, null), (inner, label) and (outer, inner).
    for (txt_widget_t *w = AsWidget(widget); w != nullptr; cell = w, w = w->parent)
    {
        if (w->widget_class->changed != nullptr)
        {
            w->widget_class->changed(w, cell);
        }
    }
    TXT_MarkDesktopChanged();
}

void TXT_CalcWidgetSize(void *widget)
{
    ClassOf(widget).size_calc(widget);
}

void TXT_DrawWidget(void *uncast_widget)
{
    txt_widget_t *widget = AsWidget(uncast_widget);
    txt_saved_colors_t colors;

    // The drawer may leave other colours set; saving them here keeps them from reaching the next
    // widget. The cursor is not put back.
    TXT_SaveColors(&colors);
    TXT_GotoXY(widget->x, widget->y);
    widget->widget_class->drawer(widget);
    TXT_RestoreColors(&colors);
}

void TXT_DestroyWidget(void *uncast_widget)
{
    txt_widget_t *widget = AsWidget(uncast_widget);

    // the callbacks stay until the destructor is done: it may still emit
    widget->widget_class->destructor(widget);
    // Drops only the widget's reference; an emission still running keeps the table alive until it
    // finishes.
    TXT_UnrefCallbackTable(widget->callback_table);
    // records are plain and were allocated by TXT_AllocWidget
    ::operator delete(uncast_widget);
}

int TXT_WidgetKeyPress(void *widget, int key)
{
    const TxtWidgetKeyPress key_press = ClassOf(widget).key_press;
    return key_press != nullptr ? key_press(widget, key) : 0;
}

void TXT_SetWidgetFocus(void *uncast_widget, int focused)
{
    txt_widget_t *widget = AsWidget(uncast_widget);

    // Stopping when nothing changes spares a redraw and keeps focus_change from being told the
    // same state twice.
    if (widget == nullptr || widget->focused == focused)
    {
        return;
    }
    // Stored before focus_change runs, so that the operation finds the new state in the record,
    // and a nested request for the same focus returns at once.
    widget->focused = focused;
    TXT_MarkDesktopChanged();
    if (widget->widget_class->focus_change != nullptr)
    {
        widget->widget_class->focus_change(widget, focused);
    }
}

void TXT_SetWidgetAlign(void *widget, txt_horiz_align_t align)
{
    AsWidget(widget)->align = align;
    TXT_WidgetChanged(widget);
}

void TXT_WidgetMousePress(void *widget, int x, int y, int b)
{
    const TxtMousePressFunc mouse_press = ClassOf(widget).mouse_press;
    if (mouse_press != nullptr)
    {
        mouse_press(widget, x, y, b);
    }
}

void TXT_LayoutWidget(void *widget)
{
    const TxtWidgetLayoutFunc layout = ClassOf(widget).layout;
    if (layout != nullptr)
    {
        layout(widget);
    }
}

int TXT_AlwaysSelectable(void *)
{
    return 1;
}

int TXT_NeverSelectable(void *)
{
    return 0;
}

int TXT_SelectableWidget(void *widget)
{
    const TxtWidgetSelectableFunc selectable = ClassOf(widget).selectable;
    return selectable != nullptr ? selectable(widget) : 0;
}

int TXT_ContainsWidget(void *haystack, void *needle)
{
    // The walk starts at needle itself, so a widget contains itself; a null needle gives 0.
    for (txt_widget_t *w = AsWidget(needle); w != nullptr; w = w->parent)
    {
        if (w == haystack)
        {
            return 1;
        }
    }
    return 0;
}

bool TXT_PointInWidget(void *uncast_widget, int x, int y)
{
    const txt_widget_t *widget = AsWidget(uncast_widget);
    // widened: w and h are unsigned
    const long long dx = static_cast<long long>(x) - widget->x;
    const long long dy = static_cast<long long>(y) - widget->y;

    // The right and bottom edges are exclusive: with x = 10 and w = 5, columns 10 to 14 are inside
    // and 15 is not. A width or height of 0 contains no cell.
    return dx >= 0 && dx < widget->w && dy >= 0 && dy < widget->h;
}

void TXT_SetHoverWindow(void *window)
{
    // Only the address is kept, so it has to be cleared before the window is freed; HoverScope in
    // TXT_DrawWindow does so when the drawing ends.
    hover_window = window;
}

int TXT_HoveringOverWidget(void *widget)
{
    int x, y;

    // Testing the window first keeps a widget in an inactive window from lighting up when the
    // pointer is over its cells.
    if (hover_window == nullptr || !TXT_ContainsWidget(hover_window, widget))
    {
        return 0;
    }
    TXT_GetMousePosition(&x, &y);
    return TXT_PointInWidget(widget, x, y);
}

void TXT_SetWidgetBG(void *uncast_widget)
{
    txt_widget_t *widget = AsWidget(uncast_widget);

    // Focus is tested first, so a focused widget stays grey under the pointer. A drawer need not
    // undo the colour, as TXT_DrawWidget restores it.
    if (widget->focused)
    {
        TXT_BGColor(TXT_COLOR_GREY, 0);
    }
    else if (TXT_HoveringOverWidget(widget))
    {
        TXT_BGColor(TXT_COLOR_CYAN, 0);
    }
}
