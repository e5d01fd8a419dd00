/*
 * Checks the gamepad settings, from their start values and their saved text to the window in which
 * a user picks a controller and binds its buttons and axes. Virtual pads stand in for hardware: a
 * test attaches one, may make it the configured one with Configure, opens the window and then
 * presses buttons or moves axes. Results are read from the screen, from the global variables or
 * from the text of the configuration files. An action holds a virtual button number, which
 * joystick_physical_buttons turns into a button of the pad. These globals are shared, so the
 * fixtures and ResetProcessState have to renew them between tests.
 */
#include "joystick.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "m_config.h"
#include "m_controls.h"
#include "mainmenu.h"
#include "mode.h"
#include "test_support.h"
#include "txt_joyaxis.h"
#include "virtual_pad.h"

namespace
{

// A configured controller, as the game leaves it.
constexpr const char *configured_extra_lines =
    "joystick_guid                 \"030000005e0400008e02000014010000\"\n"
    "joystick_index                2\n"
    "joystick_x_axis               131328\n"
    "joystick_x_invert             1\n"
    "joystick_y_axis               66823\n"
    "joystick_y_invert             1\n"
    "joystick_strafe_axis          3\n"
    "joystick_strafe_invert        1\n"
    "joystick_look_axis            4\n"
    "joystick_look_invert          1\n"
    "joystick_physical_button0     15\n"
    "joystick_physical_button1     14\n"
    "joystick_physical_button2     13\n"
    "joystick_physical_button3     12\n"
    "joystick_physical_button4     8\n"
    "joystick_physical_button5     9\n"
    "joystick_physical_button6     10\n"
    "joystick_physical_button7     11\n"
    "joystick_physical_button8     3\n"
    "joystick_physical_button9     7\n"
    "joystick_physical_button10    6\n";

constexpr GameMission_t all_games[] = {gorv, malvane, tolbe, pindle};

// Runs through the four missions with nothing loaded, so both files must show start values alone.
// M_DefaultsText(false) gives the main file, where use_joystick stands, and M_DefaultsText(true)
// the extra file with the joystick_ settings.
TEST(BindJoystickVariables, EveryGameWritesEveryGamepadSettingWithItsStartValue)
{
    for (GameMission_t game : all_games)
    {
        ResetProcessState();
        // Set before the binding, so that the settings are bound under the game being checked.
        gamemission = game;
        BindJoystickVariables();
        EXPECT_EQ(M_DefaultsText(false), "use_joystick                  0\n") << game;
        EXPECT_EQ(M_DefaultsText(true), kFreshGamepadExtraLines) << game;
        // an empty text, as other modules read it, not a missing one
        EXPECT_STREQ(M_GetStringVariable("joystick_guid"), "") << game;
    }
}

// A round trip: text loaded and written again has to come back byte for byte, so the inputs follow
// the order and column width of the writer. A changed order of settings or a value lost on loading
// shows as a difference.
TEST(BindJoystickVariables, AnUnchangedSaveKeepsAConfiguredController)
{
    for (GameMission_t game : all_games)
    {
        ResetProcessState();
        const std::string main_lines = "use_joystick                  1\n";
        const std::string extra_lines = configured_extra_lines;

        gamemission = game;
        BindJoystickVariables();
        // Loading comes after binding, so that the values have variables to land in.
        M_LoadDefaultsText(false, main_lines.data(), main_lines.size());
        M_LoadDefaultsText(true, extra_lines.data(), extra_lines.size());
        EXPECT_EQ(M_DefaultsText(false), main_lines) << game;
        EXPECT_EQ(M_DefaultsText(true), extra_lines) << game;
        // Equal text alone would not show that the values reached the variables, so a number, a
        // text and the last of the eleven button slots are looked at directly.
        EXPECT_EQ(usejoystick, 1);
        EXPECT_STREQ(joystick_guid, "030000005e0400008e02000014010000");
        EXPECT_EQ(joystick_physical_buttons[10], 6);
    }
}
} // namespace

