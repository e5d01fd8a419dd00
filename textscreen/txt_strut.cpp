/*
 * Reserves a block of cells and draws nothing there, as in a table's first row, where one strut
 * per column sets that column's least width.
 */
#include "txt_strut.h"

namespace
{

txt_strut_t *AsStrut(void *strut)
{
    return static_cast<txt_strut_t *>(strut);
}

} // namespace

txt_strut_t *TXT_NewStrut(int width, int height)
{
    txt_strut_t *strut = TXT_AllocWidget<txt_strut_t>();

    TXT_InitWidget(strut, &txt_strut_class);
    strut->width = width;
    strut->height = height;
    return strut;
}

namespace
{

void TXT_StrutSizeCalc(void *uncast_strut)
{
    txt_strut_t *strut = AsStrut(uncast_strut);

    // Read afresh at each calculation, so a width that TXT_SetColumnWidths writes into the strut
    // counts from the next one.
    strut->widget.w = static_cast<unsigned int>(strut->width);
    strut->widget.h = static_cast<unsigned int>(strut->height);
}

void TXT_StrutDrawer(void *) {}

int TXT_StrutKeyPress(void *, int)
{
    return 0;
}

void TXT_StrutDestructor(void *) {}

} // namespace

const txt_widget_class_t txt_strut_class = {
    .selectable = TXT_NeverSelectable,
    .size_calc = TXT_StrutSizeCalc,
    .drawer = TXT_StrutDrawer,
    .key_press = TXT_StrutKeyPress,
    .destructor = TXT_StrutDestructor,
};
