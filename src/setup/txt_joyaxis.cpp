/*
 * Shows which joystick input drives an axis and runs the dialogue that chooses it.
 * TXT_ConfigureJoystickAxis opens the joystick and a window and hooks EventCallback into the event
 * loop; from then on config_stage tells what the next button press means. The stages go from
 * centring to up or left, and on to down or right only when the axis is made of two buttons. The
 * result is written straight through the axis and invert pointers, and CalibrateWindowClosed
 * releases what the dialogue held. An axis is negative for none, a plain axis number, or a flagged
 * value with a button pair or a hat packed in its low bytes.
 */
#include "txt_joyaxis.h"

#include <cstdio>
#include <cstdlib>

#include "binding_prompt.h"
#include "joystick_device.h"
#include "txt_gui.h"

namespace
{

// An axis resting further from the centre than this at the start is
// ignored; one pushed further than kAxisPushed counts as the chosen one.
constexpr int kAxisUncentered = 6553;
// Larger than kAxisUncentered, so an axis that rested at 6000 and was let through must still move
// before it can be chosen.
constexpr int kAxisPushed = 8192;

txt_joystick_axis_t *AsJoystickAxis(void *axis)
{
    return static_cast<txt_joystick_axis_t *>(axis);
}

// The -1 asks for the centring stage, which finds the confirming button. No callback is needed, as
// the result goes straight into the widget's variables.
void OpenDialogue(void *joystick_axis)
{
    TXT_ConfigureJoystickAxis(AsJoystickAxis(joystick_axis), -1, nullptr, nullptr);
}

constexpr binding_prompt_t kPrompt = {
    .width = 20,
    .none = -1,
    .open_prompt = OpenDialogue,
};

// The first direction asked for is up or left, the negative one; CalibrateAxis relies on this when
// it works out whether to invert.
const char *CalibrationLabel(txt_joystick_axis_t *joystick_axis)
{
    const bool vertical = joystick_axis->dir == JOYSTICK_AXIS_VERTICAL;

    switch (joystick_axis->config_stage)
    {
    case CONFIG_CENTER:
        return "Center the D-pad or joystick,\nand press a button.";
    case CONFIG_STAGE1:
        return vertical ? "Push the D-pad or joystick up,\nand press the button."
                        : "Push the D-pad or joystick to the\nleft, and press the button.";
    case CONFIG_STAGE2:
    default:
        return vertical ? "Push the D-pad or joystick down,\nand press the button."
                        : "Push the D-pad or joystick to the\nright, and press the button.";
    }
}

// To be called after each change of config_stage, as the label does not follow it by itself.
void SetCalibrationLabel(txt_joystick_axis_t *joystick_axis)
{
    TXT_SetLabel(joystick_axis->config_label, CalibrationLabel(joystick_axis));
}

// Marks the axes that are off-centre now, so that a stick resting askew is
// never taken for the one the user pushes.
void IdentifyBadAxes(txt_joystick_axis_t *joystick_axis)
{
    free(joystick_axis->bad_axis);

    joystick_axis->num_axes = SDL_JoystickNumAxes(joystick_axis->joystick);
    // SDL reports failure as a negative count; zero makes the loops over the axes do nothing.
    if (joystick_axis->num_axes < 0)
    {
        joystick_axis->num_axes = 0;
    }
    // The extra element keeps the request above zero bytes for a joystick without axes, and calloc
    // leaves every axis marked as good.
    joystick_axis->bad_axis =
        static_cast<boolean *>(calloc(joystick_axis->num_axes + 1, sizeof(boolean)));

    for (int i = 0; i < joystick_axis->num_axes; ++i)
    {
        const int val = SDL_JoystickGetAxis(joystick_axis->joystick, i);

        // A reading of -7000 marks the axis, while 6553 exactly does not.
        if (abs(val) > kAxisUncentered)
        {
            joystick_axis->bad_axis[i] = true;
            printf("Ignoring uncentered joystick axis #%i: %i\n", i, val);
        }
    }
}

// The first held button other than the confirming one, or -1.
int HeldButton(txt_joystick_axis_t *joystick_axis)
{
    const int buttons = SDL_JoystickNumButtons(joystick_axis->joystick);

    for (int i = 0; i < buttons; ++i)
    {
        // The confirming button is down at the very moment this is asked, so without the exception
        // it would be taken for the direction.
        if (i != joystick_axis->config_button && SDL_JoystickGetButton(joystick_axis->joystick, i))
        {
            return i;
        }
    }
    return -1;
}

// With the stick or D-pad held up or left: an axis pushed far enough, else
// a held button (the negative end of a two-button axis), else a hat.
bool CalibrateAxis(txt_joystick_axis_t *joystick_axis)
{
    SDL_Joystick *joystick = joystick_axis->joystick;
    int best_axis = -1, best_value = 0;
    bool best_invert = false;

    for (int i = 0; i < joystick_axis->num_axes; ++i)
    {
        if (joystick_axis->bad_axis[i])
        {
            continue;
        }
        const int val = SDL_JoystickGetAxis(joystick, i);
        // Only a greater deflection replaces the best one, so of two equal axes the lower number
        // wins.
        if (abs(val) > best_value)
        {
            best_axis = i;
            best_value = abs(val);
            // The stick is held up or left, which should read negative. A reading of 20000
            // therefore means that the axis runs the other way and is inverted; -20000 is taken as
            // it is.
            best_invert = val > 0;
        }
    }
    if (best_value > kAxisPushed)
    {
        *joystick_axis->axis = best_axis;
        *joystick_axis->invert = best_invert;
        return true;
    }

    // The positive end is left at 0 for now; SetButtonAxisPositive fills it in at the second
    // stage.
    const int button = HeldButton(joystick_axis);
    if (button >= 0)
    {
        *joystick_axis->axis = JoystickButtonAxis(button, 0);
        *joystick_axis->invert = 0;
        return true;
    }

    const int hats = SDL_JoystickNumHats(joystick);
    for (int i = 0; i < hats; ++i)
    {
        const Uint8 hat = SDL_JoystickGetHat(joystick, i);
        int direction;

        // Compared as whole values, so a diagonal, which sets two bits at once, matches neither
        // pair and the hat is passed over. Since up or left was asked for, a hat that reads down
        // or right is inverted.
        if (hat == SDL_HAT_UP || hat == SDL_HAT_DOWN)
        {
            direction = JOYSTICK_HAT_VERTICAL;
        }
        else if (hat == SDL_HAT_LEFT || hat == SDL_HAT_RIGHT)
        {
            direction = JOYSTICK_HAT_HORIZONTAL;
        }
        else
        {
            continue;
        }
        *joystick_axis->axis = JoystickHatAxis(i, direction);
        *joystick_axis->invert = hat == SDL_HAT_DOWN || hat == SDL_HAT_RIGHT;
        return true;
    }
    // Nothing was held, so the caller stays at this stage and the user can press the button again.
    return false;
}

// With the other direction held: the button of the positive end.
bool SetButtonAxisPositive(txt_joystick_axis_t *joystick_axis)
{
    // The button goes into the bits from 8 up, which CalibrateAxis left at zero, so it can simply
    // be or-ed in: button 3 adds 0x300, which the drawer reads back as 3.
    const int button = HeldButton(joystick_axis);

    if (button < 0)
    {
        return false;
    }
    *joystick_axis->axis |= button << 8;
    return true;
}

// The sign is tested first because -1, no axis, has every bit set and would pass for a pair of
// buttons.
bool IsButtonAxis(int axis)
{
    return axis >= 0 && (axis & JOYSTICK_AXIS_BUTTONS) != 0;
}

// Returns 1 for a press that moved the calibration on and 0 for any other event, including a
// confirming press with no direction held.
int EventCallback(SDL_Event *event, void *user_data)
{
    txt_joystick_axis_t *joystick_axis = AsJoystickAxis(user_data);

    if (event->type != SDL_JOYBUTTONDOWN)
    {
        return 0;
    }

    // centring: any controller's button becomes the confirming one
    if (joystick_axis->config_stage == CONFIG_CENTER)
    {
        joystick_axis->config_button = event->jbutton.button;
        // Done at this press because the user has just been told to centre the stick, so whatever
        // is off-centre now rests that way.
        IdentifyBadAxes(joystick_axis);
        joystick_axis->config_stage = CONFIG_STAGE1;
        SetCalibrationLabel(joystick_axis);
        return 1;
    }

    // After centring, only the confirming button on the joystick being calibrated counts; buttons
    // for the direction itself are found by HeldButton instead.
    if (event->jbutton.which != SDL_JoystickInstanceID(joystick_axis->joystick) ||
        event->jbutton.button != joystick_axis->config_button)
    {
        return 0;
    }

    const bool stage2 = joystick_axis->config_stage == CONFIG_STAGE2;
    if (!(stage2 ? SetButtonAxisPositive(joystick_axis) : CalibrateAxis(joystick_axis)))
    {
        return 0;
    }

    // Only a button pair found at the first stage needs the second. In every other case the stage
    // returns to CONFIG_CENTER, which below means finished.
    joystick_axis->config_stage =
        !stage2 && IsButtonAxis(*joystick_axis->axis) ? CONFIG_STAGE2 : CONFIG_CENTER;
    SetCalibrationLabel(joystick_axis);

    if (joystick_axis->config_stage == CONFIG_CENTER)
    {
        // closed first: its clean-up removes this hook, which the next
        // dialogue replaces with its own
        TXT_CloseWindow(joystick_axis->config_window);
        if (joystick_axis->callback != nullptr)
        {
            joystick_axis->callback(joystick_axis->callback_data);
        }
    }
    return 1;
}

// Runs when the window closes, whether the calibration was finished or aborted. The pointers are
// cleared because the widget lives on: the next dialogue frees bad_axis again before it makes a
// new one.
void CalibrateWindowClosed(void *, void *user_data)
{
    txt_joystick_axis_t *joystick_axis = AsJoystickAxis(user_data);

    free(joystick_axis->bad_axis);
    joystick_axis->bad_axis = nullptr;
    joystick_axis->num_axes = 0;
    CloseConfiguredJoystick(joystick_axis->joystick);
    joystick_axis->joystick = nullptr;
    joystick_axis->config_window = nullptr;
    TXT_SDL_SetEventCallback(nullptr, nullptr);
}

} // namespace

