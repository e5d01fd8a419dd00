#include "txt_window.h"

#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <vector>

#include "i_platform.h"
#include "txt_conditional.h"
#include "txt_fit.h"
#include "txt_gui.h"
#include "txt_io.h"
#include "txt_label.h"
#include "txt_screen.h"
#include "txt_separator.h"
#include "txt_window_stack.h"

namespace
{

// The message of a message box holds at most this many bytes.
constexpr size_t kMessageSize = 256;

// The widest line of a message box whose frame still fits on the screen:
// the frame and the margins take two columns on each side.
constexpr unsigned int kMessageWidth = TXT_SCREEN_W - 4;

// The first cell of an extent of size cells that starts at the anchor,
// is centred on it, or ends at it.
int AlignedStart(int anchor, unsigned int size, bool centred, bool ends_at_anchor)
{
    const int n = static_cast<int>(size);
    return centred ? anchor - n / 2 : ends_at_anchor ? anchor - n + 1 : anchor;
}

void CalcWindowPosition(txt_window_t *window)
{
    window->window_x =
        AlignedStart(window->x, window->window_w, window->horiz_align == TXT_HORIZ_CENTER,
                     window->horiz_align == TXT_HORIZ_RIGHT);
    window->window_y =
        AlignedStart(window->y, window->window_h, window->vert_align == TXT_VERT_CENTER,
                     window->vert_align == TXT_VERT_BOTTOM);
}

txt_widget_t *Action(txt_window_t *window, txt_horiz_align_t position)
{
    return window->actions[position];
}

unsigned int ActionWidth(txt_window_t *window, txt_horiz_align_t position)
{
    const txt_widget_t *action = Action(window, position);
    return action != nullptr ? action->w : 0;
}

// Sizes the actions; the size of the area they share along the bottom.
void CalcActionArea(txt_window_t *window, unsigned int *w, unsigned int *h)
{
    *w = *h = 0;
    for (txt_widget_t *action : window->actions)
    {
        if (action != nullptr)
        {
            TXT_CalcWidgetSize(action);
            *w += action->w;
            *h = std::max(*h, action->h);
        }
    }
}

void PlaceActions(txt_window_t *window, int y)
{
    const int left_w = static_cast<int>(ActionWidth(window, TXT_HORIZ_LEFT));
    const int centre_w = static_cast<int>(ActionWidth(window, TXT_HORIZ_CENTER));
    const int right_w = static_cast<int>(ActionWidth(window, TXT_HORIZ_RIGHT));
    const int window_w = static_cast<int>(window->window_w);
    const int x[3] = {
        window->window_x + 1,
        window->window_x + left_w + (window_w - left_w - right_w - centre_w) / 2,
        window->window_x + window_w - right_w - 1,
    };

    for (int i = 0; i < 3; ++i)
    {
        if (window->actions[i] != nullptr)
        {
            window->actions[i]->x = x[i];
            window->actions[i]->y = y;
        }
    }
}

// Takes the focus from the window and gives it back, so that a widget being
// edited finishes its edit before an action runs.
void FinishEdits(txt_window_t *window)
{
    const int focused = window->table.widget.focused;

    TXT_SetWidgetFocus(window, 0);
    TXT_SetWidgetFocus(window, focused);
}

void CloseWindowCallback(void *, void *window)
{
    TXT_CloseWindow(static_cast<txt_window_t *>(window));
}

void SelectCallback(void *, void *window)
{
    TXT_WidgetKeyPress(window, KEY_ENTER);
}

txt_window_action_t *NewCallbackAction(int key, const char *label, TxtWidgetSignalFunc func,
                                       txt_window_t *window)
{
    txt_window_action_t *action = TXT_NewWindowAction(key, label);

    TXT_SignalConnect(action, "pressed", func, window);
    return action;
}

// While it lives, the window's widgets show the pointer's hover when the
// window is the active one, and no others do.
class HoverScope
{
  public:
    explicit HoverScope(txt_window_t *window)
    {
        TXT_SetHoverWindow(TXT_GetActiveWindow() == window ? window : nullptr);
    }
    ~HoverScope() { TXT_SetHoverWindow(nullptr); }
    HoverScope(const HoverScope &) = delete;
    HoverScope &operator=(const HoverScope &) = delete;
};

bool MousePress(txt_window_t *window, int b)
{
    int x, y;

    TXT_LayoutWindow(window);
    TXT_GetMousePosition(&x, &y);
    if (window->mouse_listener != nullptr &&
        window->mouse_listener(window, x, y, b, window->mouse_listener_data))
    {
        return true;
    }
    if (TXT_PointInWidget(window, x, y))
    {
        TXT_WidgetMousePress(window, x, y, b);
        return true;
    }
    for (txt_widget_t *action : window->actions)
    {
        if (action != nullptr && TXT_PointInWidget(action, x, y))
        {
            FinishEdits(window);
            TXT_WidgetMousePress(action, x, y, b);
            return true;
        }
    }
    // the frame, or outside the window
    return false;
}

} // namespace