namespace
{

using txt_test::ExpectGolden;

// Given to SetupMission, which wants a function; doing nothing leaves it to the test which window
// to open.
void NoConfiguration(void) {}

// Fixture for the configuration window with gorv as the game. The arguments last only as long as
// SetUp, since args is a local there; a test for another game makes its own ScopedArgs and calls
// SetupMission again before it opens the window.
class ConfigJoystickTest : public GamepadTest
{
  protected:
    void SetUp() override
    {
        // The base fixture goes first, so that the mission is set up on the state it prepares.
        GamepadTest::SetUp();
        ScopedArgs args({"pelmy-setup", "-game", "gorv"});
        SetupMission(NoConfiguration);
    }
};

// What a run left open of the devices and the subsystem goes with a reset
// (the fixture then checks that the subsystem stopped).
TEST_F(ConfigJoystickTest, AResetClosesTheDevicesLeftOpen)
{
    Attach("Left open", 2, 4, 0);
    ASSERT_TRUE(OpenAllJoysticks());
    InitJoystick();
    ResetJoystick();
    // After the reset, index 0 no longer stands for an open device, and the lookup has to answer
    // null. The second reset then finds nothing left to close and must get through all the same.
    EXPECT_EQ(GetJoystickType(0), nullptr);
    ResetJoystick();
}

// No pad is attached and nothing is configured, so this golden holds the window's bare state.
// ConfigJoystick has the form of a button callback; the tests call it directly and pass null for
// both arguments.
TEST_F(ConfigJoystickTest, WithNoControllerSetTheWindowSaysSo)
{
    ConfigJoystick(nullptr, nullptr);
    ExpectGolden(ActiveWindowDump());
}

// The pad stays attached after Configure, unlike in the next test, so the golden has the
// controller's name.
TEST_F(ConfigJoystickTest, AConnectedControllerIsShownByName)
{
    Configure(Attach("8Bitdo NES30 Pro", 6, 15, 1));
    ConfigJoystick(nullptr, nullptr);
    ExpectGolden(ActiveWindowDump());
}

TEST_F(ConfigJoystickTest, AControllerThatIsNotConnectedIsReportedMissing)
{
    VirtualPad &pad = Attach("8Bitdo NES30 Pro", 6, 15, 1);
    Configure(pad);
    // The axis and the Use button get values of their own before the pad goes, so that a window
    // that dropped the settings of an absent controller would be caught by the golden or by the
    // checks below.
    joystick_x_axis = JoystickHatAxis(0, JOYSTICK_HAT_HORIZONTAL);
    joybuse = 4;
    Detach(pad);

    ConfigJoystick(nullptr, nullptr);
    ExpectGolden(ActiveWindowDump());
    // Opening the window only reports the controller missing; the stored choice and the bindings
    // have to stay.
    EXPECT_EQ(usejoystick, 1);
    EXPECT_EQ(joystick_index, 0);
    EXPECT_EQ(joybuse, 4);
}
} // namespace

