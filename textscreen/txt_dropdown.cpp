#include "txt_dropdown.h"

#include <algorithm>

#include "txt_button.h"
#include "txt_gui.h"
#include "txt_main.h"
#include "txt_utf8.h"

namespace
{

// The lowest row a popup's bottom frame line may take: the row above the
// desktop's bottom line.
constexpr int kLowestFrameRow = TXT_SCREEN_H - 2;

txt_dropdown_list_t *AsDropdownList(void *list)
{
    return static_cast<txt_dropdown_list_t *>(list);
}

bool ValidSelection(const txt_dropdown_list_t *list)
{
    return *list->variable >= 0 && *list->variable < list->num_values;
}

} // namespace

txt_dropdown_list_t *TXT_NewDropdownList(int *variable, const char *const *values, int num_values)
{
    txt_dropdown_list_t *list = TXT_AllocWidget<txt_dropdown_list_t>();

    TXT_InitWidget(list, &txt_dropdown_list_class);
    list->variable = variable;
    list->values = values;
    list->num_values = num_values;
    return list;
}

namespace
{

// The row of the popup's top frame line: the chosen entry (or, with none,
// the middle one) over the list, but below the desktop's title line and,
// as far as it goes, above its bottom line. A popup of more entries than
// the screen has rows starts above the screen and is clipped.
int SelectorWindowY(const txt_dropdown_list_t *list)
{
    const int n = list->num_values;
    const int top = list->widget.y - 1 - (ValidSelection(list) ? *list->variable : n / 2);

    if (top <= 0)
    {
        return 1;
    }
    return top + n + 1 > kLowestFrameRow ? kLowestFrameRow - 1 - n : top;
}

void FreeCallbackData(void *, void *user_data)
{
    delete static_cast<callback_data_t *>(user_data);
}

void ItemSelected(void *, void *user_data)
{
    const callback_data_t data = *static_cast<callback_data_t *>(user_data);

    // closed first (which frees the records): a "changed" callback may
    // close windows of its own
    TXT_CloseWindow(data.window);
    *data.list->variable = data.item;
    TXT_EmitSignal(data.list, "changed");
}

int SelectorWindowListener(txt_window_t *window, int key, void *)
{
    if (key == KEY_ESCAPE)
    {
        TXT_CloseWindow(window);
        return 1;
    }
    return 0;
}

// A press outside the entries closes the popup; the column right of them
// and the row below them still count as inside, where the wheel moves the
// selection as Up and Down do.
int SelectorMouseListener(txt_window_t *window, int x, int y, int b, void *)
{
    const txt_widget_t *content = &window->table.widget;

    if (x >= content->x && x <= content->x + static_cast<int>(content->w) && y >= content->y &&
        y <= content->y + static_cast<int>(content->h))
    {
        if (b != TXT_MOUSE_SCROLLUP && b != TXT_MOUSE_SCROLLDOWN)
        {
            return 0;
        }
        TXT_WidgetKeyPress(window, b == TXT_MOUSE_SCROLLUP ? KEY_UPARROW : KEY_DOWNARROW);
        return 1;
    }
    TXT_CloseWindow(window);
    return 1;
}

void OpenSelectorWindow(txt_dropdown_list_t *list)
{
    txt_window_t *window = TXT_NewWindow(nullptr);

    for (txt_horiz_align_t position : {TXT_HORIZ_LEFT, TXT_HORIZ_CENTER, TXT_HORIZ_RIGHT})
    {
        TXT_SetWindowAction(window, position, nullptr);
    }
    // the frame and the margin put the entries in the list's column
    TXT_SetWindowPosition(window, TXT_HORIZ_LEFT, TXT_VERT_TOP, list->widget.x - 2,
                          SelectorWindowY(list));
    for (int i = 0; i < list->num_values; ++i)
    {
        txt_button_t *button = TXT_NewButton(list->values[i]);
        auto *data = new callback_data_t{window, list, i};

        TXT_AddWidget(window, button);
        TXT_SignalConnect(button, "pressed", ItemSelected, data);
        TXT_SignalConnect(window, "closed", FreeCallbackData, data);
        if (i == *list->variable)
        {
            TXT_SelectWidget(window, button);
        }
    }
    TXT_SetKeyListener(window, SelectorWindowListener, nullptr);
    TXT_SetMouseListener(window, SelectorMouseListener, nullptr);
}

void TXT_DropdownListSizeCalc(void *uncast_list)
{
    txt_dropdown_list_t *list = AsDropdownList(uncast_list);
    unsigned int w = 0;

    for (int i = 0; i < list->num_values; ++i)
    {
        w = std::max(w, TXT_UTF8_Strlen(list->values[i]));
    }
    list->widget.w = w;
    list->widget.h = 1;
}

void TXT_DropdownListDrawer(void *uncast_list)
{
    txt_dropdown_list_t *list = AsDropdownList(uncast_list);

    TXT_SetWidgetBG(list);
    TXT_DrawPaddedString(ValidSelection(list) ? list->values[*list->variable] : "???",
                         static_cast<int>(list->widget.w));
}

int TXT_DropdownListKeyPress(void *list, int key)
{
    if (key == KEY_ENTER)
    {
        OpenSelectorWindow(AsDropdownList(list));
        return 1;
    }
    return 0;
}

void TXT_DropdownListMousePress(void *list, int, int, int b)
{
    if (b == TXT_MOUSE_LEFT)
    {
        TXT_DropdownListKeyPress(list, KEY_ENTER);
    }
}

void TXT_DropdownListDestructor(void *) {}

} // namespace

const txt_widget_class_t txt_dropdown_list_class = {
    .selectable = TXT_AlwaysSelectable,
    .size_calc = TXT_DropdownListSizeCalc,
    .drawer = TXT_DropdownListDrawer,
    .key_press = TXT_DropdownListKeyPress,
    .destructor = TXT_DropdownListDestructor,
    .mouse_press = TXT_DropdownListMousePress,
};
