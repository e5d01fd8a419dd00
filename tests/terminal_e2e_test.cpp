// The real pelmy-setup in a terminal (tmux), with no display: drawing, keys,
// the mouse, sizes, launching and the terminal given back as it was.

#include <csignal>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "fake_peers.h"
#include "setup_e2e_fixture.h"
#include "terminal_session.h"

namespace
{

namespace fs = std::filesystem;

// Tests look for this line after setup has ended, and ALaunchLeavesTheScreenToTheGameAndEndsSetup
// checks that it is absent when -terminal was asked for.
constexpr const char *kNoDisplayLine = "There was no display, so setup ran in the terminal.";

// Starts setup in a terminal session of a given size and reads back the two settings files it
// saves. The files are read anew on each call, so a test must let setup save, usually through
// QuitSaving, before it looks at them.
class TerminalE2eTest : public setup_e2e::SetupFilesTest
{
  protected:
    // Setup for Gorv in a cols x rows terminal; env on top of the root's.
    std::unique_ptr<TerminalSession> Start(std::vector<std::string> args = {}, int cols = 80,
                                           int rows = 25, std::vector<std::string> env = {}) const
    {
        // The caller's arguments end up behind the program and its game: {"-terminal"} becomes
        // setup, -game, gorv, -terminal.
        args.insert(args.begin(), {setup_, "-game", "gorv"});
        return StartCommand(args, cols, rows, env);
    }

    std::unique_ptr<TerminalSession> StartCommand(const std::vector<std::string> &argv, int cols,
                                                  int rows, std::vector<std::string> env) const
    {
        // No leak report under the sanitizers: setup ends from a button's
        // callback with its windows still open, as in the window's own
        // end-to-end tests (the headless tests check for leaks).
        env.insert(env.begin(), {"LANG=C.UTF-8", "LSAN_OPTIONS=detect_leaks=0"});
        return std::make_unique<TerminalSession>(cols, rows, argv, Environment(env));
    }

