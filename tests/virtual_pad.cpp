/*
 * Gives gamepad tests controllers made from SDL virtual joysticks, and settings in a known state.
 * GamepadTest::SetUp starts the joystick subsystem, binds the variables and loads their start
 * values; Attach then creates pads that pads_ owns. A test moves inputs through a pad's open
 * handle, and SDL applies them at its next joystick update, so the setters need a dispatch after
 * them; Press does its own. TearDown works backwards: windows, pads, subsystem, desktop.
 */
#include "virtual_pad.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include <gtest/gtest.h>

#include "joystick.h"
#include "m_config.h"
#include "m_controls.h"
#include "textscreen.h"

namespace
{

// The gamepad settings as a fresh start has them.
constexpr const char *start_main_lines = "use_joystick 0\n"
                                         "joyb_fire 0\n"
                                         "joyb_strafe 1\n"
                                         "joyb_use 3\n"
                                         "joyb_speed 2\n"
                                         "joyb_jump -1\n";
// The rest of the gamepad settings, which other modules bind.
constexpr const char *start_control_lines = "joyb_strafeleft -1\n"
                                            "joyb_straferight -1\n"
                                            "joyb_menu_activate -1\n"
                                            "joyb_toggle_automap -1\n"
                                            "joyb_prevweapon -1\n"
                                            "joyb_nextweapon -1\n";

} // namespace

// A const at namespace scope is local to its source file by default; the extern declaration in the
// header is what lets other tests link to this one.
const char *const kFreshGamepadExtraLines = "joystick_guid                 \"\"\n"
                                            "joystick_index                -1\n"
                                            "joystick_x_axis               0\n"
                                            "joystick_x_invert             0\n"
                                            "joystick_y_axis               1\n"
                                            "joystick_y_invert             0\n"
                                            "joystick_strafe_axis          -1\n"
                                            "joystick_strafe_invert        0\n"
                                            "joystick_look_axis            -1\n"
                                            "joystick_look_invert          0\n"
                                            "joystick_physical_button0     0\n"
                                            "joystick_physical_button1     1\n"
                                            "joystick_physical_button2     2\n"
                                            "joystick_physical_button3     3\n"
                                            "joystick_physical_button4     4\n"
                                            "joystick_physical_button5     5\n"
                                            "joystick_physical_button6     6\n"
                                            "joystick_physical_button7     7\n"
                                            "joystick_physical_button8     8\n"
                                            "joystick_physical_button9     9\n"
                                            "joystick_physical_button10    10\n";

VirtualPad::VirtualPad(const char *name, int axes, int buttons, int hats, SDL_JoystickType type)
{
    // Zeroed first, so that the masks and callbacks not set below stay empty.
    SDL_VirtualJoystickDesc desc{};

    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = type;
    desc.naxes = axes;
    desc.nbuttons = buttons;
    desc.nhats = hats;
    desc.name = name;
    // the GUID follows the name, as it does for real controllers of one model
    desc.vendor_id = 0x1209;
    // The cast keeps the low 16 bits of the hash. The same name gives the same id within one run,
    // but std::hash promises nothing across runs or libraries, so a test should ask GUID() and not
    // store a fixed text.
    desc.product_id = static_cast<Uint16>(std::hash<std::string>()(name));
    // Attaching returns a device index, or -1 on failure; opening -1 gives null, which the check
    // below reports. It is an EXPECT because ASSERT macros return from the function and cannot be
    // used in a constructor.
    joystick_ = SDL_JoystickOpen(SDL_JoystickAttachVirtualEx(&desc));
    EXPECT_NE(joystick_, nullptr) << SDL_GetError();
}

VirtualPad::~VirtualPad()
{
    // Looked up before the close, because Index() needs the open handle and SDL detaches by device
    // index, not by handle.
    const int index = Index();

    SDL_JoystickClose(joystick_);
    SDL_JoystickDetachVirtual(index);
}

// Searches by instance ID, which stays with a device while it is attached, whereas device indices
// move. With pads at 0 and 1, detaching the first puts the second at 0, so an index must not be
// kept across an attach or detach.
int VirtualPad::Index() const
{
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
    {
        if (SDL_JoystickGetDeviceInstanceID(i) == SDL_JoystickInstanceID(joystick_))
        {
            return i;
        }
    }
    return -1;
}

std::string VirtualPad::GUID() const
{
    // 32 hexadecimal digits and the terminating null.
    char guid[33];

    SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(joystick_), guid, sizeof(guid));
    return guid;
}

void VirtualPad::SetAxis(int axis, Sint16 value)
{
    SDL_JoystickSetVirtualAxis(joystick_, axis, value);
}

void VirtualPad::SetHat(int hat, Uint8 value)
{
    SDL_JoystickSetVirtualHat(joystick_, hat, value);
}

void VirtualPad::Hold(int button)
{
    SDL_JoystickSetVirtualButton(joystick_, button, SDL_PRESSED);
}

void VirtualPad::Release(int button)
{
    SDL_JoystickSetVirtualButton(joystick_, button, SDL_RELEASED);
}

void VirtualPad::Press(int button)
{
    // The dispatch between the two changes matters: SDL compares states at an update, so a button
    // held and released before one would produce no event at all.
    Hold(button);
    txt_test::DispatchAll();
    Release(button);
    txt_test::DispatchAll();
}

void GamepadTest::SetUp()
{
    DesktopTest::SetUp();
    // the dummy video driver's window never has the input focus
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();

    M_BindBaseControls();
    M_BindWeaponControls();
    BindJoystickVariables();
    // The variables are globals that outlive a test, so these texts also wipe what an earlier test
    // in the same process set. A setting missing from them would keep its old value.
    M_LoadDefaultsText(false, start_main_lines, strlen(start_main_lines));
    M_LoadDefaultsText(true, kFreshGamepadExtraLines, strlen(kFreshGamepadExtraLines));
    M_LoadDefaultsText(true, start_control_lines, strlen(start_control_lines));
}

void GamepadTest::TearDown()
{
    // Windows close while the pads and the subsystem still exist, so that code run by closing can
    // still use them.
    while (TXT_GetActiveWindow() != nullptr)
    {
        TXT_CloseWindow(TXT_GetActiveWindow());
    }
    pads_.clear();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    // SDL counts the starts of a subsystem. The call above gives back the one from SetUp, so the
    // flag stays set only if some other start was not matched by a quit.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_JOYSTICK), 0u) << "setup left the joystick subsystem running";
    DesktopTest::TearDown();
}

VirtualPad &GamepadTest::Attach(const char *name, int axes, int buttons, int hats,
                                SDL_JoystickType type)
{
    // Each pad has its own allocation, so the returned reference stays valid when the vector
    // grows.
    pads_.push_back(std::make_unique<VirtualPad>(name, axes, buttons, hats, type));
    return *pads_.back();
}

void GamepadTest::Detach(VirtualPad &pad)
{
    // Matches by address, and erasing runs the destructor that detaches the device. The caller's
    // reference is dead afterwards.
    std::erase_if(pads_, [&pad](const auto &p) { return p.get() == &pad; });
}

void GamepadTest::Configure(const VirtualPad &pad)
{
    usejoystick = 1;
    M_SetVariable("joystick_guid", pad.GUID().c_str());
    // The index of this moment; attaching or detaching pads later does not update the setting.
    joystick_index = pad.Index();
}

bool ScreenShows(const std::string &text)
{
    // Redrawn first, so that the dump shows the present state of the windows and not the last
    // frame.
    TXT_DrawDesktop();
    return txt_test::ScreenDump().find(text) != std::string::npos;
}