namespace
{

using txt_test::PressKey;

// The gamepad lines of both configuration files, in file order.
std::string GamepadLines()
{
    std::string lines;
    // The main file comes first and the extra one second, which is why the expected texts begin
    // with use_joystick and go on to joystick_guid only after the first joyb_ lines.
    for (boolean extra : {false, true})
    {
        const std::string text = M_DefaultsText(extra);
        for (size_t at = 0; at < text.size();)
        {
            // end is one past the newline, so the line keeps its newline and the next pass starts
            // on the following line: in "ab\ncd\n" the first line runs from 0 to 3. The text has
            // to end in a newline, because npos + 1 wraps to 0 and the scan would begin again at
            // the top.
            const size_t end = text.find('\n', at) + 1;
            const std::string line = text.substr(at, end - at);
            // "joy" covers both the joyb_ and the joystick_ settings; use_joystick begins
            // otherwise and needs its own check.
            if (line.starts_with("joy") || line.starts_with("use_joystick"))
            {
                lines += line;
            }
            at = end;
        }
    }
    return lines;
}

TEST_F(ConfigJoystickTest, TheConfiguredControllerIsFoundByItsGUIDAtAnotherIndex)
{
    // A pointer and not a reference, because it has to be set to a new pad after the detach.
    VirtualPad *configured = &Attach("Pad B", 2, 8, 0);
    Configure(*configured);
    ASSERT_EQ(joystick_index, 0);
    // plugged in again after another one
    Detach(*configured);
    // Pad A takes index 0, which the stored index still names, and Pad B comes back at 1. Going by
    // the index alone would show Pad A. The test counts on the second Pad B getting the same GUID
    // as the first, as its name and counts are equal.
    Attach("Pad A", 2, 8, 0);
    configured = &Attach("Pad B", 2, 8, 0);

    ConfigJoystick(nullptr, nullptr);
    EXPECT_EQ(joystick_index, 1);
    EXPECT_TRUE(ScreenShows("Controller        Pad B "));
}

// The rows are picked when the window is built, so mission and joybspeed are set before
// ConfigJoystick. The speeds sit on both sides of the always run limit: 2 and 19 leave a Speed
// row, 20 and 29 mean always run and hide it. Jump is absent only for malvane.
TEST_F(ConfigJoystickTest, ButtonRowsFollowTheGameAndAlwaysRun)
{
    const struct
    {
        const char *game;
        int speed;
        bool has_speed, has_jump;
    } cases[] = {
        {"gorv", 2, true, true},
        {"malvane", 19, true, false},
        {"tolbe", 20, false, true},
        {"pindle", 29, false, true},
    };
    for (const auto &c : cases)
    {
        ScopedArgs args({"pelmy-setup", "-game", c.game});
        SetupMission(NoConfiguration);
        joybspeed = c.speed;
        ConfigJoystick(nullptr, nullptr);
        // The blanks around the captions are part of the match and keep it to a label that stands
        // by itself, not to letters inside a longer text.
        EXPECT_EQ(ScreenShows(" Speed "), c.has_speed) << c.game;
        EXPECT_EQ(ScreenShows(" Jump "), c.has_jump) << c.game;
        EXPECT_TRUE(ScreenShows(" Look up/down ")) << c.game;
        // Closed before the next pass, or the screen could still hold the rows of this window.
        TXT_CloseWindow(TXT_GetActiveWindow());
    }
}

// The buttons keep their order, two to a line, and close up over a row the
// game has not.
TEST_F(ConfigJoystickTest, ButtonsCloseUpWhereAGameCannotJump)
{
    ScopedArgs args({"pelmy-setup", "-game", "malvane"});
    SetupMission(NoConfiguration);
    // With -1 the value column reads (none). For joybspeed it is also a number below 20, so always
    // run is off and the Speed row is there.
    for (int *bound : {&joybfire, &joybuse, &joybstrafe, &joybspeed})
    {
        *bound = -1;
    }
    ConfigJoystick(nullptr, nullptr);

    // Read across, left then right, the captions are in the window's order without Jump. Where a
    // game can jump, Jump follows Speed and opens the fifth line; here Activate menu moves up into
    // that place and Toggle Automap stands beside it.
    for (const char *line : {
             " Fire/Attack       (none)     Strafe Left    (none) ",
             " Use               (none)     Strafe Right   (none) ",
             " Previous weapon   (none)     Strafe         (none) ",
             " Next weapon       (none)     Speed          (none) ",
             " Activate menu     (none)     Toggle Automap (none) ",
         })
    {
        EXPECT_TRUE(ScreenShows(line)) << line;
    }
}

// Adds the step from the window to the controller prompt. A test attaches its pads, calls
// StartCalibration, answers with pad presses or keys, and compares the active window with window_
// to see that the prompts are gone.
class CalibrationTest : public ConfigJoystickTest
{
  protected:
    // Opens the window and presses its Controller button.
    void StartCalibration()
    {
        ConfigJoystick(nullptr, nullptr);
        window_ = TXT_GetActiveWindow();
        // A failed ASSERT leaves only this helper; the test that called it goes on with its next
        // line.
        ASSERT_TRUE(txt_test::ActivateCaption("Controller"));
    }

