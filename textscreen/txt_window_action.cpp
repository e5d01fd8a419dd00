/*
 * Builds, sizes, draws and fires the buttons on a window's bottom edge. The class table at the end
 * connects these functions to the generic widget code, which passes each action as an untyped
 * pointer. Key presses and left clicks end in the same key handler, which emits "pressed";
 * whatever is connected to that signal does the actual work.
 */
#include "txt_window_action.h"

#include <cstdlib>

#include "txt_gui.h"
#include "txt_io.h"
#include "txt_main.h"
#include "txt_utf8.h"

namespace
{

// TXT_GetKeyDescription writes at most this many bytes.
constexpr size_t kKeyDescriptionSize = 10;

txt_window_action_t *AsAction(void *action)
{
    return static_cast<txt_window_action_t *>(action);
}

struct KeyDescription
{
    // Held in a struct so that the text can be returned by value; a temporary one lasts until the
    // end of the full expression that draws it.
    char text[kKeyDescriptionSize];
};

KeyDescription DescribeKey(int key)
{
    KeyDescription description;
    TXT_GetKeyDescription(key, description.text, sizeof(description.text));
    return description;
}

// Lower case for letters only: key codes go far beyond the character set.
int LowerKey(int key)
{
    // 'Q' (81) becomes 81 - 65 + 97 = 113, 'q'.
    return key >= 'A' && key <= 'Z' ? key - 'A' + 'a' : key;
}

} // namespace

txt_window_action_t *TXT_NewWindowAction(int key, const char *label)
{
    txt_window_action_t *action = TXT_AllocWidget<txt_window_action_t>();

    TXT_InitWidget(action, &txt_window_action_class);
    action->label = TXT_StringDuplicate(label);
    action->key = key;
    return action;
}

bool TXT_WindowActionMatches(const txt_window_action_t *action, int key)
{
    return LowerKey(key) == LowerKey(action->key);
}

namespace
{

void TXT_WindowActionSizeCalc(void *uncast_action)
{
    txt_window_action_t *action = AsAction(uncast_action);
    // The 3 covers the two outer spaces and the "=", so ESC and Close take 3 + 5 + 3 = 11 cells.
    // The drawer must print exactly these parts.
    const KeyDescription key = DescribeKey(action->key);

    // " KEY=Label "
    action->widget.w = TXT_UTF8_Strlen(key.text) + TXT_UTF8_Strlen(action->label) + 3;
    action->widget.h = 1;
}

void TXT_WindowActionDrawer(void *uncast_action)
{
    txt_window_action_t *action = AsAction(uncast_action);

    TXT_SetWidgetBG(action);
    TXT_DrawString(" ");
    TXT_FGColor(TXT_HoveringOverWidget(action) ? TXT_COLOR_BRIGHT_WHITE : TXT_COLOR_BRIGHT_GREEN);
    TXT_DrawString(DescribeKey(action->key).text);
    TXT_FGColor(TXT_COLOR_BRIGHT_CYAN);
    TXT_DrawString("=");
    TXT_FGColor(TXT_COLOR_BRIGHT_WHITE);
    TXT_DrawString(action->label);
    TXT_DrawString(" ");
}

int TXT_WindowActionKeyPress(void *uncast_action, int key)
{
    txt_window_action_t *action = AsAction(uncast_action);

    if (!TXT_WindowActionMatches(action, key))
    {
        return 0;
    }
    // A handler may close the window and destroy this action with it, so nothing may read the
    // action after the signal.
    TXT_EmitSignal(action, "pressed");
    return 1;
}

void TXT_WindowActionMousePress(void *action, int, int, int b)
{
    if (b == TXT_MOUSE_LEFT)
    {
        // The action's own key always matches, so a click takes the same path as the key.
        TXT_WindowActionKeyPress(action, AsAction(action)->key);
    }
}

void TXT_WindowActionDestructor(void *action)
{
    free(AsAction(action)->label);
}

} // namespace

const txt_widget_class_t txt_window_action_class = {
    .selectable = TXT_AlwaysSelectable,
    .size_calc = TXT_WindowActionSizeCalc,
    .drawer = TXT_WindowActionDrawer,
    .key_press = TXT_WindowActionKeyPress,
    .destructor = TXT_WindowActionDestructor,
    .mouse_press = TXT_WindowActionMousePress,
};
