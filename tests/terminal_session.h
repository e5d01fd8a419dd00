#ifndef TERMINAL_SESSION_H
#define TERMINAL_SESSION_H

// A program in a real terminal for end-to-end tests: a detached tmux
// session of a chosen size (on a server of the test's own, with no display
// variables), driven with tmux send-keys and read with capture-pane. The
// program runs under a small script that records the terminal's settings
// (stty -a) before and after it, its process id and its exit status, and
// then keeps the pane open, so that what it left on the terminal can be
// read.

#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "test_support.h"

// Calls done every 20 ms until it is true (true) or timeout_ms have passed
// (false).
bool PollUntil(int timeout_ms, const std::function<bool()> &done);

class TerminalSession
{
  public:
    // Starts argv (argv[0] a path) in a cols x rows terminal, with env
    // ("NAME=value" or "NAME" to unset) on top of this process's
    // environment less DISPLAY and WAYLAND_DISPLAY.
    TerminalSession(int cols, int rows, const std::vector<std::string> &argv,
                    const std::vector<std::string> &env = {});
    ~TerminalSession();
    TerminalSession(const TerminalSession &) = delete;
    TerminalSession &operator=(const TerminalSession &) = delete;

    // tmux send-keys with these key names ("Down", "Enter", "F1", "BTab",
    // or text); false when tmux refused them.
    bool Keys(const std::vector<std::string> &keys) const;

    // The terminal's screen as text, one line per row; with colours, the
    // escape sequences of the cells' attributes in it (capture-pane -e).
    std::string Screen(bool colors = false) const;

    // Polls the screen until it shows the text (or no longer does), at most
    // timeout_ms; a failing wait adds the screen to the test's output.
    bool WaitForText(const std::string &text, int timeout_ms = 10000) const;
    bool WaitForTextGone(const std::string &text, int timeout_ms = 10000) const;

    // True when the caption is shown as the selected widget: its text on the
    // grey of the selection.
    bool Selected(const std::string &caption) const;

    // Down, until the widget with the caption is the selected one of the
    // active window (its text on the grey of the selection), at most 30
    // times; false when it never is.
    bool SelectCaption(const std::string &caption) const;

    // The cell (column, row) where the text starts on the screen (the
    // first match, in columns of characters), or nothing.
    std::optional<std::pair<int, int>> Find(const std::string &text) const;

    // Gives the terminal a new size.
    bool Resize(int cols, int rows) const;

    // The program's process id, once it has started (at most timeout_ms).
    std::optional<pid_t> ProgramPid(int timeout_ms = 10000) const;

    // The program's exit status (as the shell reports it: 128 + n for a
    // signal n), once it has ended (at most timeout_ms).
    std::optional<int> WaitForExit(int timeout_ms = 10000) const;

    // stty -a of the terminal before the program started and after it
    // ended (empty until then).
    std::string SttyBefore() const;
    std::string SttyAfter() const;

  private:
    ProcessResult Tmux(std::vector<std::string> args) const;

    TempDir dir_;
    std::string socket_;
};

#endif