// Keeps the two pointers, so the variables must outlive the widget. bad_axis has to start as null,
// since IdentifyBadAxes frees it before its first use.
txt_joystick_axis_t *TXT_NewJoystickAxis(int *axis, int *invert, txt_joystick_axis_direction_t dir)
{
    txt_joystick_axis_t *joystick_axis = TXT_AllocWidget<txt_joystick_axis_t>();

    TXT_InitWidget(joystick_axis, &txt_joystick_axis_class);
    joystick_axis->axis = axis;
    joystick_axis->invert = invert;
    joystick_axis->dir = dir;
    joystick_axis->bad_axis = nullptr;
    return joystick_axis;
}

// A negative using_button starts with centring. Otherwise that button confirms from the start and
// the resting axes are read at once, so the stick must be centred when this is called.
void TXT_ConfigureJoystickAxis(txt_joystick_axis_t *joystick_axis, int using_button,
                               txt_joystick_axis_callback_t callback, void *callback_data)
{
    joystick_axis->joystick = OpenConfiguredJoystick();
    if (joystick_axis->joystick == nullptr)
    {
        // Without a joystick no window opens, and the callback is not called.
        return;
    }

    joystick_axis->config_label = TXT_NewLabel("");
    joystick_axis->config_window = NewCalibrationWindow(joystick_axis->config_label);

    if (using_button < 0)
    {
        joystick_axis->config_stage = CONFIG_CENTER;
    }
    else
    {
        joystick_axis->config_stage = CONFIG_STAGE1;
        joystick_axis->config_button = using_button;
        IdentifyBadAxes(joystick_axis);
    }
    SetCalibrationLabel(joystick_axis);
    TXT_SignalConnect(joystick_axis->config_window, "closed", CalibrateWindowClosed, joystick_axis);
    TXT_SDL_SetEventCallback(EventCallback, joystick_axis);
    joystick_axis->callback = callback;
    joystick_axis->callback_data = callback_data;
}

