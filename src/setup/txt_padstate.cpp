/*
 * Draws one line of live controller state: the pressed buttons, then a small bar for each
 * configured axis. At each draw the widget follows its pointer to the controller that is open at
 * that moment and builds the text anew, so it keeps no state of its own. AxisPosition brings real
 * axes, button pairs and hats to one range, which AxisBar scales to a cell.
 */
#include "txt_padstate.h"

#include <string>

#include "joystick_device.h"

namespace
{

constexpr int kBarCells = 5;

txt_pad_state_t *AsPadState(void *pad_state)
{
    return static_cast<txt_pad_state_t *>(pad_state);
}

// The axis's position from -32768 to 32767, whatever kind of axis it is.
int AxisPosition(SDL_Joystick *joystick, int axis)
{
    if (axis & JOYSTICK_AXIS_BUTTONS)
    {
        // The button in the second byte pushes towards 32767 and the one in the low byte towards
        // -32767. With both or neither held the result is 0.
        return (SDL_JoystickGetButton(joystick, (axis >> 8) & 0xff) -
                SDL_JoystickGetButton(joystick, axis & 0xff)) *
               32767;
    }
    if (axis & JOYSTICK_AXIS_HAT)
    {
        // The low byte is the hat's number and the second byte its direction, so one hat can serve
        // as two axes. A diagonal sets two bits, and each axis picks out its own.
        const Uint8 hat = SDL_JoystickGetHat(joystick, axis & 0xff);
        const bool horizontal = ((axis >> 8) & 0xff) == JOYSTICK_HAT_HORIZONTAL;
        const int low = horizontal ? SDL_HAT_LEFT : SDL_HAT_UP;
        const int high = horizontal ? SDL_HAT_RIGHT : SDL_HAT_DOWN;
        return ((hat & high) != 0 ? 32767 : 0) - ((hat & low) != 0 ? 32767 : 0);
    }
    return SDL_JoystickGetAxis(joystick, axis);
}

// "#N[--o--]": the axis number as the window shows it, and its position.
std::string AxisBar(SDL_Joystick *joystick, int axis)
{
    std::string bar = "#" + std::to_string(axis & 0xff) + "[" + std::string(kBarCells, '-') + "]";
    // Shifted to 0 to 65535, so that the division gives cells 0 to 4: -32768 lands in 0, a centred
    // 0 in 2 (32768 * 5 / 65536) and 32767 in 4.
    const long position = AxisPosition(joystick, axis) + 32768L;
    const size_t cell = static_cast<size_t>(position * kBarCells / 65536);

    // Counted back from the closing bracket, because the axis number in front can have one to
    // three digits. In "#1[-----]", nine long, cell 2 is index 9 - 1 - 5 + 2 = 5.
    bar[bar.size() - 1 - kBarCells + cell] = 'o';
    return bar;
}

} // namespace

txt_pad_state_t *TXT_NewPadState(SDL_Joystick *const *joystick)
{
    txt_pad_state_t *pad_state = TXT_AllocWidget<txt_pad_state_t>();

    TXT_InitWidget(pad_state, &txt_pad_state_class);
    pad_state->joystick = joystick;
    return pad_state;
}

std::string TXT_PadStateText(SDL_Joystick *joystick, size_t width)
{
    std::string buttons;
    for (int i = 0; i < SDL_JoystickNumButtons(joystick); ++i)
    {
        if (SDL_JoystickGetButton(joystick, i))
        {
            buttons += " " + std::to_string(i + 1);
        }
    }
    std::string text = "Pressed:" + (buttons.empty() ? std::string(" none") : buttons) + " ";
    for (int axis : {joystick_y_axis, joystick_x_axis, joystick_strafe_axis, joystick_look_axis})
    {
        // A negative axis is not configured and gets no bar.
        if (axis >= 0)
        {
            text += " " + AxisBar(joystick, axis);
        }
    }
    return text.substr(0, width);
}

namespace
{

void TXT_PadStateSizeCalc(void *pad_state)
{
    // as wide as the window makes it
    AsPadState(pad_state)->widget.w = 0;
    AsPadState(pad_state)->widget.h = 1;
}

void TXT_PadStateDrawer(void *uncast_pad_state)
{
    txt_pad_state_t *pad_state = AsPadState(uncast_pad_state);
    // Null while no controller is open; the line is then drawn blank.
    SDL_Joystick *joystick = *pad_state->joystick;
    const std::string text =
        joystick != nullptr ? TXT_PadStateText(joystick, pad_state->widget.w) : std::string();

    TXT_SetWidgetBG(pad_state);
    TXT_DrawPaddedString(text.c_str(), static_cast<int>(pad_state->widget.w));
}

int TXT_PadStateKeyPress(void *, int)
{
    return 0;
}

// The record owns nothing.
void TXT_PadStateDestructor(void *) {}

} // namespace

const txt_widget_class_t txt_pad_state_class = {
    .selectable = TXT_NeverSelectable,
    .size_calc = TXT_PadStateSizeCalc,
    .drawer = TXT_PadStateDrawer,
    .key_press = TXT_PadStateKeyPress,
    .destructor = TXT_PadStateDestructor,
};