    std::string Extra() const
    {
        return ReadFileContents(root_.Path("data/pelmy-gorv/pelmy-gorv.cfg"));
    }
    std::string Main() const { return ReadFileContents(root_.Path("data/pelmy-gorv/default.cfg")); }
};

// Escape on the main menu and Enter on the quit dialog's first button,
// "Yes", and setup gone with status 0.
testing::AssertionResult QuitSaving(const TerminalSession &terminal)
{
    // The main menu must be the active window, since Escape goes to whichever window is on top.
    // The chain stops at the first step that fails, and the wait in the middle keeps Enter from
    // being sent before the dialog is there.
    if (!terminal.Keys({"Escape"}) || !terminal.WaitForText("Save settings?") ||
        !terminal.SelectCaption("  Yes  ") || !terminal.Keys({"Enter"}))
    {
        return testing::AssertionFailure() << "no quit dialog";
    }
    // An empty optional compares unequal to 0, so a setup that has not ended in time fails here
    // too and is reported as status -1.
    std::optional<int> status = terminal.WaitForExit();
    if (status != 0)
    {
        return testing::AssertionFailure() << "status " << status.value_or(-1);
    }
    return testing::AssertionSuccess();
}

TEST_F(TerminalE2eTest, TheMainMenuIsDrawnWithItsFramesAndColours)
{
    auto terminal = Start();
    // The whole row is awaited, right frame included, so the screen read next is not caught before
    // this row is drawn.
    ASSERT_TRUE(terminal->WaitForText("│ Configure Display               │"));

    const std::string screen = terminal->Screen();
    EXPECT_NE(screen.find(" Pelmy Gorv Setup ver 5.8.0"), std::string::npos);
    EXPECT_NE(screen.find("┌─────"), std::string::npos);
    EXPECT_NE(screen.find("▒▒▒▒"), std::string::npos);
    EXPECT_NE(screen.find("ESC=Quit  F2=Warp  ENTER=Select"), std::string::npos);
    // the title bar black on grey, the desktop grey on blue
    const std::string colors = terminal->Screen(true);
    EXPECT_NE(colors.find("\x1b[30m\x1b[47m Pelmy Gorv Setup"), std::string::npos) << colors;
    EXPECT_NE(colors.find("\x1b[37m\x1b[44m▒"), std::string::npos) << colors;
    EXPECT_TRUE(QuitSaving(*terminal));
    // said once the screen was left
    EXPECT_TRUE(terminal->WaitForText(kNoDisplayLine));
}

TEST_F(TerminalE2eTest, ADisplayThatCannotBeReachedLeavesSetupInTheTerminal)
{
    // A display is named but nothing is expected to answer there. Setup must fall back as it does
    // with no DISPLAY, with the same line at the end.
    auto terminal = Start({}, 80, 25, {"DISPLAY=:9731"});
    ASSERT_TRUE(terminal->WaitForText("Main Menu"));
    EXPECT_TRUE(QuitSaving(*terminal));
    EXPECT_TRUE(terminal->WaitForText(kNoDisplayLine));
}

TEST_F(TerminalE2eTest, ATerminalThatCannotShowTheScreenIsRefused)
{
    for (const char *term : {"TERM=dumb", "TERM=no-such-terminal"})
    {
        auto terminal = Start({}, 80, 25, {term});
        // 255 is what a parent process sees for an exit status of -1, as just the low eight bits
        // are passed on.
        EXPECT_EQ(terminal->WaitForExit(), 255) << term;
        EXPECT_TRUE(terminal->WaitForText("Failed to initialize GUI")) << term;
        // Even a refused start must leave the terminal's modes alone.
        EXPECT_EQ(terminal->SttyAfter(), terminal->SttyBefore()) << term;
    }
}

TEST_F(TerminalE2eTest, TheScreenIsDrawnWhateverColoursTheTerminalHas)
{
    // sixteen colours (and a palette that can be redefined), eight, none
    for (const char *term : {"TERM=xterm-256color", "TERM=screen", "TERM=vt100"})
    {
        auto terminal = Start({}, 80, 25, {term});
        EXPECT_TRUE(terminal->WaitForText("│ Configure Display               │")) << term;
        // without colours the selection is not grey: the dialog's own choice,
        // "Yes", answers it
        ASSERT_TRUE(terminal->Keys({"Escape"}));
        ASSERT_TRUE(terminal->WaitForText("Save settings?")) << term;
        ASSERT_TRUE(terminal->Keys({"Enter"}));
        EXPECT_EQ(terminal->WaitForExit(), 0) << term;
        EXPECT_EQ(terminal->SttyAfter(), terminal->SttyBefore()) << term;
    }
}

TEST_F(TerminalE2eTest, WithoutAUTF8LocaleTheFramesArePlainASCII)
{
    // LC_ALL outranks LANG, so the UTF-8 locale that StartCommand puts in cannot win.
    auto terminal = Start({}, 80, 25, {"LANG=C", "LC_ALL=C"});
    ASSERT_TRUE(terminal->WaitForText("| Configure Display               |"));

    const std::string screen = terminal->Screen();
    EXPECT_NE(screen.find("+-----"), std::string::npos);
    EXPECT_NE(screen.find("####"), std::string::npos);
    // One frame character left over would mean that part of the screen skipped the ASCII
    // replacement.
    EXPECT_EQ(screen.find("│"), std::string::npos);
    EXPECT_TRUE(QuitSaving(*terminal));
}

// The keyboard window open.
bool OpenKeyboardWindow(const TerminalSession &terminal)
{
    // The steps run in order and stop at the first failure. The last wait matters to callers: keys
    // sent before the window is open would go to the main menu.
    return terminal.WaitForText("Main Menu") && terminal.SelectCaption("Configure Keyboard") &&
           terminal.Keys({"Enter"}) && terminal.WaitForText("Keyboard configuration");
}

TEST_F(TerminalE2eTest, ASettingChangedIsSavedThroughTheQuitDialog)
{
    auto terminal = Start();
    ASSERT_TRUE(OpenKeyboardWindow(*terminal));
    // The marker is part of the caption, so this also checks that the option starts switched off.
    ASSERT_TRUE(terminal->SelectCaption("( ) Always run"));
    ASSERT_TRUE(terminal->Keys({"Space"}));
    ASSERT_TRUE(terminal->WaitForText("(•) Always run"));
    ASSERT_TRUE(terminal->Keys({"Escape"}));
    // QuitSaving sends an Escape of its own, which is meant for the main menu, so the keyboard
    // window must be gone first.
    ASSERT_TRUE(terminal->WaitForTextGone("Keyboard configuration"));

    EXPECT_TRUE(QuitSaving(*terminal));
    // Always run has no line of its own here: switching it on shows up as joyb_speed 29.
    EXPECT_NE(Main().find("joyb_speed                    29\n"), std::string::npos) << Main();
}

TEST_F(TerminalE2eTest, TheKeyPromptBindsWhatTheTerminalReportsAndSaysWhatItCannot)
{
    auto terminal = Start();
    ASSERT_TRUE(OpenKeyboardWindow(*terminal));
    // The trailing space keeps the search from matching a longer word that begins with UP.
    ASSERT_TRUE(terminal->SelectCaption("UP "));
    ASSERT_TRUE(terminal->Keys({"Enter"}));
    ASSERT_TRUE(terminal->WaitForText("Press the new key..."));
    EXPECT_TRUE(terminal->WaitForText("A terminal cannot report a lone Shift, Ctrl"));

    ASSERT_TRUE(terminal->Keys({"W"}));
    ASSERT_TRUE(terminal->WaitForTextGone("Press the new key..."));
    // The row is matched together with its new key, so a W elsewhere on the screen does not count.
    EXPECT_TRUE(terminal->WaitForText("Move Forward   W "));
}

TEST_F(TerminalE2eTest, EveryKeyATerminalReportsIsBoundAsTheWindowWouldBindIt)
{
    auto terminal = Start();
    ASSERT_TRUE(OpenKeyboardWindow(*terminal));
    // Selected once for the whole loop: the row keeps the selection after each binding, so Enter
    // alone opens the prompt again.
    ASSERT_TRUE(terminal->SelectCaption("UP "));
    // tmux's key name, and the key's name in setup
    const std::pair<const char *, const char *> keys[] = {
        {"F1", "F1"},      {"F5", "F5"},         {"F10", "F10"}, {"F11", "F11"},
        {"F12", "F12"},    {"Home", "HOME"},     {"End", "END"}, {"PPage", "PGUP"},
        {"NPage", "PGDN"}, {"IC", "INS"},        {"DC", "DEL"},  {"Left", "LEFT"},
        {"Up", "UP"},      {"BSpace", "BACKSP"}, {"Tab", "TAB"}, {"A", "A"},
        {"z", "Z"},        {"Space", "SPACE"},   {"-", "-"},
    };
    for (const auto &[key, name] : keys)
    {
        ASSERT_TRUE(terminal->Keys({"Enter"}));
        ASSERT_TRUE(terminal->WaitForText("Press the new key...")) << key;
        ASSERT_TRUE(terminal->Keys({key}));
        ASSERT_TRUE(terminal->WaitForTextGone("Press the new key...")) << key;
        // The space after the name tells F1 from F10, F11 and F12, which begin with the same two
        // characters.
        EXPECT_TRUE(terminal->WaitForText(std::string("Move Forward   ") + name + " ")) << key;
    }
}

TEST_F(TerminalE2eTest, TypedUTF8TextIsEditedInAnInputBox)
{
    auto terminal = Start();
    ASSERT_TRUE(terminal->WaitForText("Main Menu"));
    ASSERT_TRUE(terminal->SelectCaption("Multiplayer Configuration"));
    ASSERT_TRUE(terminal->Keys({"Enter"}));
    ASSERT_TRUE(terminal->WaitForText("Player name:"));
    // Backspace empties the field; typing on it edits it, from the first
    // character on
    ASSERT_TRUE(terminal->Keys({"BSpace"}));
    // The -l flag makes tmux send the text as typed characters instead of looking it up as a key
    // name.
    ASSERT_TRUE(terminal->Keys({"-l", "Zoëx"}));
    ASSERT_TRUE(terminal->WaitForText("Zoëx"));
    // Backspace takes off the x and Enter ends the edit, which leaves Zoë.
    ASSERT_TRUE(terminal->Keys({"BSpace", "Enter"}));
    // Waiting for the longer text to go shows that the Backspace was handled before the window is
    // closed.
    ASSERT_TRUE(terminal->WaitForTextGone("Zoëx"));
    ASSERT_TRUE(terminal->Keys({"Escape"}));
    ASSERT_TRUE(terminal->WaitForTextGone("Player name:"));

    EXPECT_TRUE(QuitSaving(*terminal));
    // The ë must reach the file whole, as its two UTF-8 bytes.
    EXPECT_NE(Extra().find("player_name                   \"Zoë\"\n"), std::string::npos)
        << Extra();
}

TEST_F(TerminalE2eTest, TabAndShiftTabMoveTheSelection)
{
    auto terminal = Start();
    ASSERT_TRUE(terminal->WaitForText("Main Menu"));
    ASSERT_TRUE(terminal->Selected("Configure Display"));

    ASSERT_TRUE(terminal->Keys({"Tab"}));
    // Sending a key does not wait for setup to redraw, so the selection is polled instead of being
    // read once.
    EXPECT_TRUE(PollUntil(10000, [&] { return terminal->Selected("Configure Sound"); }));
    ASSERT_TRUE(terminal->Keys({"BTab"}));
    EXPECT_TRUE(PollUntil(10000, [&] { return terminal->Selected("Configure Display"); }));
}

TEST_F(TerminalE2eTest, AltWithALetterIsNoEscape)
{
    auto terminal = Start();
    ASSERT_TRUE(terminal->WaitForText("Main Menu"));
    // Escape and x at once, then a key whose effect shows that both were read
    ASSERT_TRUE(terminal->Keys({"M-x", "Tab"}));
    // The Tab was sent after Alt+x, so once its effect shows, Alt+x has been dealt with as well.
    // Looking for the dialog any earlier could pass just because setup had not read the keys yet.
    ASSERT_TRUE(PollUntil(10000, [&] { return terminal->Selected("Configure Sound"); }));
    EXPECT_EQ(terminal->Screen().find("Save settings?"), std::string::npos);

    // A lone Escape must still work, so ignoring the one in front of x cannot be done by ignoring
    // Escape altogether.
    ASSERT_TRUE(terminal->Keys({"Escape"}));
    EXPECT_TRUE(terminal->WaitForText("Save settings?"));
}

TEST_F(TerminalE2eTest, TheTerminalIsGivenBackAsItWas)
{
    auto terminal = Start();
    ASSERT_TRUE(terminal->WaitForText("Main Menu"));
    EXPECT_TRUE(QuitSaving(*terminal));
    // Two empty strings would compare equal below, so this makes sure that there are modes to
    // compare.
    EXPECT_FALSE(terminal->SttyBefore().empty());
    EXPECT_EQ(terminal->SttyAfter(), terminal->SttyBefore());
}

TEST_F(TerminalE2eTest, EndingSignalsGiveTheTerminalBackToo)
{
    // Each signal ends its setup, so each needs a session of its own.
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
    {
        auto terminal = Start();
        ASSERT_TRUE(terminal->WaitForText("Main Menu"));
        std::optional<pid_t> pid = terminal->ProgramPid();
        ASSERT_TRUE(pid.has_value());
        // A result of 0 says that the signal was sent, not that setup has handled it; the wait for
        // the exit covers that.
        ASSERT_EQ(kill(*pid, sig), 0);

        // 128 plus the signal's number is how a shell reports a program ended by a signal: 143 for
        // SIGTERM, 130 for SIGINT and 129 for SIGHUP.
        EXPECT_EQ(terminal->WaitForExit(), 128 + sig) << strsignal(sig);
        EXPECT_EQ(terminal->SttyAfter(), terminal->SttyBefore()) << strsignal(sig);
        // off the alternate screen: the shell's text shows again
        EXPECT_TRUE(terminal->WaitForTextGone("Main Menu")) << strsignal(sig);
    }
}

TEST_F(TerminalE2eTest, ATerminalTooSmallSaysSoAndTheScreenComesBackWhenItGrows)
{
    auto terminal = Start({}, 100, 30);
    ASSERT_TRUE(terminal->WaitForText("Main Menu"));
    // centred: 10 columns and 2 rows of border
    std::optional<std::pair<int, int>> title = terminal->Find("Pelmy Gorv Setup");
    ASSERT_TRUE(title.has_value());
    // Positions count from 0. The border gives (100 - 80) / 2 = 10 columns, and the title bar
    // starts with a space, so the text is at column 11. The rows give (30 - 25) / 2 = 2, rounded
    // down.
    EXPECT_EQ(*title, std::make_pair(11, 2));

    // The first two sizes each miss by one, in width and then in height, to check both limits. At
    // 20 columns the message is cut after "The terminal is 20×5", which is exactly 20 characters.
    const struct
    {
        int cols, rows;
        std::string shown;
    } sizes[] = {
        {79, 25, "The terminal is 79×25; setup needs 80×25."},
        {80, 24, "The terminal is 80×24; setup needs 80×25."},
        {60, 10, "The terminal is 60×10; setup needs 80×25."},
        // cut at the terminal's width
        {20, 5, "The terminal is 20×5"},
        // nothing to read, but nothing breaks either
        {1, 1, ""},
    };
    // One setup goes through the sizes in turn, so it has to survive each change and not just a
    // small start.
    for (const auto &size : sizes)
    {
        ASSERT_TRUE(terminal->Resize(size.cols, size.rows));
        if (!size.shown.empty())
        {
            EXPECT_TRUE(terminal->WaitForText(size.shown)) << size.cols << "x" << size.rows;
        }
        EXPECT_TRUE(terminal->WaitForTextGone("Main Menu"));
    }
    // Exactly the size needed: 80×25 must count as large enough.
    ASSERT_TRUE(terminal->Resize(80, 25));
    EXPECT_TRUE(terminal->WaitForText("│ Configure Display               │"));
    EXPECT_TRUE(terminal->WaitForTextGone("The terminal is"));
    EXPECT_TRUE(QuitSaving(*terminal));
}

TEST_F(TerminalE2eTest, StartedInATerminalTooSmallSetupWaitsForItToGrow)
{
    auto terminal = Start({}, 60, 20);
    // Unlike a terminal of the wrong type, one that is too small does not end setup; it keeps
    // running and waits for a resize.
    ASSERT_TRUE(terminal->WaitForText("The terminal is 60×20; setup needs 80×25."));

    ASSERT_TRUE(terminal->Resize(80, 25));
    EXPECT_TRUE(terminal->WaitForText("│ Configure Display               │"));
    EXPECT_TRUE(QuitSaving(*terminal));
}

TEST_F(TerminalE2eTest, ALaunchLeavesTheScreenToTheGameAndEndsSetup)
{
    // The launch needs games to start; what they were given is read back from the record directory
    // below.
    InstallGames();
    auto terminal = Start({"-terminal"});
    ASSERT_TRUE(terminal->WaitForText("Main Menu"));
    ASSERT_TRUE(terminal->SelectCaption("Save parameters and launch GORV"));
    ASSERT_TRUE(terminal->Keys({"Enter"}));

    EXPECT_EQ(terminal->WaitForExit(), 0);
    EXPECT_TRUE(fs::exists(root_.Path("record/args")));
    // One argument to a line. Setup's own -game gorv and -terminal are handed on to the game.
    EXPECT_EQ(Record("response"), "-game\ngorv\n-terminal\n");
    // The modes are compared after the game as well, so neither the handover nor setup's end may
    // leave them changed.
    EXPECT_EQ(terminal->SttyAfter(), terminal->SttyBefore());
    // chosen on the command line: nothing to explain
    EXPECT_EQ(terminal->Screen().find(kNoDisplayLine), std::string::npos);
}

TEST_F(TerminalE2eTest, ATestRunGivesTheScreenBackAfterTheGame)
{
    InstallGames();
    auto terminal = Start();
    ASSERT_TRUE(terminal->WaitForText("Main Menu"));
    ASSERT_TRUE(terminal->SelectCaption("Configure Keyboard"));
    ASSERT_TRUE(terminal->Keys({"Enter"}));
    ASSERT_TRUE(terminal->WaitForText("Keyboard configuration"));
    ASSERT_TRUE(terminal->Keys({"t"}));

    // The recorded arguments prove that the game ran. Without this, a test run that did nothing
    // could still pass the checks on the window.
    EXPECT_TRUE(PollUntil(10000, [&] { return fs::exists(root_.Path("record/args")); }));
    // drawn again once the game has ended
    ASSERT_TRUE(terminal->WaitForTextGone("Starting Gorv"));
    // Setup must come back to the window the test run was started from, not to the main menu.
    EXPECT_TRUE(terminal->WaitForText("Keyboard configuration"));
    ASSERT_TRUE(terminal->Keys({"Escape"}));
    ASSERT_TRUE(terminal->WaitForTextGone("Keyboard configuration"));
    EXPECT_TRUE(QuitSaving(*terminal));
    EXPECT_EQ(terminal->SttyAfter(), terminal->SttyBefore());
}

// SDL's joystick subsystem runs without its video: with no controller
// attached, the search for one says so.
TEST_F(TerminalE2eTest, TheGamepadWindowLooksForControllersWithoutAWindow)
{
    auto terminal = Start();
    ASSERT_TRUE(terminal->WaitForText("Main Menu"));
    ASSERT_TRUE(terminal->SelectCaption("Configure Gamepad/Joystick"));
    ASSERT_TRUE(terminal->Keys({"Enter"}));
    ASSERT_TRUE(terminal->WaitForText("Gamepad/Joystick configuration"));
    // This is the text on the controller button while no controller is chosen; pressing it starts
    // the search.
    ASSERT_TRUE(terminal->SelectCaption("None set"));
    ASSERT_TRUE(terminal->Keys({"Enter"}));

    EXPECT_TRUE(terminal->WaitForText("No gamepads or joysticks could be found."));
    ASSERT_TRUE(terminal->Keys({"Escape"}));
    EXPECT_TRUE(terminal->WaitForTextGone("No gamepads or joysticks could be found."));
}

// The terminal's wait also ends on the query socket: the answers of the
// servers a fake master lists on loopback come into the Internet browser.
TEST_F(TerminalE2eTest, TheInternetBrowserListsTheServersThatAnswer)
{
    // Declared before the terminal, so the session is destroyed first and setup does not outlive
    // the servers it talks to.
    FakePeers peers;
    ServerBehaviour server;
    server.info.description = "Terminal game";
    server.info.num_players = 2;
    // The server is added before the master because the master's list needs its address. Both are
    // in place before the peers start.
    const int answering = peers.AddServer(server);
    MasterBehaviour master;
    master.entries = {peers.Address(answering)};
    const int listing = peers.AddMaster(master);
    peers.Start();
    // This setting points setup at the fake master, so the search stays on this machine.
    auto terminal = Start({}, 80, 25, {"PELMY_MASTER_SERVER=" + peers.Address(listing)});
    ASSERT_TRUE(terminal->WaitForText("Main Menu"));
    ASSERT_TRUE(terminal->SelectCaption("Join a Network Game"));
    ASSERT_TRUE(terminal->Keys({"Enter"}));
    ASSERT_TRUE(terminal->WaitForText("Find server on Internet..."));
    ASSERT_TRUE(terminal->SelectCaption("Find server on Internet..."));
    ASSERT_TRUE(terminal->Keys({"Enter"}));

    // The 2 is num_players from above and the text is the description, so the row must come from
    // the fake server's own answer.
    ASSERT_TRUE(terminal->WaitForText("(2/4) Terminal game")) << terminal->Screen();
    // The address of the game server is expected, not that of the master that listed it.
    EXPECT_NE(terminal->Screen().find(peers.Address(answering)), std::string::npos);
    ASSERT_TRUE(terminal->Keys({"Escape"}));
    EXPECT_TRUE(terminal->WaitForTextGone("Terminal game"));
}

TEST_F(TerminalE2eTest, HelpShowsTheAddressInAMessageBox)
{
    auto terminal = Start();
    ASSERT_TRUE(terminal->WaitForText("Main Menu"));
    ASSERT_TRUE(terminal->Keys({"F1"}));

    EXPECT_TRUE(terminal->WaitForText("There is no display to show the help page on."));
    EXPECT_TRUE(terminal->WaitForText("https://www.pelmy.org/help/setup"));
}

TEST_F(TerminalE2eTest, MusicPacksShowTheFolderInAMessageBox)
{
    auto terminal = Start();
    ASSERT_TRUE(terminal->WaitForText("Main Menu"));
    ASSERT_TRUE(terminal->SelectCaption("Configure Sound"));
    ASSERT_TRUE(terminal->Keys({"Enter"}));
    ASSERT_TRUE(terminal->WaitForText("Sound configuration"));
    ASSERT_TRUE(terminal->Keys({"m"}));

    EXPECT_TRUE(terminal->WaitForText("There is no display to show the folder on."));
    // The test sets no folder itself, so the one named has to be the one setup works out below its
    // data directory.
    EXPECT_TRUE(terminal->WaitForText(root_.Path("data/pelmy-gorv/music-packs")));
}

// Setup behind the mouse driver, which writes the terminal's mouse reports
// of the commands sent to the FIFO mouse_ into setup's own terminal.
class TerminalMouseTest : public TerminalE2eTest
{
  protected:
    std::unique_ptr<TerminalSession> StartWithMouse() const
    {
        // The FIFO must exist before the driver is started with its path, and the mode lets the
        // current user alone read and write it.
        EXPECT_EQ(mkfifo(mouse_.c_str(), 0600), 0);
        return StartCommand(
            {"/usr/bin/python3", PELMY_TERMINAL_MOUSE_DRIVER, mouse_, setup_, "-game", "gorv"}, 80,
            25, {});
    }

