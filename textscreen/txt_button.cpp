/*
 * Implements the button as a table of callbacks, txt_button_class, which TXT_InitWidget ties to
 * each new widget. Key and mouse input both end in the "pressed" signal, and the button keeps no
 * pressed state. It owns its copy of the label from creation to destructor.
 */
#include "txt_button.h"

#include <cstdlib>

#include "txt_gui.h"
#include "txt_main.h"
#include "txt_utf8.h"

namespace
{

txt_button_t *AsButton(void *button)
{
    return static_cast<txt_button_t *>(button);
}

} // namespace

txt_button_t *TXT_NewButton(const char *label)
{
    txt_button_t *button = TXT_AllocWidget<txt_button_t>();

    TXT_InitWidget(button, &txt_button_class);
    button->label = TXT_StringDuplicate(label);
    return button;
}

txt_button_t *TXT_NewButton2(const char *label, TxtWidgetSignalFunc func, void *user_data)
{
    txt_button_t *button = TXT_NewButton(label);

    TXT_SignalConnect(button, "pressed", func, user_data);
    return button;
}

void TXT_SetButtonLabel(txt_button_t *button, const char *label)
{
    TXT_ReplaceString(&button->label, label);
    // The label's length decides the width, so a new label has to be reported as a change.
    TXT_WidgetChanged(button);
}

namespace
{

void TXT_ButtonSizeCalc(void *uncast_button)
{
    txt_button_t *button = AsButton(uncast_button);

    // Counts characters, not bytes, so a UTF-8 caption gets the right number of columns.
    button->widget.w = TXT_UTF8_Strlen(button->label);
    button->widget.h = 1;
}

void TXT_ButtonDrawer(void *uncast_button)
{
    txt_button_t *button = AsButton(uncast_button);

    TXT_SetWidgetBG(button);
    TXT_DrawPaddedString(button->label, static_cast<int>(button->widget.w));
}

int TXT_ButtonKeyPress(void *button, int key)
{
    if (key == KEY_ENTER)
    {
        TXT_EmitSignal(button, "pressed");
        // 1 tells the caller that the key was used, 0 that it was not.
        return 1;
    }
    return 0;
}

void TXT_ButtonMousePress(void *button, int, int, int b)
{
    if (b == TXT_MOUSE_LEFT)
    {
        TXT_ButtonKeyPress(button, KEY_ENTER);
    }
}

void TXT_ButtonDestructor(void *button)
{
    // Frees the label copy only, not the widget itself.
    free(AsButton(button)->label);
}

} // namespace

const txt_widget_class_t txt_button_class = {
    .selectable = TXT_AlwaysSelectable,
    .size_calc = TXT_ButtonSizeCalc,
    .drawer = TXT_ButtonDrawer,
    .key_press = TXT_ButtonKeyPress,
    .destructor = TXT_ButtonDestructor,
    .mouse_press = TXT_ButtonMousePress,
};
