/*
 * Shared behaviour of the fields that hold an input binding: Enter or a left click on a field
 * calls the widget's own open_prompt, and StoreBinding ends the prompt by writing the value,
 * signalling and closing, in that order.
 */
#include "binding_prompt.h"

#include <string>

void BindingPromptSizeCalc(void *input, const binding_prompt_t *prompt)
{
    txt_widget_t *widget = static_cast<txt_widget_t *>(input);

    widget->w = prompt->width;
    widget->h = 1;
}

void BindingPromptDrawField(void *input, const char *text, int width)
{
    TXT_SetWidgetBG(input);
    TXT_FGColor(TXT_COLOR_BRIGHT_WHITE);
    TXT_DrawPaddedString(text, width);
}

int BindingPromptKeyPress(void *input, int *variable, int key, const binding_prompt_t *prompt)
{
    if (key == KEY_ENTER)
    {
        prompt->open_prompt(input);
        return 1;
    }
    if (key == KEY_BACKSPACE || key == KEY_DEL)
    {
        *variable = prompt->none;
    }
    return 0;
}

void BindingPromptMousePress(void *input, int button, const binding_prompt_t *prompt)
{
    if (button == TXT_MOUSE_LEFT)
    {
        prompt->open_prompt(input);
    }
}

bool BindingPromptChecksConflicts(void)
{
    return !TXT_GetModifierState(TXT_MOD_SHIFT);
}

txt_window_t *OpenBindingPrompt(const char *text, const char *terminal_note)
{
    std::string shown = text;

    if (terminal_note != nullptr && !TXT_ScreenReportsEveryKey())
    {
        shown = shown + "\n\n" + terminal_note;
    }
    // Passed through "%s" so that a percent sign in the text is shown and not read as a format.
    return TXT_MessageBox(nullptr, "%s", shown.c_str());
}

void StoreBinding(txt_window_t *prompt_window, void *input, int *variable, int binding,
                  bool emit_set)
{
    *variable = binding;
    // The value is already stored, so a handler of "set" that reads the variable sees the new
    // binding.
    if (emit_set)
    {
        TXT_EmitSignal(input, "set");
    }
    TXT_CloseWindow(prompt_window);
}