    // The configuration window behind the prompts, kept for comparison; the fixture does not own
    // it.
    txt_window_t *window_ = nullptr;
};

TEST_F(CalibrationTest, AKnownControllerLoadsItsSetWithoutAnyPrompt)
{
    VirtualPad &pad = Attach("8Bitdo NES30 Pro", 6, 15, 1);
    StartCalibration();
    ExpectGolden(ActiveWindowDump());

    // This press picks the pad. Because its name and counts match a row of the table, that row's
    // set is loaded and the window is back without axis prompts.
    pad.Press(3);
    EXPECT_EQ(TXT_GetActiveWindow(), window_);
    EXPECT_TRUE(ScreenShows("Controller        8Bitdo NES30 Pro "));
    // An action is to be read in two steps: joyb_use is 3 and joystick_physical_button3 is 0, so
    // Use sits on the pad's button 0, while joyb_fire 0 leads to button 4. The bound actions take
    // slots 0 to 9; Strafe has none and is -1, and slot 10 belongs to no action.
    EXPECT_EQ(GamepadLines(), "use_joystick                  1\n"
                              "joyb_fire                     0\n"
                              "joyb_strafe                   -1\n"
                              "joyb_use                      3\n"
                              "joyb_speed                    1\n"
                              "joyb_jump                     2\n"
                              "joystick_guid                 \"" +
                                  pad.GUID() +
                                  "\"\n"
                                  "joystick_index                0\n"
                                  "joystick_x_axis               131328\n"
                                  "joystick_x_invert             0\n"
                                  "joystick_y_axis               131584\n"
                                  "joystick_y_invert             0\n"
                                  "joystick_strafe_axis          -1\n"
                                  "joystick_strafe_invert        0\n"
                                  "joystick_look_axis            -1\n"
                                  "joystick_look_invert          0\n"
                                  "joystick_physical_button0     4\n"
                                  "joystick_physical_button1     1\n"
                                  "joystick_physical_button2     3\n"
                                  "joystick_physical_button3     0\n"
                                  "joystick_physical_button4     6\n"
                                  "joystick_physical_button5     7\n"
                                  "joystick_physical_button6     8\n"
                                  "joystick_physical_button7     9\n"
                                  "joystick_physical_button8     11\n"
                                  "joystick_physical_button9     10\n"
                                  "joystick_physical_button10    10\n"
                                  "joyb_strafeleft               4\n"
                                  "joyb_straferight              5\n"
                                  "joyb_menu_activate            8\n"
                                  "joyb_toggle_automap           9\n"
                                  "joyb_prevweapon               6\n"
                                  "joyb_nextweapon               7\n");
}

TEST_F(CalibrationTest, AnUnknownJoystickIsReportedAndGoesThroughTheAxisPrompts)
{
    VirtualPad &pad = Attach("Plain Stick", 2, 4, 0);
    // Cleared so that the axis numbers checked at the end can only come from the two prompts.
    joystick_y_axis = joystick_x_axis = -1;
    StartCalibration();

    // Capturing starts before the press, because the press that picks the pad also prints the
    // report.
    testing::internal::CaptureStdout();
    pad.Press(2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Unknown joystick 'Plain Stick' with 2 axes, 4 buttons, 0 hats\n"
              "Please consider sending in details about your gamepad!\n");

    // forward first, confirmed with the button pressed to start; the
    // report on screen too
    EXPECT_TRUE(ScreenShows("Push the D-pad or joystick up,"));
    EXPECT_TRUE(ScreenShows("Unknown joystick 'Plain Stick' with 2 axes, 4 buttons, 0 hats"));
    EXPECT_TRUE(ScreenShows("Please consider sending in details about your gamepad!"));
    // The stick is still held over when the button goes down, since the prompt takes the axis that
    // is off centre at that moment.
    pad.SetAxis(1, -30000);
    pad.Press(2);
    // then turning
    EXPECT_TRUE(ScreenShows("Push the D-pad or joystick to the"));
    // Axis 1 goes back to the centre first; otherwise two axes would be off centre and the turn
    // could be read from the wrong one.
    pad.SetAxis(1, 0);
    pad.SetAxis(0, 30000);
    pad.Press(2);

    EXPECT_EQ(TXT_GetActiveWindow(), window_);
    // Forward was given at -30000 and needs no inversion. The turn was given at +30000, opposite
    // to the sign that the asked direction has on an axis that is not inverted, so
    // joystick_x_invert ends at 1.
    EXPECT_EQ(joystick_y_axis, 1);
    EXPECT_EQ(joystick_y_invert, 0);
    EXPECT_EQ(joystick_x_axis, 0);
    EXPECT_EQ(joystick_x_invert, 1);
    EXPECT_EQ(usejoystick, 1);
    EXPECT_STREQ(joystick_guid, pad.GUID().c_str());
    EXPECT_TRUE(ScreenShows("Controller        Plain Stick "));
}

TEST_F(CalibrationTest, EscapeLeavesNoControllerConfigured)
{
    // A configured pad to begin with, so that the cleared settings below are the work of the
    // aborted calibration and not start values.
    Configure(Attach("Plain Stick", 2, 4, 0));
    StartCalibration();
    PressKey(SDL_SCANCODE_ESCAPE);

    EXPECT_EQ(TXT_GetActiveWindow(), window_);
    EXPECT_EQ(usejoystick, 0);
    EXPECT_EQ(joystick_index, -1);
    EXPECT_TRUE(ScreenShows("Controller        None set "));
}

TEST_F(CalibrationTest, WithNoControllerAtAllTheUserIsToldWhatToTry)
{
    // Settings left from a controller that is gone: no pad is attached, yet they say that index 0
    // is in use. The attempt has to end with both cleared.
    usejoystick = 1;
    joystick_index = 0;
    StartCalibration();

    EXPECT_TRUE(ScreenShows("No gamepads or joysticks could be found."));
    EXPECT_TRUE(ScreenShows("some drivers or otherwise configure it."));
    EXPECT_EQ(usejoystick, 0);
    EXPECT_EQ(joystick_index, -1);
}

TEST_F(CalibrationTest, AGameControllerOutsideTheTableIsSetUpFromSDLsMapping)
{
    // The type makes SDL treat the pad as a game controller with a mapping, which is used when no
    // row of the table fits.
    VirtualPad &pad = Attach("Modern Pad", 6, 15, 1, SDL_JOYSTICK_TYPE_GAMECONTROLLER);
    // A mark in the last slot. The eight bound actions take slots 0 to 7, and the saved text must
    // still have 42 in slot 10.
    joystick_physical_buttons[10] = 42;
    StartCalibration();
    // Captured only to keep what the press prints out of the test output; the text is dropped
    // below.
    testing::internal::CaptureStdout();
    pad.Press(0);
    testing::internal::GetCapturedStdout();

    // no prompt: the window is back at once
    EXPECT_EQ(TXT_GetActiveWindow(), window_);
    // left stick moves and strafes, right stick turns and looks; shoulders
    // fire and run, the face buttons use, jump and change weapons
    EXPECT_EQ(GamepadLines(), "use_joystick                  1\n"
                              "joyb_fire                     0\n"
                              "joyb_strafe                   -1\n"
                              "joyb_use                      2\n"
                              "joyb_speed                    1\n"
                              "joyb_jump                     3\n"
                              "joystick_guid                 \"" +
                                  pad.GUID() +
                                  "\"\n"
                                  "joystick_index                0\n"
                                  "joystick_x_axis               2\n"
                                  "joystick_x_invert             0\n"
                                  "joystick_y_axis               1\n"
                                  "joystick_y_invert             0\n"
                                  "joystick_strafe_axis          0\n"
                                  "joystick_strafe_invert        0\n"
                                  "joystick_look_axis            3\n"
                                  "joystick_look_invert          0\n"
                                  "joystick_physical_button0     10\n"
                                  "joystick_physical_button1     9\n"
                                  "joystick_physical_button2     0\n"
                                  "joystick_physical_button3     1\n"
                                  "joystick_physical_button4     2\n"
                                  "joystick_physical_button5     3\n"
                                  "joystick_physical_button6     6\n"
                                  "joystick_physical_button7     4\n"
                                  "joystick_physical_button8     8\n"
                                  "joystick_physical_button9     9\n"
                                  "joystick_physical_button10    42\n"
                                  "joyb_strafeleft               -1\n"
                                  "joyb_straferight              -1\n"
                                  "joyb_menu_activate            6\n"
                                  "joyb_toggle_automap           7\n"
                                  "joyb_prevweapon               4\n"
                                  "joyb_nextweapon               5\n");
}

TEST_F(CalibrationTest, AGameControllerWithoutSticksMovesAndTurnsWithItsDPad)
{
    // With no axes at all there is no stick to map, so the D-pad buttons have to do.
    VirtualPad &pad = Attach("Retro Pad", 0, 15, 0, SDL_JOYSTICK_TYPE_GAMECONTROLLER);
    StartCalibration();
    testing::internal::CaptureStdout();
    pad.Press(0);
    testing::internal::GetCapturedStdout();

    EXPECT_EQ(TXT_GetActiveWindow(), window_);
    // SDL numbers the D-pad of a game controller 11 up, 12 down, 13 left and 14 right. Two
    // opposite buttons make one axis; strafing and looking get none and are -1.
    EXPECT_EQ(joystick_y_axis, JoystickButtonAxis(11, 12));
    EXPECT_EQ(joystick_x_axis, JoystickButtonAxis(13, 14));
    EXPECT_EQ(joystick_strafe_axis, -1);
    EXPECT_EQ(joystick_look_axis, -1);
}
} // namespace

