#include "txt_scrollpane.h"

#include <algorithm>

#include "txt_gui.h"
#include "txt_main.h"
#include "txt_table.h"

namespace
{

// Columns or rows one turn of the wheel scrolls.
constexpr int kWheelStep = 3;

struct Scrollbars
{
    bool horiz, vert;
};

txt_scrollpane_t *AsScrollPane(void *scrollpane)
{
    return static_cast<txt_scrollpane_t *>(scrollpane);
}

} // namespace

txt_scrollpane_t *TXT_NewScrollPane(int w, int h, void *child)
{
    txt_scrollpane_t *scrollpane = TXT_AllocWidget<txt_scrollpane_t>();

    TXT_InitWidget(scrollpane, &txt_scrollpane_class);
    scrollpane->w = std::max(w, 0);
    scrollpane->h = std::max(h, 0);
    scrollpane->x = scrollpane->y = 0;
    scrollpane->expand_w = w <= 0;
    scrollpane->expand_h = h <= 0;
    scrollpane->child = static_cast<txt_widget_t *>(child);
    if (scrollpane->child != nullptr)
    {
        scrollpane->child->parent = &scrollpane->widget;
    }
    return scrollpane;
}

namespace
{

// The child's size as of its last size calculation.
int FullWidth(const txt_scrollpane_t *scrollpane)
{
    return scrollpane->child != nullptr ? static_cast<int>(scrollpane->child->w) : 0;
}

int FullHeight(const txt_scrollpane_t *scrollpane)
{
    return scrollpane->child != nullptr ? static_cast<int>(scrollpane->child->h) : 0;
}

Scrollbars NeedsScrollbars(const txt_scrollpane_t *scrollpane)
{
    return {FullWidth(scrollpane) > scrollpane->w, FullHeight(scrollpane) > scrollpane->h};
}

bool ChildIsTable(const txt_scrollpane_t *scrollpane)
{
    return scrollpane->child != nullptr && scrollpane->child->widget_class == &txt_table_class;
}

// Keys, clicks and the selection move the offsets freely; this brings them
// back into range before anything is shown.
void SanityCheckScrollbars(txt_scrollpane_t *scrollpane)
{
    const Scrollbars bars = NeedsScrollbars(scrollpane);

    if (!bars.horiz)
    {
        scrollpane->x = 0;
    }
    if (!bars.vert)
    {
        scrollpane->y = 0;
    }
    scrollpane->x =
        std::clamp(scrollpane->x, 0, std::max(FullWidth(scrollpane) - scrollpane->w, 0));
    scrollpane->y =
        std::clamp(scrollpane->y, 0, std::max(FullHeight(scrollpane) - scrollpane->h, 0));
}

// Scrolls the child's innermost selected widget into view: its first row to
// the top when it lies at or above it, its last row to the bottom when it
// lies below; the same with columns. Measured from the child's own origin,
// so that several keys between two layouts each count once. A selection
// resting on something that cannot be selected (a table of labels) does not
// hold the view.
void ShowSelectedWidget(txt_scrollpane_t *scrollpane)
{
    // the table places only the rows in view and the selected one: a
    // selection just moved out of view has its place after this
    TXT_LayoutWidget(scrollpane->child);
    txt_widget_t *selected = TXT_GetSelectedWidget(scrollpane->child);

    if (selected == nullptr || !TXT_SelectableWidget(selected))
    {
        return;
    }
    const int top = selected->y - scrollpane->child->y;
    const int bottom = top + static_cast<int>(selected->h);
    const int left = selected->x - scrollpane->child->x;
    const int right = left + static_cast<int>(selected->w);

    if (top <= scrollpane->y)
    {
        scrollpane->y = top;
    }
    else if (bottom > scrollpane->y + scrollpane->h)
    {
        scrollpane->y = bottom - scrollpane->h;
    }
    if (left <= scrollpane->x)
    {
        scrollpane->x = left;
    }
    else if (right > scrollpane->x + scrollpane->w)
    {
        scrollpane->x = right - scrollpane->w;
    }
}

// Page Up and Page Down move the selection by a viewport less one row;
// true when it moved.
bool PageSelectedWidget(txt_scrollpane_t *scrollpane, int key)
{
    const int page = scrollpane->h - 1;

    switch (key)
    {
    case KEY_PGUP:
        return TXT_PageTable(scrollpane->child, 0, -page);
    case KEY_PGDN:
        return TXT_PageTable(scrollpane->child, 0, page);
    default:
        return false;
    }
}

// Scrolls by a key that the child did not use; 1 when the view moved.
int InterpretScrollKey(txt_scrollpane_t *scrollpane, int key)
{
    const int max_x = FullWidth(scrollpane) - scrollpane->w;
    const int max_y = FullHeight(scrollpane) - scrollpane->h;
    int &x = scrollpane->x, &y = scrollpane->y;
    const int before_x = x, before_y = y;

    switch (key)
    {
    case KEY_LEFTARROW:
        x = x > 0 ? x - 1 : x;
        break;
    case KEY_UPARROW:
        y = y > 0 ? y - 1 : y;
        break;
    case KEY_RIGHTARROW:
        x = x < max_x ? x + 1 : x;
        break;
    case KEY_DOWNARROW:
        y = y < max_y ? y + 1 : y;
        break;
    case KEY_PGUP:
        y = y > 0 ? std::max(y - scrollpane->h, 0) : y;
        break;
    case KEY_PGDN:
        y = y < max_y ? std::min(y + scrollpane->h, max_y) : y;
        break;
    default:
        break;
    }
    return x != before_x || y != before_y;
}

bool IsNavigationKey(int key)
{
    switch (key)
    {
    case KEY_TAB:
    case KEY_LEFTARROW:
    case KEY_UPARROW:
    case KEY_RIGHTARROW:
    case KEY_DOWNARROW:
    case KEY_PGUP:
    case KEY_PGDN:
    case KEY_HOME:
    case KEY_END:
        return true;
    default:
        return false;
    }
}

// The offset after a press at pos along a bar of length cells: the arrows
// step by one, and a track cell gives the offset at which the thumb is drawn
// there (k * range / (length - 3) rounded up). On a track of one cell the
// thumb never moves, and neither does a press there.
int ScrollbarPress(int pos, int length, int offset, int range)
{
    const int track_steps = length - 3;

    if (pos == 0)
    {
        return offset - 1;
    }
    if (pos == length - 1)
    {
        return offset + 1;
    }
    if (track_steps <= 0)
    {
        return offset;
    }
    return static_cast<int>((static_cast<long long>(pos - 1) * range + track_steps - 1) /
                            track_steps);
}

int TXT_ScrollPaneSelectable(void *uncast_scrollpane)
{
    txt_scrollpane_t *scrollpane = AsScrollPane(uncast_scrollpane);
    const Scrollbars bars = NeedsScrollbars(scrollpane);

    // with a bar the pane can be reached and scrolled, even with nothing in it
    // to select
    if (bars.horiz || bars.vert)
    {
        return 1;
    }
    return scrollpane->child != nullptr && TXT_SelectableWidget(scrollpane->child);
}

void TXT_ScrollPaneSizeCalc(void *uncast_scrollpane)
{
    txt_scrollpane_t *scrollpane = AsScrollPane(uncast_scrollpane);
    txt_widget_t *child = scrollpane->child;

    if (child != nullptr)
    {
        TXT_CalcWidgetSize(child);
    }
    if (scrollpane->expand_w)
    {
        scrollpane->w = FullWidth(scrollpane);
    }
    if (scrollpane->expand_h)
    {
        scrollpane->h = FullHeight(scrollpane);
    }
    const Scrollbars bars = NeedsScrollbars(scrollpane);
    scrollpane->widget.w = static_cast<unsigned int>(scrollpane->w) + (bars.vert ? 1 : 0);
    scrollpane->widget.h = static_cast<unsigned int>(scrollpane->h) + (bars.horiz ? 1 : 0);

    // a smaller child fills the viewport
    if (child != nullptr)
    {
        child->w = std::max(child->w, static_cast<unsigned int>(scrollpane->w));
        child->h = std::max(child->h, static_cast<unsigned int>(scrollpane->h));
    }
}

void TXT_ScrollPaneLayout(void *uncast_scrollpane)
{
    txt_scrollpane_t *scrollpane = AsScrollPane(uncast_scrollpane);

    SanityCheckScrollbars(scrollpane);
    if (scrollpane->child != nullptr)
    {
        scrollpane->child->x = scrollpane->widget.x - scrollpane->x;
        scrollpane->child->y = scrollpane->widget.y - scrollpane->y;
        // a long table lays out only the rows in view
        if (ChildIsTable(scrollpane))
        {
            TXT_SetTableViewport(scrollpane->child, scrollpane->widget.y,
                                 scrollpane->widget.y + scrollpane->h);
        }
        TXT_LayoutWidget(scrollpane->child);
    }
}

void TXT_ScrollPaneDrawer(void *uncast_scrollpane)
{
    txt_scrollpane_t *scrollpane = AsScrollPane(uncast_scrollpane);
    const Scrollbars bars = NeedsScrollbars(scrollpane);
    const int x1 = scrollpane->widget.x, y1 = scrollpane->widget.y;

    if (bars.horiz)
    {
        TXT_DrawHorizScrollbar(x1, y1 + scrollpane->h, scrollpane->w, scrollpane->x,
                               FullWidth(scrollpane) - scrollpane->w);
    }
    if (bars.vert)
    {
        TXT_DrawVertScrollbar(x1 + scrollpane->w, y1, scrollpane->h, scrollpane->y,
                              FullHeight(scrollpane) - scrollpane->h);
    }
    TXT_PushClipArea(x1, x1 + scrollpane->w, y1, y1 + scrollpane->h);
    if (scrollpane->child != nullptr)
    {
        TXT_DrawWidget(scrollpane->child);
    }
    TXT_PopClipArea();
}

// The child has the key first; navigation keys then page the selection and
// keep it in view; a key nobody used scrolls, so that rows without anything
// to select at either end of a list can be seen too.
int TXT_ScrollPaneKeyPress(void *uncast_scrollpane, int key)
{
    txt_scrollpane_t *scrollpane = AsScrollPane(uncast_scrollpane);

    if (scrollpane->child == nullptr)
    {
        return 0;
    }
    int result = TXT_WidgetKeyPress(scrollpane->child, key);
    if (IsNavigationKey(key) && ChildIsTable(scrollpane))
    {
        if (PageSelectedWidget(scrollpane, key))
        {
            result = 1;
        }
        ShowSelectedWidget(scrollpane);
    }
    return result != 0 ? 1 : InterpretScrollKey(scrollpane, key);
}

// Presses on the bars act for any button; the wheel scrolls the vertical
// bar, or else the horizontal one. Only presses on the viewport reach the
// child: its widgets scrolled out of view lie under the rest of the pane.
void TXT_ScrollPaneMousePress(void *uncast_scrollpane, int x, int y, int b)
{
    txt_scrollpane_t *scrollpane = AsScrollPane(uncast_scrollpane);
    const Scrollbars bars = NeedsScrollbars(scrollpane);
    const int rx = x - scrollpane->widget.x, ry = y - scrollpane->widget.y;

    if (b == TXT_MOUSE_SCROLLUP || b == TXT_MOUSE_SCROLLDOWN)
    {
        const int step = b == TXT_MOUSE_SCROLLUP ? -kWheelStep : kWheelStep;
        if (bars.vert)
        {
            scrollpane->y += step;
        }
        else if (bars.horiz)
        {
            scrollpane->x += step;
        }
    }
    else if (bars.horiz && ry == scrollpane->h)
    {
        scrollpane->x =
            ScrollbarPress(rx, scrollpane->w, scrollpane->x, FullWidth(scrollpane) - scrollpane->w);
    }
    else if (bars.vert && rx == scrollpane->w)
    {
        scrollpane->y = ScrollbarPress(ry, scrollpane->h, scrollpane->y,
                                       FullHeight(scrollpane) - scrollpane->h);
    }
    else if (scrollpane->child != nullptr && rx >= 0 && rx < scrollpane->w && ry >= 0 &&
             ry < scrollpane->h)
    {
        TXT_WidgetMousePress(scrollpane->child, x, y, b);
    }
}

void TXT_ScrollPaneFocused(void *scrollpane, int focused)
{
    TXT_SetWidgetFocus(AsScrollPane(scrollpane)->child, focused);
}

void TXT_ScrollPaneDestructor(void *scrollpane)
{
    if (AsScrollPane(scrollpane)->child != nullptr)
    {
        TXT_DestroyWidget(AsScrollPane(scrollpane)->child);
    }
}

} // namespace

const txt_widget_class_t txt_scrollpane_class = {
    .selectable = TXT_ScrollPaneSelectable,
    .size_calc = TXT_ScrollPaneSizeCalc,
    .drawer = TXT_ScrollPaneDrawer,
    .key_press = TXT_ScrollPaneKeyPress,
    .destructor = TXT_ScrollPaneDestructor,
    .mouse_press = TXT_ScrollPaneMousePress,
    .layout = TXT_ScrollPaneLayout,
    .focus_change = TXT_ScrollPaneFocused,
};
