/*
 * Draws a rule with an optional title written over it. The size calculation asks only for the
 * title's width; a table's layout then widens the widget to the whole table, and the drawer works
 * from that width. A new title is reported as a change, since the width depends on it.
 */
#include "txt_separator.h"

#include <cstdlib>

#include "txt_gui.h"
#include "txt_io.h"
#include "txt_utf8.h"

namespace
{

txt_separator_t *AsSeparator(void *separator)
{
    return static_cast<txt_separator_t *>(separator);
}

} // namespace

txt_separator_t *TXT_NewSeparator(const char *label)
{
    txt_separator_t *separator = TXT_AllocWidget<txt_separator_t>();

    TXT_InitWidget(separator, &txt_separator_class);
    separator->label = TXT_StringDuplicate(label);
    return separator;
}

void TXT_SetSeparatorLabel(txt_separator_t *separator, const char *label)
{
    TXT_ReplaceString(&separator->label, label);
    TXT_WidgetChanged(separator);
}

namespace
{

void TXT_SeparatorSizeCalc(void *uncast_separator)
{
    txt_separator_t *separator = AsSeparator(uncast_separator);

    // Two more columns for the space drawn on each side of the title: "Sound" asks for 7. Without
    // a title the width comes from the table alone.
    separator->widget.w = separator->label != nullptr ? TXT_UTF8_Strlen(separator->label) + 2 : 0;
    separator->widget.h = 1;
}

void TXT_SeparatorDrawer(void *uncast_separator)
{
    txt_separator_t *separator = AsSeparator(uncast_separator);
    int x, y;

    // two columns beyond the widget on each side, to meet the window frame
    TXT_GetXY(&x, &y);
    TXT_DrawSeparator(x - 2, y, static_cast<int>(separator->widget.w) + 4);
    if (separator->label != nullptr)
    {
        // Written after the rule, which would otherwise cover the title.
        TXT_GotoXY(x, y);
        TXT_FGColor(TXT_COLOR_BRIGHT_GREEN);
        TXT_DrawString(" ");
        TXT_DrawString(separator->label);
        TXT_DrawString(" ");
    }
}

void TXT_SeparatorDestructor(void *separator)
{
    free(AsSeparator(separator)->label);
}

} // namespace

const txt_widget_class_t txt_separator_class = {
    .selectable = TXT_NeverSelectable,
    .size_calc = TXT_SeparatorSizeCalc,
    .drawer = TXT_SeparatorDrawer,
    .destructor = TXT_SeparatorDestructor,
};
