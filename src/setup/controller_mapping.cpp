/*
 * Asks SDL how it maps one controller and turns the answer into a list of named joystick settings
 * that refer to raw axes, hats and buttons. All the work happens in the ControllerSet constructor:
 * it opens the device, lets the axis and button steps append their entries, then closes it. The
 * bind lookups depend on that open handle, while the finished list does not. A control without a
 * usable binding adds no entry, so the list can be shorter for some controllers.
 */
#include "controller_mapping.h"

#include <utility>

#include <SDL.h>

#include "joystick_device.h"

namespace
{

// The set under construction, read from the controller while it is open.
class ControllerSet
{
  public:
    // Builds the set of the device at the index; empty when SDL does not
    // know it as a game controller.
    explicit ControllerSet(int index)
    {
        // The device check comes first, so an unknown device returns before the subsystem is
        // started. Neither early return leaves an initialisation to undo.
        if (!SDL_IsGameController(index) || SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        {
            return;
        }
        controller_ = SDL_GameControllerOpen(index);
        if (controller_ != nullptr)
        {
            AddAxes();
            AddButtons();
            SDL_GameControllerClose(controller_);
            // Added even when no control could be mapped, so an opened controller gives at least
            // this entry, and an empty list means it was not opened.
            configs_.push_back({nullptr, 0});
        }
        // Also reached when opening failed, to balance the successful SDL_InitSubSystem. SDL
        // counts these calls, so another user of the subsystem keeps it.
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    // Moves the list out, so it is meant to be called once.
    std::vector<joystick_config_t> Take() { return std::move(configs_); }

  private:
    void Add(const char *name, int value) { configs_.push_back({name, value}); }

    // A mapping may come from the user's environment (SDL_GAMECONTROLLERCONFIG):
    // numbers the axis encoding cannot hold are not taken.
    static bool Encodable(int number) { return number >= 0 && number <= 255; }

    // The raw input of a stick axis as an axis value, or -1.
    int StickAxis(SDL_GameControllerAxis axis, int hat_direction) const
    {
        const SDL_GameControllerButtonBind bind =
            SDL_GameControllerGetBindForAxis(controller_, axis);

        switch (bind.bindType)
        {
        case SDL_CONTROLLER_BINDTYPE_AXIS:
            // A raw axis numbered JOYSTICK_AXIS_BUTTONS or higher counts as missing, which lets
            // AddMovement try the D-pad.
            return bind.value.axis < JOYSTICK_AXIS_BUTTONS ? bind.value.axis : -1;
        case SDL_CONTROLLER_BINDTYPE_HAT:
            return Encodable(bind.value.hat.hat)
                       ? JoystickHatAxis(bind.value.hat.hat, hat_direction)
                       : -1;
        default:
            return -1;
        }
    }

    // The D-pad's two directions as an axis value with its invert flag:
    // a hat, or two buttons (negative first).
    bool DpadAxis(SDL_GameControllerButton negative, SDL_GameControllerButton positive,
                  int hat_direction, int *axis, int *invert) const
    {
        const SDL_GameControllerButtonBind n = SDL_GameControllerGetBindForButton(controller_,
                                                                                  negative),
                                           p = SDL_GameControllerGetBindForButton(controller_,
                                                                                  positive);

        // For a hat, the negative direction's binding alone decides. If up is bound to SDL_HAT_UP
        // (1), the mask test against down and right (4 | 2) gives 0, no inversion; if it is bound
        // to SDL_HAT_DOWN (4), invert becomes 1.
        if (n.bindType == SDL_CONTROLLER_BINDTYPE_HAT && Encodable(n.value.hat.hat))
        {
            *axis = JoystickHatAxis(n.value.hat.hat, hat_direction);
            // the hat's own negative end is up or left
            *invert = (n.value.hat.hat_mask & (SDL_HAT_DOWN | SDL_HAT_RIGHT)) != 0;
            return true;
        }
        // Both directions must be buttons: up on 11 and down on 12 give JoystickButtonAxis(11,
        // 12). The argument order carries the direction, so invert stays 0. A mixed pair fails and
        // leaves both outputs untouched.
        if (n.bindType == SDL_CONTROLLER_BINDTYPE_BUTTON &&
            p.bindType == SDL_CONTROLLER_BINDTYPE_BUTTON && Encodable(n.value.button) &&
            Encodable(p.value.button))
        {
            *axis = JoystickButtonAxis(n.value.button, p.value.button);
            *invert = 0;
            return true;
        }
        return false;
    }

    void AddMovement(const char *axis_name, const char *invert_name, int stick_axis,
                     SDL_GameControllerButton negative, SDL_GameControllerButton positive,
                     int hat_direction)
    {
        int axis = stick_axis, invert = 0;

        // The D-pad is consulted only when the stick gave -1; a stick keeps invert at 0. If both
        // fail, neither setting is added, so axis and invert appear together or not at all.
        if (axis < 0 && !DpadAxis(negative, positive, hat_direction, &axis, &invert))
        {
            return;
        }
        Add(axis_name, axis);
        Add(invert_name, invert);
    }

    void AddAxes(void)
    {
        AddMovement("joystick_y_axis", "joystick_y_invert",
                    StickAxis(SDL_CONTROLLER_AXIS_LEFTY, JOYSTICK_HAT_VERTICAL),
                    SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                    JOYSTICK_HAT_VERTICAL);
        AddMovement("joystick_x_axis", "joystick_x_invert",
                    StickAxis(SDL_CONTROLLER_AXIS_RIGHTX, JOYSTICK_HAT_HORIZONTAL),
                    SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
                    JOYSTICK_HAT_HORIZONTAL);

        // These two have no D-pad fallback; -1 simply leaves the setting out.
        const int strafe = StickAxis(SDL_CONTROLLER_AXIS_LEFTX, JOYSTICK_HAT_HORIZONTAL),
                  look = StickAxis(SDL_CONTROLLER_AXIS_RIGHTY, JOYSTICK_HAT_VERTICAL);
        if (strafe >= 0)
        {
            Add("joystick_strafe_axis", strafe);
        }
        if (look >= 0)
        {
            Add("joystick_look_axis", look);
        }
    }

    void AddButtons(void)
    {
        const struct
        {
            const char *name;
            SDL_GameControllerButton button;
        } actions[] = {
            {"joyb_fire", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
            {"joyb_speed", SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
            {"joyb_use", SDL_CONTROLLER_BUTTON_A},
            {"joyb_jump", SDL_CONTROLLER_BUTTON_B},
            {"joyb_prevweapon", SDL_CONTROLLER_BUTTON_X},
            {"joyb_nextweapon", SDL_CONTROLLER_BUTTON_Y},
            {"joyb_menu_activate", SDL_CONTROLLER_BUTTON_START},
            {"joyb_toggle_automap", SDL_CONTROLLER_BUTTON_BACK},
        };
        for (const auto &action : actions)
        {
            const SDL_GameControllerButtonBind bind =
                SDL_GameControllerGetBindForButton(controller_, action.button);

            // An action bound to an axis or hat is skipped. The value stored is the raw joystick
            // button, not SDL's controller button constant.
            if (bind.bindType == SDL_CONTROLLER_BINDTYPE_BUTTON)
            {
                Add(action.name, bind.value.button);
            }
        }
    }

    // Usable only between the open and close calls in the constructor, so the bind lookups must
    // run there.
    SDL_GameController *controller_ = nullptr;
    std::vector<joystick_config_t> configs_;
};

} // namespace

std::vector<joystick_config_t> ControllerMappingSet(int index)
{
    return ControllerSet(index).Take();
}
