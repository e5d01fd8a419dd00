#ifndef VIRTUAL_PAD_H
#define VIRTUAL_PAD_H

// Controllers without hardware for the gamepad tests: SDL's virtual
// joysticks with a chosen name and counts, whose inputs a test moves, and a
// fixture that checks that setup left SDL's joystick subsystem stopped.

#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "settings_test_support.h"
#include "txt_test_harness.h"

class VirtualPad
{
  public:
    // Attaches the controller (SDL_JOYSTICK_TYPE_GAMECONTROLLER makes SDL
    // give it a controller mapping) and opens it for the test.
    VirtualPad(const char *name, int axes, int buttons, int hats,
               SDL_JoystickType type = SDL_JOYSTICK_TYPE_UNKNOWN);
    ~VirtualPad();
    VirtualPad(const VirtualPad &) = delete;
    VirtualPad &operator=(const VirtualPad &) = delete;

    // Its current device index, -1 once detached.
    int Index() const;
    // SDL's GUID text of the device.
    std::string GUID() const;

    void SetAxis(int axis, Sint16 value);
    void SetHat(int hat, Uint8 value);
    void Hold(int button);
    void Release(int button);
    // Presses and releases the button, dispatching the input after each.
    void Press(int button);

  private:
    SDL_Joystick *joystick_;
};

// A desktop test with the joystick subsystem held by the test (so that the
// virtual controllers survive setup stopping it), the gamepad settings bound
// and at their start values. At the end it closes the windows left open and
// fails when setup left the subsystem running.
class GamepadTest : public txt_test::DesktopTest
{
  protected:
    void SetUp() override;
    void TearDown() override;

    // Attaches a controller that lives until the end of the test.
    VirtualPad &Attach(const char *name, int axes, int buttons, int hats,
                       SDL_JoystickType type = SDL_JOYSTICK_TYPE_UNKNOWN);
    // Detaches one attached before.
    void Detach(VirtualPad &pad);

    // Makes the pad the configured controller, as calibration does.
    void Configure(const VirtualPad &pad);

  private:
    std::vector<std::unique_ptr<VirtualPad>> pads_;
};

// The lines of the extra file that BindJoystickVariables adds, as a fresh
// start writes them.
extern const char *const kFreshGamepadExtraLines;

// The screen shows the text somewhere.
bool ScreenShows(const std::string &text);

#endif