    // The command for the cell two columns into the text on the screen.
    bool Mouse(const TerminalSession &terminal, const std::string &command, const std::string &text,
               const std::string &more = "") const
    {
        // The text must already be on the screen, so callers wait for it first. A missing text is
        // reported together with the screen, which shows what was there instead.
        std::optional<std::pair<int, int>> at = terminal.Find(text);
        if (!at.has_value())
        {
            ADD_FAILURE() << "no " << text << " on the screen:\n" << terminal.Screen();
            return false;
        }
        // For text at column 10 of row 5, "click" writes "click 12 5", and "wheel" with " down"
        // writes "wheel 12 5 down". The stream is a temporary, so it closes at the end of the
        // statement and the line is flushed then. Opening a FIFO for writing waits until the
        // driver has it open for reading.
        std::ofstream(mouse_) << command << " " << at->first + 2 << " " << at->second << more
                              << "\n";
        return true;
    }

    // Base classes are constructed first, so root_ is ready when this path is made from it.
    const std::string mouse_ = root_.Path("mouse");
};

TEST_F(TerminalMouseTest, AClickPressesTheButtonUnderIt)
{
    auto terminal = StartWithMouse();
    ASSERT_TRUE(terminal->WaitForText("Configure Sound"));
    ASSERT_TRUE(Mouse(*terminal, "click", "Configure Sound"));
    EXPECT_TRUE(terminal->WaitForText("Sound configuration"));
}

TEST_F(TerminalMouseTest, TheWheelScrollsAScrollPane)
{
    auto terminal = StartWithMouse();
    ASSERT_TRUE(OpenKeyboardWindow(*terminal));
    // The heading awaited next is in the window this click opens, so the click must have landed
    // before the wheel is tried.
    ASSERT_TRUE(Mouse(*terminal, "click", "More controls..."));
    ASSERT_TRUE(terminal->WaitForText("- View -"));

    ASSERT_TRUE(Mouse(*terminal, "wheel", "Look up", " down"));
    EXPECT_TRUE(terminal->WaitForTextGone("- View -"));
    // A different row is aimed at, because Mouse needs a text that is on the screen once the pane
    // has scrolled down.
    ASSERT_TRUE(Mouse(*terminal, "wheel", "Strafe Left (alt.)", " up"));
    // The heading that scrolled away is back, so the wheel works in both directions.
    EXPECT_TRUE(terminal->WaitForText("- View -"));
}

} // namespace