namespace
{

using KnownJoystickTest = GamepadTest;

// Name, axes, buttons and hats all have to match, and the first row that fits wins. "8Bitdo NES30
// Pro Joystick" with 16 buttons gets row 17, but with 15 the prefix pattern of row 15 takes it;
// the plain name with 5 axes fits nothing. Upper and lower case count too.
TEST_F(KnownJoystickTest, AControllerMatchesTheFirstRowOfItsNameAndCounts)
{
    const struct
    {
        const char *name;
        int axes, buttons, hats;
        int row; // counting from 1, 0 for none
    } cases[] = {
        {"8Bitdo NES30 Pro", 6, 15, 1, 15}, // by the prefix pattern
        {"8Bitdo NES30 Pro", 6, 16, 1, 16},
        {"8Bitdo NES30 Pro Joystick", 6, 16, 1, 17},
        {"8Bitdo NES30 Pro Joystick", 6, 15, 1, 15},
        {"8Bitdo NES30 Pro", 5, 15, 1, 0},
        {"AIRFLO             ", 4, 13, 1, 2},
        {"AIRFLO", 4, 13, 1, 0}, // the trailing spaces count
        {"Wiimote (00:19:1d)", 6, 26, 0, 3},
        {"Wireless Controller", 6, 14, 1, 11},
        {"wireless controller", 6, 14, 1, 0},
        {"FC30 Pro", 4, 12, 1, 30},
    };
    for (const auto &c : cases)
    {
        VirtualPad &pad = Attach(c.name, c.axes, c.buttons, c.hats);
        // The lookup works on open devices, so this comes before GetJoystickType.
        ASSERT_TRUE(OpenAllJoysticks());

        const known_joystick_t *known = GetJoystickType(pad.Index());
        // The pointer difference counts from 0, so known_joysticks[14] is row 15. Null is kept out
        // of the subtraction and counts as row 0.
        EXPECT_EQ(known == nullptr ? 0 : known - known_joysticks + 1, c.row) << c.name;
        // IsKnownJoystick prints a report for an unknown pad, so the captured output must be empty
        // exactly when a row is expected.
        testing::internal::CaptureStdout();
        EXPECT_EQ(IsKnownJoystick(pad.Index()), c.row != 0) << c.name;
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out.empty(), c.row != 0) << c.name;

        // Closed and detached within the pass, so that one pad at a time is present and the next
        // case starts from an empty list.
        CloseAllJoysticks();
        Detach(pad);
    }
}