txt_window_t *TXT_NewWindow(const char *title)
{
    txt_window_t *window = TXT_AllocWidget<txt_window_t>();

    TXT_InitTable(&window->table, 1);
    window->title = TXT_StringDuplicate(title);
    window->x = TXT_SCREEN_W / 2;
    window->y = TXT_SCREEN_H / 2;
    window->horiz_align = TXT_HORIZ_CENTER;
    window->vert_align = TXT_VERT_CENTER;
    // lies on the top border or under the title bar; a separator added next
    // collapses into it and shows as a heading there
    TXT_AddWidget(window, TXT_NewSeparator(nullptr));
    TXT_AddDesktopWindow(window);
    TXT_SetWindowAction(window, TXT_HORIZ_LEFT, TXT_NewWindowEscapeAction(window));
    TXT_SetWindowAction(window, TXT_HORIZ_RIGHT, TXT_NewWindowSelectAction(window));
    return window;
}

void TXT_CloseWindow(txt_window_t *window)
{
    TXT_EmitSignal(window, "closed");
    TXT_RemoveDesktopWindow(window);
    free(window->title);
    window->title = nullptr;
    for (int i = 0; i < 3; ++i)
    {
        TXT_SetWindowAction(window, static_cast<txt_horiz_align_t>(i), nullptr);
    }
    TXT_DestroyWidget(window);
}

txt_window_action_t *TXT_NewWindowEscapeAction(txt_window_t *window)
{
    return NewCallbackAction(KEY_ESCAPE, "Close", CloseWindowCallback, window);
}

txt_window_action_t *TXT_NewWindowAbortAction(txt_window_t *window)
{
    return NewCallbackAction(KEY_ESCAPE, "Abort", CloseWindowCallback, window);
}

txt_window_action_t *TXT_NewWindowSelectAction(txt_window_t *window)
{
    return NewCallbackAction(KEY_ENTER, "Select", SelectCallback, window);
}

void TXT_SetWindowAction(txt_window_t *window, txt_horiz_align_t position,
                         txt_window_action_t *action)
{
    txt_widget_t *old = window->actions[position];
    txt_widget_t *replacement = action != nullptr ? &action->widget : nullptr;

    // putting an action back in its own place must not destroy it
    if (old == replacement)
    {
        return;
    }
    if (old != nullptr)
    {
        TXT_DestroyWidget(old);
    }
    window->actions[position] = replacement;
    if (replacement != nullptr)
    {
        replacement->parent = &window->table.widget;
    }
    TXT_WidgetChanged(window);
}

void TXT_SetWindowPosition(txt_window_t *window, txt_horiz_align_t horiz_align,
                           txt_vert_align_t vert_align, int x, int y)
{
    window->horiz_align = horiz_align;
    window->vert_align = vert_align;
    window->x = x;
    window->y = y;
    TXT_WidgetChanged(window);
}

void TXT_SetKeyListener(txt_window_t *window, TxtWindowKeyPress key_listener, void *user_data)
{
    window->key_listener = key_listener;
    window->key_listener_data = user_data;
}

void TXT_SetMouseListener(txt_window_t *window, TxtWindowMousePress mouse_listener, void *user_data)
{
    window->mouse_listener = mouse_listener;
    window->mouse_listener_data = user_data;
}

void TXT_SetWindowHelpURL(txt_window_t *window, const char *help_url)
{
    window->help_url = help_url;
    TXT_WidgetChanged(window);
}

void TXT_OpenURL(const char *url)
{
    if (!TXT_CanOpenWithDesktop())
    {
        TXT_MessageBox("Help",
                       "There is no display to show the help page on.\n"
                       "Its address is:\n\n%s",
                       url);
    }
    else if (!I_OpenWithDesktop(url))
    {
        // the user can still open it by hand
        TXT_MessageBox("Help",
                       "No program could be started to open the help page.\n"
                       "Its address is:\n\n%s",
                       url);
    }
}

void TXT_OpenWindowHelpURL(txt_window_t *window)
{
    if (window->help_url != nullptr)
    {
        TXT_OpenURL(window->help_url);
    }
}

void TXT_LayoutWindow(txt_window_t *window)
{
    txt_widget_t *content = &window->table.widget;
    const int title_rows = window->title != nullptr ? 2 : 0;
    unsigned int actions_w, actions_h;

    TXT_CheckConditionals();
    TXT_CalcWidgetSize(content);
    CalcActionArea(window, &actions_w, &actions_h);

    const unsigned int inner_w = std::max(content->w + 2, actions_w);
    window->window_w = inner_w + 2;
    // the content's first row lies on the top border (or the title's line)
    window->window_h = content->h + 1 + title_rows + (actions_h != 0 ? actions_h + 1 : 0);
    CalcWindowPosition(window);

    content->w = inner_w - 2;
    content->x = window->window_x + 2;
    content->y = window->window_y + title_rows;
    PlaceActions(window, window->window_y + static_cast<int>(window->window_h) - 1 -
                             static_cast<int>(actions_h));
    TXT_LayoutWidget(content);
}

