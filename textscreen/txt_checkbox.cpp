/*
 * Implements a check box over an int that belongs to the caller. Both constructors share
 * NewCheckBox and differ only in the inverted flag, which affects drawing and not the stored
 * value. The drawer reads the variable afresh each time, so a change made elsewhere shows at the
 * next draw.
 */
#include "txt_checkbox.h"

#include <cstdlib>

#include "txt_gui.h"
#include "txt_io.h"
#include "txt_main.h"
#include "txt_utf8.h"

namespace
{

constexpr const char *kBullet = "\x07"; // code page 437

txt_checkbox_t *AsCheckBox(void *checkbox)
{
    return static_cast<txt_checkbox_t *>(checkbox);
}

txt_checkbox_t *NewCheckBox(const char *label, int *variable, int inverted)
{
    txt_checkbox_t *checkbox = TXT_AllocWidget<txt_checkbox_t>();

    TXT_InitWidget(checkbox, &txt_checkbox_class);
    checkbox->label = TXT_StringDuplicate(label);
    // Only the pointer is kept, so the variable must outlive the check box.
    checkbox->variable = variable;
    checkbox->inverted = inverted;
    return checkbox;
}

} // namespace

txt_checkbox_t *TXT_NewCheckBox(const char *label, int *variable)
{
    return NewCheckBox(label, variable, 0);
}

txt_checkbox_t *TXT_NewInvertedCheckBox(const char *label, int *variable)
{
    return NewCheckBox(label, variable, 1);
}

void TXT_DrawMarkedCaption(void *widget, int marked, const char *caption, int width)
{
    txt_saved_colors_t colors;

    // the box keeps the window's background; only the caption is highlighted
    TXT_SaveColors(&colors);
    TXT_FGColor(TXT_COLOR_BRIGHT_CYAN);
    TXT_DrawString("(");
    TXT_FGColor(TXT_COLOR_BRIGHT_WHITE);
    // The bullet is a raw code page 437 byte, so it must not go through the UTF-8 string drawing
    // used for the rest.
    TXT_DrawCodePageString(marked ? kBullet : " ");
    TXT_FGColor(TXT_COLOR_BRIGHT_CYAN);
    TXT_DrawString(") ");
    TXT_RestoreColors(&colors);

    TXT_SetWidgetBG(widget);
    TXT_DrawPaddedString(caption, width);
}

namespace
{

void TXT_CheckBoxSizeCalc(void *uncast_checkbox)
{
    txt_checkbox_t *checkbox = AsCheckBox(uncast_checkbox);

    // The box "( ) " takes four columns and one is spare after the caption. "Sound" gives a width
    // of 10, and the drawer passes on 10 - 4 = 6 for the padded caption.
    checkbox->widget.w = TXT_UTF8_Strlen(checkbox->label) + 5;
    checkbox->widget.h = 1;
}

void TXT_CheckBoxDrawer(void *uncast_checkbox)
{
    txt_checkbox_t *checkbox = AsCheckBox(uncast_checkbox);
    // Both sides are reduced to truth values before comparing, so any non-zero value counts as
    // set: 5 is marked normally and unmarked when inverted, 0 the other way round.
    const bool marked = (*checkbox->variable != 0) != (checkbox->inverted != 0);

    TXT_DrawMarkedCaption(checkbox, marked, checkbox->label,
                          static_cast<int>(checkbox->widget.w) - 4);
}

int TXT_CheckBoxKeyPress(void *uncast_checkbox, int key)
{
    txt_checkbox_t *checkbox = AsCheckBox(uncast_checkbox);

    // The toggle stores only 0 or 1, so a variable holding 5 becomes 0 and then 1, never 5 again.
    if (key == KEY_ENTER || key == ' ')
    {
        *checkbox->variable = !*checkbox->variable;
        // Sent after the store, so that handlers read the new value.
        TXT_EmitSignal(checkbox, "changed");
        return 1;
    }
    return 0;
}

void TXT_CheckBoxMousePress(void *checkbox, int, int, int b)
{
    if (b == TXT_MOUSE_LEFT)
    {
        TXT_CheckBoxKeyPress(checkbox, KEY_ENTER);
    }
}

void TXT_CheckBoxDestructor(void *checkbox)
{
    free(AsCheckBox(checkbox)->label);
}

} // namespace

const txt_widget_class_t txt_checkbox_class = {
    .selectable = TXT_AlwaysSelectable,
    .size_calc = TXT_CheckBoxSizeCalc,
    .drawer = TXT_CheckBoxDrawer,
    .key_press = TXT_CheckBoxKeyPress,
    .destructor = TXT_CheckBoxDestructor,
    .mouse_press = TXT_CheckBoxMousePress,
};