// LoadConfigurationSet hands out virtual buttons 0, 1, 2 and so on as it meets button entries.
// With joybspeed at 2, Fire, Speed and Use get 0, 1 and 2; with 29, Speed is passed over, Use gets
// 1 and the actions after it move down by one as well.
TEST_F(KnownJoystickTest, ASetNumbersItsButtonsInOrderAndLeavesAlwaysRunAlone)
{
    const struct
    {
        int speed_before;
        int fire, speed, use, prevweapon, nextweapon, menu;
    } cases[] = {
        {2, 0, 1, 2, 3, 4, 5},
        // always run: the set's speed entry takes no virtual button
        {29, 0, 29, 1, 2, 3, 4},
    };
    for (const auto &c : cases)
    {
        joybspeed = c.speed_before;
        // Leftovers that show what loading resets: the strafe axis must go back to -1, while slot
        // 10, which the set does not reach, keeps 42.
        joystick_strafe_axis = 2;
        joystick_physical_buttons[10] = 42;
        // The empty set goes first to clear old bindings; loaded second, it would wipe out the
        // Wiimote's.
        LoadConfigurationSet(empty_defaults);
        LoadConfigurationSet(known_joysticks[2].configs); // the Wiimote

        EXPECT_EQ(joybfire, c.fire);
        EXPECT_EQ(joybspeed, c.speed);
        EXPECT_EQ(joybuse, c.use);
        EXPECT_EQ(joybprevweapon, c.prevweapon);
        EXPECT_EQ(joybnextweapon, c.nextweapon);
        EXPECT_EQ(joybmenu, c.menu);
        // Fire and the menu share a physical button
        EXPECT_EQ(PhysicalForVirtualButton(joybfire), 9);
        // Sharing a physical button does not merge the actions: each has a virtual button of its
        // own, and both slots hold 9.
        EXPECT_EQ(PhysicalForVirtualButton(joybmenu), 9);
        EXPECT_EQ(joystick_x_axis, JoystickButtonAxis(2, 3));
        EXPECT_EQ(joystick_y_axis, JoystickButtonAxis(1, 0));
        EXPECT_EQ(joystick_strafe_axis, -1);
        EXPECT_EQ(joystick_physical_buttons[10], 42);
    }
}

