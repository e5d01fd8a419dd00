/*
 * Shows fixed text by cutting one private copy of it into lines. TXT_SetLabel does the cutting and
 * measures the text, the size calculation passes those measures to the widget, and the drawer then
 * writes line after line from the cursor position it finds. The line pointers lead into the copy,
 * so both are replaced and released together.
 */
#include "txt_label.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "txt_gui.h"
#include "txt_io.h"
#include "txt_utf8.h"

namespace
{

txt_label_t *AsLabel(void *label)
{
    return static_cast<txt_label_t *>(label);
}

} // namespace

txt_label_t *TXT_NewLabel(const char *text)
{
    txt_label_t *label = TXT_AllocWidget<txt_label_t>();

    TXT_InitWidget(label, &txt_label_class);
    // TXT_SetLabel releases the old text and line array, so both must be null before its first
    // call.
    label->label = nullptr;
    label->lines = nullptr;
    label->fgcolor = -1;
    label->bgcolor = -1;
    TXT_SetLabel(label, text);
    return label;
}

void TXT_SetLabel(txt_label_t *label, const char *text)
{
    // copied before the old text goes: text may point into it
    char *copy = TXT_StringDuplicate(text);
    free(label->label);
    delete[] label->lines;
    label->label = copy;
    // One line more than there are line feeds: "ab\ncde" gives h = 2, lines "ab" and "cde", and w
    // = 3. An empty text still has one empty line.
    label->h = 1 + static_cast<unsigned int>(std::count(copy, copy + strlen(copy), '\n'));
    label->lines = new char *[label->h];

    unsigned int line = 0;
    label->lines[line++] = copy;
    for (char *p = copy; *p != '\0'; ++p)
    {
        if (*p == '\n')
        {
            *p = '\0';
            label->lines[line++] = p + 1;
        }
    }
    label->w = 0;
    for (unsigned int i = 0; i < label->h; ++i)
    {
        label->w = std::max(label->w, TXT_UTF8_Strlen(label->lines[i]));
    }
    TXT_WidgetChanged(label);
}

void TXT_SetFGColor(txt_label_t *label, txt_color_t color)
{
    label->fgcolor = color;
    TXT_WidgetChanged(label);
}

void TXT_SetBGColor(txt_label_t *label, txt_color_t color)
{
    label->bgcolor = color;
    TXT_WidgetChanged(label);
}

namespace
{

void TXT_LabelSizeCalc(void *uncast_label)
{
    txt_label_t *label = AsLabel(uncast_label);

    label->widget.w = label->w;
    label->widget.h = label->h;
}

// The indent of a line of n code points: lines align against the widest.
int LineIndent(const txt_label_t *label, unsigned int n)
{
    // With w = 10 and n = 5 the indent is 2 when centred and 5 when right-aligned. The subtraction
    // cannot wrap, as w is the maximum over all lines.
    switch (label->widget.align)
    {
    case TXT_HORIZ_CENTER:
        return static_cast<int>((label->w - n) / 2);
    case TXT_HORIZ_RIGHT:
        return static_cast<int>(label->w - n);
    default:
        return 0;
    }
}

void TXT_LabelDrawer(void *uncast_label)
{
    txt_label_t *label = AsLabel(uncast_label);
    int x0, y0;

    if (label->bgcolor >= 0)
    {
        TXT_BGColor(label->bgcolor, 0);
    }
    if (label->fgcolor >= 0)
    {
        TXT_FGColor(static_cast<txt_color_t>(label->fgcolor));
    }
    // The start is read once, before the loop moves the cursor; each line is then placed from it.
    TXT_GetXY(&x0, &y0);
    for (unsigned int i = 0; i < label->h; ++i)
    {
        const int indent = LineIndent(label, TXT_UTF8_Strlen(label->lines[i]));
        TXT_GotoXY(x0, y0 + static_cast<int>(i));
        TXT_DrawPaddedString("", indent);
        // Indent and remainder add up to the widget's width, which may exceed that of the text.
        TXT_DrawPaddedString(label->lines[i], static_cast<int>(label->widget.w) - indent);
    }
}

void TXT_LabelDestructor(void *uncast_label)
{
    txt_label_t *label = AsLabel(uncast_label);

    // The lines are not freed one by one, since they point into this single block.
    free(label->label);
    delete[] label->lines;
}

} // namespace

const txt_widget_class_t txt_label_class = {
    .selectable = TXT_NeverSelectable,
    .size_calc = TXT_LabelSizeCalc,
    .drawer = TXT_LabelDrawer,
    .destructor = TXT_LabelDestructor,
};
