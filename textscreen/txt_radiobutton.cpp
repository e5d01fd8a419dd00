/*
 * Implements one choice of a group whose only shared state is the int that the buttons point to.
 * No button stores whether it is chosen: the drawer compares the variable with the button's own
 * value, so choosing one unmarks the others when they are next drawn. Mouse presses take the same
 * path as the Enter key.
 */
#include "txt_radiobutton.h"

#include <cstdlib>

#include "txt_checkbox.h"
#include "txt_main.h"
#include "txt_utf8.h"

namespace
{

txt_radiobutton_t *AsRadioButton(void *radiobutton)
{
    return static_cast<txt_radiobutton_t *>(radiobutton);
}

} // namespace

txt_radiobutton_t *TXT_NewRadioButton(const char *label, int *variable, int value)
{
    txt_radiobutton_t *radiobutton = TXT_AllocWidget<txt_radiobutton_t>();

    TXT_InitWidget(radiobutton, &txt_radiobutton_class);
    radiobutton->label = TXT_StringDuplicate(label);
    // Only the pointer is kept, and drawing and key presses read through it, so the variable must
    // outlive the button.
    radiobutton->variable = variable;
    radiobutton->value = value;
    return radiobutton;
}

void TXT_SetRadioButtonLabel(txt_radiobutton_t *radiobutton, const char *label)
{
    TXT_ReplaceString(&radiobutton->label, label);
    TXT_WidgetChanged(radiobutton);
}

namespace
{

void TXT_RadioButtonSizeCalc(void *uncast_radiobutton)
{
    txt_radiobutton_t *radiobutton = AsRadioButton(uncast_radiobutton);

    // Five columns go to everything but the caption: a caption of 4 code points gives width 9. The
    // drawer subtracts the same 5, so the two must change together.
    radiobutton->widget.w = TXT_UTF8_Strlen(radiobutton->label) + 5;
    radiobutton->widget.h = 1;
}

void TXT_RadioButtonDrawer(void *uncast_radiobutton)
{
    txt_radiobutton_t *radiobutton = AsRadioButton(uncast_radiobutton);

    // one column narrower than a check box: the last column stays untouched
    TXT_DrawMarkedCaption(radiobutton, *radiobutton->variable == radiobutton->value,
                          radiobutton->label, static_cast<int>(radiobutton->widget.w) - 5);
}

int TXT_RadioButtonKeyPress(void *uncast_radiobutton, int key)
{
    txt_radiobutton_t *radiobutton = AsRadioButton(uncast_radiobutton);

    if (key != KEY_ENTER && key != ' ')
    {
        return 0;
    }
    if (*radiobutton->variable != radiobutton->value)
    {
        *radiobutton->variable = radiobutton->value;
        // Sent after the store, so a handler already reads the new value. The button that lost the
        // choice sends nothing.
        TXT_EmitSignal(radiobutton, "selected");
    }
    // The key counts as used even when this button was already chosen.
    return 1;
}

void TXT_RadioButtonMousePress(void *radiobutton, int, int, int b)
{
    if (b == TXT_MOUSE_LEFT)
    {
        TXT_RadioButtonKeyPress(radiobutton, KEY_ENTER);
    }
}

void TXT_RadioButtonDestructor(void *radiobutton)
{
    free(AsRadioButton(radiobutton)->label);
}

} // namespace

const txt_widget_class_t txt_radiobutton_class = {
    .selectable = TXT_AlwaysSelectable,
    .size_calc = TXT_RadioButtonSizeCalc,
    .drawer = TXT_RadioButtonDrawer,
    .key_press = TXT_RadioButtonKeyPress,
    .destructor = TXT_RadioButtonDestructor,
    .mouse_press = TXT_RadioButtonMousePress,
};