txt_window_t *NewCalibrationWindow(txt_label_t *label)
{
    txt_window_t *window = TXT_NewWindow("Gamepad/Joystick calibration");

    TXT_AddWidgets(window, TXT_NewStrut(0, 1), label, TXT_NewStrut(0, 1), nullptr);
    // With the left and right actions set to null, only the abort action in the centre is left;
    // going on takes a joystick button.
    TXT_SetWindowAction(window, TXT_HORIZ_LEFT, nullptr);
    TXT_SetWindowAction(window, TXT_HORIZ_CENTER, TXT_NewWindowAbortAction(window));
    TXT_SetWindowAction(window, TXT_HORIZ_RIGHT, nullptr);
    return window;
}

namespace
{

void TXT_JoystickAxisSizeCalc(void *joystick_axis)
{
    BindingPromptSizeCalc(joystick_axis, &kPrompt);
}

void TXT_JoystickAxisDrawer(void *uncast_joystick_axis)
{
    txt_joystick_axis_t *joystick_axis = AsJoystickAxis(uncast_joystick_axis);
    const int axis = *joystick_axis->axis;
    // Room for the 20 characters of kPrompt's width and the terminator; "HAT #0 (horizontal)"
    // takes 19.
    char buf[21];

    // Negative values must be caught before the flags are tested, as -1 has all of them set.
    if (axis < 0)
    {
        M_StringCopy(buf, "(none)", sizeof(buf));
    }
    else if (axis & JOYSTICK_AXIS_BUTTONS)
    {
        M_snprintf(buf, sizeof(buf), "BUTTONS #%i+#%i", axis & 0xff, (axis >> 8) & 0xff);
    }
    else if (axis & JOYSTICK_AXIS_HAT)
    {
        M_snprintf(buf, sizeof(buf), "HAT #%i (%s)", axis & 0xff,
                   ((axis >> 8) & 0xff) == JOYSTICK_HAT_HORIZONTAL ? "horizontal" : "vertical");
    }
    else
    {
        M_snprintf(buf, sizeof(buf), "AXIS #%i", axis);
    }

    // the whole cell, which the axis rows widen over three columns
    BindingPromptDrawField(joystick_axis, buf, static_cast<int>(joystick_axis->widget.w));
}

int TXT_JoystickAxisKeyPress(void *joystick_axis, int key)
{
    return BindingPromptKeyPress(joystick_axis, AsJoystickAxis(joystick_axis)->axis, key, &kPrompt);
}

void TXT_JoystickAxisMousePress(void *joystick_axis, int, int, int b)
{
    BindingPromptMousePress(joystick_axis, b, &kPrompt);
}

// Has nothing to release: the marks and the joystick belong to the dialogue, and
// CalibrateWindowClosed gives them back.
void TXT_JoystickAxisDestructor(void *) {}

} // namespace

const txt_widget_class_t txt_joystick_axis_class = {
    .selectable = TXT_AlwaysSelectable,
    .size_calc = TXT_JoystickAxisSizeCalc,
    .drawer = TXT_JoystickAxisDrawer,
    .key_press = TXT_JoystickAxisKeyPress,
    .destructor = TXT_JoystickAxisDestructor,
    .mouse_press = TXT_JoystickAxisMousePress,
    .layout = nullptr,
    .focus_change = nullptr,
};