void TXT_DrawWindow(txt_window_t *window)
{
    const txt_widget_t *content = &window->table.widget;

    TXT_LayoutWindow(window);
    const HoverScope hover(window);
    TXT_BGColor(content->focused ? TXT_COLOR_BLUE : TXT_COLOR_BLACK, 0);
    TXT_FGColor(TXT_COLOR_BRIGHT_WHITE);
    TXT_DrawWindowFrame(window->title, window->window_x, window->window_y,
                        static_cast<int>(window->window_w), static_cast<int>(window->window_h));
    TXT_DrawWidget(window);

    // the action area, when there is one, lies between the content and the
    // bottom border
    const int below_content = content->y + static_cast<int>(content->h);
    if (below_content < window->window_y + static_cast<int>(window->window_h) - 1)
    {
        TXT_DrawSeparator(window->window_x, below_content, static_cast<int>(window->window_w));
        for (txt_widget_t *action : window->actions)
        {
            if (action != nullptr)
            {
                TXT_DrawWidget(action);
            }
        }
    }
}

namespace
{

// The tables from the window down to its selected widget, outermost first.
// A scroll pane ends the chain: it pages its own table.
std::vector<txt_table_t *> SelectedTables(txt_window_t *window)
{
    std::vector<txt_table_t *> tables{&window->table};

    for (;;)
    {
        const txt_table_t *table = tables.back();
        const int i = table->selected_y * table->columns + table->selected_x;
        if (i < 0 || i >= table->num_widgets || table->widgets[i] == nullptr ||
            table->widgets[i]->widget_class != &txt_table_class)
        {
            return tables;
        }
        tables.push_back(reinterpret_cast<txt_table_t *>(table->widgets[i]));
    }
}

// Page Up and Page Down that nothing else used move the selection by a
// screen's height, in the innermost table of the selection that can move.
bool PageSelection(txt_window_t *window, int key)
{
    if (key != KEY_PGUP && key != KEY_PGDN)
    {
        return false;
    }
    const int distance = key == KEY_PGUP ? -(TXT_SCREEN_H - 1) : TXT_SCREEN_H - 1;
    const std::vector<txt_table_t *> tables = SelectedTables(window);

    for (auto table = tables.rbegin(); table != tables.rend(); ++table)
    {
        if (TXT_PageTable(*table, 0, distance))
        {
            return true;
        }
    }
    return false;
}

// Tab past the last selectable widget goes round to the first, and
// Shift+Tab past the first to the last.
bool WrapTab(txt_window_t *window, int key)
{
    if (key != KEY_TAB)
    {
        return false;
    }
    return TXT_SelectEdgeWidget(&window->table, TXT_GetModifierState(TXT_MOD_SHIFT) ? -1 : 1);
}

// Enter closes a message box as its Escape action does.
int CloseOnEnter(txt_window_t *window, int key, void *)
{
    if (key != KEY_ENTER)
    {
        return 0;
    }
    TXT_CloseWindow(window);
    return 1;
}

} // namespace

int TXT_WindowKeyPress(txt_window_t *window, int key)
{
    // A key travels: the window's key listener, then the selected widget,
    // then the table's own navigation (Tab, going round at the ends, arrows,
    // Home, End), then the actions (left, centre, right), then paging by
    // Page Up and Page Down; a key nobody used goes to the desktop. Mouse buttons skip the key
    // listener and go by the pointer.
    if (TXT_KEY_TO_MOUSE_BUTTON(key) >= 0)
    {
        return MousePress(window, key);
    }
    if (window->key_listener != nullptr &&
        window->key_listener(window, key, window->key_listener_data))
    {
        return 1;
    }
    if (TXT_WidgetKeyPress(window, key) || WrapTab(window, key))
    {
        return 1;
    }
    for (txt_widget_t *action : window->actions)
    {
        // every action of a window is a window action
        if (action != nullptr &&
            TXT_WindowActionMatches(reinterpret_cast<txt_window_action_t *>(action), key))
        {
            FinishEdits(window);
            return TXT_WidgetKeyPress(action, key);
        }
    }
    return PageSelection(window, key);
}

txt_window_t *TXT_MessageBox(const char *title, const char *format, ...)
{
    char message[kMessageSize];
    va_list args;

    va_start(args, format);
    M_vsnprintf(message, sizeof(message), format, args);
    va_end(args);

    txt_window_t *window = TXT_NewWindow(title);
    TXT_AddWidget(window, TXT_NewLabel(TXT_WrapText(message, kMessageWidth).c_str()));
    TXT_SetWindowAction(window, TXT_HORIZ_LEFT, nullptr);
    TXT_SetWindowAction(window, TXT_HORIZ_CENTER, TXT_NewWindowEscapeAction(window));
    TXT_SetWindowAction(window, TXT_HORIZ_RIGHT, nullptr);
    TXT_SetKeyListener(window, CloseOnEnter, nullptr);
    return window;
}