// Thirteen entries meet eleven virtual buttons. Entry i asks for physical button 20 + i, even ones
// for Fire and odd ones for Use, so entry 9 leaves Use at 9 and entry 10 leaves Fire at 10 with
// button 30. Entries 11 and 12 are dropped; if taken, they would change both actions.
TEST_F(KnownJoystickTest, ASetWithMoreButtonsThanVirtualOnesStopsAtEleven)
{
    std::vector<joystick_config_t> set;
    for (int i = 0; i < 13; ++i)
    {
        set.push_back({i % 2 ? "joyb_use" : "joyb_fire", 20 + i});
    }
    // A null name ends the set, as the loader is given no length.
    set.push_back({nullptr, 0});

    LoadConfigurationSet(set.data());
    EXPECT_EQ(joybfire, 10);
    EXPECT_EQ(joybuse, 9);
    EXPECT_EQ(joystick_physical_buttons[10], 30);
}

TEST_F(KnownJoystickTest, CanonicalFormKeepsEveryActionOnItsPhysicalButton)
{
    LoadConfigurationSet(empty_defaults);
    LoadConfigurationSet(known_joysticks[0].configs); // the PlayStation 3 pad
    // Set after the load, so that always run is on whatever the set gave to Speed.
    joybspeed = 29;
    // The order is part of the test: the place in this list is the virtual button expected after
    // CanonicalizeButtons.
    int *const actions[] = {&joybfire,       &joybuse,         &joybstrafe,     &joybspeed,
                            &joybstrafeleft, &joybstraferight, &joybprevweapon, &joybnextweapon,
                            &joybjump,       &joybmenu,        &joybautomap};
    // Noted before the call, because CanonicalizeButtons renumbers the actions and rewrites the
    // slots together.
    std::vector<int> physical;
    for (int *action : actions)
    {
        physical.push_back(*action < 0 ? -1 : PhysicalForVirtualButton(*action));
    }

    CanonicalizeButtons();
    for (int i = 0; i < NUM_VIRTUAL_BUTTONS; ++i)
    {
        if (actions[i] == &joybspeed)
        {
            // Always run is no button and keeps its 29; the slot at its place, 3, holds its own
            // number.
            EXPECT_EQ(joybspeed, 29);
            EXPECT_EQ(joystick_physical_buttons[3], 3);
        }
        else if (physical[i] >= 0)
        {
            EXPECT_EQ(*actions[i], i);
            EXPECT_EQ(joystick_physical_buttons[i], physical[i]) << i;
        }
        else
        {
            EXPECT_EQ(*actions[i], -1);
        }
    }

    // nor does clearing a button take always run away
    ClearVariablesUsingButton(29, nullptr);
    EXPECT_EQ(joybspeed, 29);
}

// Jump is found at 8, its place in the canonical order. EXPECT_EXIT makes the failing call in a
// child process, so the fatal exit does not end the test run, and matches the message against the
// child's error output.
TEST(VirtualButtonForVariable, AVariableThatIsNoActionIsFatal)
{
    int not_an_action = 0;
    ScopedArgs args({"pelmy-setup", "-nogui"});

    EXPECT_EQ(VirtualButtonForVariable(&joybjump), 8);
    EXPECT_EXIT(VirtualButtonForVariable(&not_an_action), testing::ExitedWithCode(255),
                "Couldn't find virtual button");
}
} // namespace

