#ifndef E2E_HARNESS_H
#define E2E_HARNESS_H

// End-to-end runs of real programs: each test starts an X server of its
// own (Xvfb, on a free display) and drives the program's window with
// xdotool. The developer's display is never used. A test that fails leaves
// a screenshot, <Suite.Test>.png (then -2, -3...), in its working
// directory.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

#include "screen_reader.h"
#include "test_support.h"

// An Xvfb server for the life of the object. When it cannot start, the
// test fails and display() is empty.
class XServer
{
  public:
    XServer();
    ~XServer();
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;

    // The display name, ":N".
    const std::string &display() const { return display_; }

    // Runs an X client program (found on PATH) on this display.
    ProcessResult RunClient(std::vector<std::string> argv) const;

    // The keys this server holds down, one key name a line, "" when none;
    // "" and a failure when they cannot be read.
    std::string HeldKeys() const;

    // Saves a PNG picture of the whole screen; false on failure.
    bool Screenshot(const std::string &path) const;

    // Saves a screenshot under the current test's name (see above).
    void ScreenshotOfFailure() const;

  private:
    // Starts Xvfb on the display number; true once it accepts clients.
    bool StartOn(const std::string &xvfb, const std::string &number);

    TempDir dir_;
    pid_t pid_ = -1;
    std::string display_;
};

// A program started on an XServer: its window, input and end. Every wait
// has a time-out and fails the test clearly, with a screenshot, when it
// runs out.
class E2eProgram
{
  public:
    // Starts argv[0] (a path) with DISPLAY set to the server, SDL on X11 and
    // no leak check at the end; env ("NAME=value" to set, "NAME" to unset)
    // applies on top of that (DISPLAY excepted).
    E2eProgram(const XServer &x, const std::vector<std::string> &argv,
               const std::vector<std::string> &env = {});
    // Kills the program when it is still running (after a screenshot, when
    // the test has failed), and checks that no key is left held.
    ~E2eProgram();
    E2eProgram(const E2eProgram &) = delete;
    E2eProgram &operator=(const E2eProgram &) = delete;

    // Waits for a visible window whose title matches the regular
    // expression, gives it the keyboard focus and waits until the program
    // has drawn into it (it shows more than one colour); true then, false
    // (and a failure) when the program ended first or the time ran out.
    // Input sent after it reaches the program's running main loop, not a
    // window that is about to be replaced.
    bool WaitForWindow(const std::string &title, int timeout_ms = 10000);

    // Waits until the program's standard output holds the text; false (and
    // a failure) when the program ended first or the time ran out.
    bool WaitForOutput(const std::string &text, int timeout_ms = 10000);

    // The same for the program's standard error.
    bool WaitForErrorOutput(const std::string &text, int timeout_ms = 10000);

    // Sends keys (xdotool key names: "a", "Return", "ctrl+q", "F10") to the
    // window, one after another, each pressed and released. A key name
    // that xdotool does not know, a failed xdotool call, or input for a
    // program that has ended fails the test.
    void Key(const std::vector<std::string> &keys);

    // Types the text into the window (failures as for Key).
    void Type(const std::string &text);

    // Clicks the mouse button on a text cell of the window, the window's
    // area taken as a grid of cols x rows cells.
    void ClickCell(int col, int row, int button = 1, int cols = 80, int rows = 25);

    // The program's 80 x 25 text screen read back from a screenshot of its
    // window: 25 lines, each ended by a line feed, in UTF-8. Each cell is
    // matched against the toolkit's glyphs of the font that the window's
    // size implies; a cell that matches none reads '?'. Empty (and a
    // failure) when there is no window or no screenshot.
    std::string ScreenText();

    // Waits until the text is on the screen (ScreenText); false (and a
    // failure showing the last screen) when it did not appear in time.
    bool WaitForScreenText(const std::string &text, int timeout_ms = 10000);

    // Waits until the text is no longer on the screen: after input that
    // closes a window, so that the next input meets the window below it.
    // False (and a failure showing the last screen) when it stayed.
    bool WaitForScreenTextGone(const std::string &text, int timeout_ms = 10000);

    // Waits until the caption is on the screen as words of their own (not
    // part of a longer word: "No" is not found in "Not") and clicks its
    // first cell with the button; false (and a failure showing the last
    // screen) when the caption did not appear in time. A caption that is
    // already on the screen is clicked at once: after input that changes
    // the screen, wait first for what it leads to (WaitForScreenText,
    // WaitForScreenTextGone) when the caption may be there before.
    bool ClickCaption(const std::string &caption, int button = 1, int timeout_ms = 10000);

    // Waits for the program to end. On time-out it is killed, the test fails
    // and the status is -1. A key that the X server still holds then (it
    // would reach the next program on the server) fails the test.
    ProcessResult WaitForExit(int timeout_ms = 10000);

    // What the program has written to standard output so far.
    std::string Output() const;

    // The X window id found by WaitForWindow, or "" before.
    const std::string &window() const { return window_; }

  private:
    // Polls done until it holds; fails, naming what, when the program ends
    // first or the time runs out (detail is added to the message).
    bool WaitFor(const std::function<bool()> &done, const std::string &what, int timeout_ms,
                 const std::string &detail);
    void Xdotool(std::vector<std::string> args);
    // Waits until the text is on the screen (as words of their own when
    // whole_words), or with gone until it is not; the first cell of the
    // text in column and row.
    bool FindOnScreen(const std::string &text, bool whole_words, bool gone, int timeout_ms,
                      int &column, int &row);
    // A picture of the window, false with the reason in error.
    bool ReadPicture(RgbImage &image, std::string &error) const;
    // The text screen of the window, or "" with the reason in error.
    std::string ReadScreen(std::string &error) const;
    // True when the program has ended, waiting at most timeout_ms; its
    // status is kept in status_.
    bool Ended(int timeout_ms);
    // Fails the test when the X server holds a key; once per program, after
    // it has ended.
    void CheckNoKeyHeld();
    void Fail(const std::string &message);

    const XServer &x_;
    TempDir dir_;
    pid_t pid_ = -1;
    std::optional<int> status_;
    std::string window_;
    // where the screen lay in the window at the last reading
    mutable ScreenArea area_;
    bool screenshot_taken_ = false;
    bool keys_checked_ = false;
};

#endif