namespace
{

TEST_F(ConfigJoystickTest, TheMainMenuOpensTheWindow)
{
    // Takes the user's way instead of calling ConfigJoystick, so the menu caption and the callback
    // behind it are checked together.
    MainMenu();
    ASSERT_TRUE(txt_test::ActivateCaption("Configure Gamepad/Joystick"));
    EXPECT_STREQ(TXT_GetActiveWindow()->title, "Gamepad/Joystick configuration");
}

TEST_F(ConfigJoystickTest, TheFieldsOfTheWindowBindWhatThePadPresses)
{
    VirtualPad &pad = Attach("Test Pad", 4, 12, 1);
    Configure(pad);
    ConfigJoystick(nullptr, nullptr);

    ASSERT_TRUE(txt_test::ActivateCaption("Use"));
    pad.Press(5);
    // Checked through the slot and not by joybuse itself, as the pad's button matters here and not
    // which virtual one was given out.
    EXPECT_EQ(PhysicalForVirtualButton(joybuse), 5);

    ASSERT_TRUE(txt_test::ActivateCaption("Look up/down"));
    pad.Press(0); // centred
    // The first press was made at rest; the second, with axis 3 held over, names the axis. The
    // negative value needs no inversion.
    pad.SetAxis(3, -25000);
    pad.Press(0);
    EXPECT_EQ(joystick_look_axis, 3);
    EXPECT_EQ(joystick_look_invert, 0);

    // Axes are shown by their number from 0 and buttons from 1: axis 3 is AXIS #3, while button 5
    // is BUTTON #6.
    EXPECT_TRUE(ScreenShows("Look up/down      AXIS #3 "));
    EXPECT_TRUE(ScreenShows("Use               BUTTON #6 "));
}

// While the window is open the configured controller's held buttons and
// the positions of the configured axes show, also after a button prompt
// has come and gone; the subsystem stops with the window (checked by the
// fixture).
TEST_F(ConfigJoystickTest, TheLineUnderTheButtonsShowsTheControllerRespond)
{
    VirtualPad &pad = Attach("Test Pad", 4, 12, 1);
    Configure(pad);
    // A third axis, taken from the hat, so that the line shows #1 for moving, #0 for turning and
    // another #0 for hat 0.
    joystick_strafe_axis = JoystickHatAxis(0, JOYSTICK_HAT_HORIZONTAL);
    ConfigJoystick(nullptr, nullptr);
    EXPECT_TRUE(ScreenShows("Pressed: none  #1[--o--] #0[--o--] #0[--o--]"));

    ASSERT_TRUE(txt_test::ActivateCaption("Use"));
    pad.Press(5);

    // The steps build on each other: what one holds or moves stays for the next, until the last
    // lets both buttons go. Buttons count from 1, so holding 11 adds 12. The o stands at the left
    // end for -32768, in the middle for 0 and at the right end for 32767.
    const struct
    {
        void (*move)(VirtualPad &pad);
        const char *shown;
    } steps[] = {
        {[](VirtualPad &pad) { pad.Hold(0); }, "Pressed: 1  #1[--o--]"},
        {[](VirtualPad &pad) { pad.Hold(11); }, "Pressed: 1 12  #1[--o--]"},
        {[](VirtualPad &pad) { pad.SetAxis(1, -32768); }, "Pressed: 1 12  #1[o----] #0[--o--]"},
        {[](VirtualPad &pad) { pad.SetAxis(0, 32767); }, "#1[o----] #0[----o] #0[--o--]"},
        {[](VirtualPad &pad) { pad.SetHat(0, SDL_HAT_LEFT); }, "#0[----o] #0[o----]"},
        {[](VirtualPad &pad)
         {
             pad.Release(0);
             pad.Release(11);
         },
         "Pressed: none  #1[o----]"},
    };
    for (const auto &step : steps)
    {
        step.move(pad);
        // The window has to handle the pad's events before the screen can show them.
        txt_test::DispatchAll();
        EXPECT_TRUE(ScreenShows(step.shown)) << step.shown << "\n" << txt_test::ScreenDump();
    }
}

// A button bound to one action is taken from the action that had it, and
// the window says so until the next key.
TEST_F(ConfigJoystickTest, AButtonTakenFromAnotherActionIsNamedUntilTheNextKey)
{
    VirtualPad &pad = Attach("Test Pad", 4, 12, 1);
    Configure(pad);
    ConfigJoystick(nullptr, nullptr);

    // The premise of the test: Configure left Use on physical button 3, so binding that button
    // elsewhere has an action to take it from.
    ASSERT_EQ(PhysicalForVirtualButton(joybuse), 3);
    EXPECT_FALSE(ScreenShows("was taken from"));

    ASSERT_TRUE(txt_test::ActivateCaption("Toggle Automap"));
    pad.Press(3);
    EXPECT_EQ(joybuse, -1);
    EXPECT_TRUE(ScreenShows("BUTTON #4 was taken from Use.")) << ActiveWindowDump();
    txt_test::PressKey(SDL_SCANCODE_DOWN);
    EXPECT_FALSE(ScreenShows("was taken from"));
}

} // namespace
