/*
 * Runs a program in a detached tmux session and lets a test act on it through one short tmux
 * command per call. All calls share the session named "t" on a server reached through a socket in
 * the object's temporary directory. What the program does comes back in two ways: as captures of
 * the pane's screen, and as small files that the wrapper script leaves in the same directory.
 * Nothing signals a change, so the waiting calls poll one of the two through PollUntil.
 */
#include "terminal_session.h"

#include <chrono>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

namespace
{

constexpr const char *kTmux = "/usr/bin/tmux";
constexpr int kPollMs = 20;

// Runs the program and then keeps the pane, recording what the class reads.
constexpr const char *kWrapper = R"(#!/bin/sh
d=$(dirname "$0")
stty -a > "$d/stty-before"
sh -c 'echo $$ > "$0.tmp" && mv "$0.tmp" "$0" && exec "$@"' "$d/pid" "$@"
status=$?
stty -a > "$d/stty-after.tmp" && mv "$d/stty-after.tmp" "$d/stty-after"
echo $status > "$d/status.tmp" && mv "$d/status.tmp" "$d/status"
exec tail -f /dev/null
)";

} // namespace

// The condition is tested before the clock, so done runs at least once even with a timeout of 0.
bool PollUntil(int timeout_ms, const std::function<bool()> &done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;)
    {
        if (done())
        {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline)
        {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
}

namespace
{

// The number of characters (not bytes) of UTF-8 text.
int CharacterCount(const std::string &text)
{
    int count = 0;
    for (unsigned char c : text)
    {
        // Continuation bytes have the form 10xxxxxx and are left out: "é" is c3 a9, of which only
        // c3 counts, giving 1.
        count += (c & 0xc0) != 0x80;
    }
    return count;
}

// The numbers of a select-graphic-rendition sequence ("30;47").
std::vector<int> SgrNumbers(const std::string &params)
{
    std::vector<int> numbers;
    std::istringstream in(params);
    for (std::string n; std::getline(in, n, ';');)
    {
        // An empty field stands for 0, so "30;;47" gives 30, 0, 47.
        numbers.push_back(n.empty() ? 0 : std::stoi(n));
    }
    return numbers;
}

// True when the text ends on a cell with a grey background (SGR 47) in a
// screen captured with its escape sequences: the toolkit's selection (of a
// check box, only its label is grey).
bool ShownOnGrey(const std::string &screen, const std::string &text)
{
    std::string plain;
    // Holds one entry per byte of plain, so an offset found in plain can be looked up here
    // directly.
    std::vector<bool> grey;
    bool on_grey = false;

    for (size_t i = 0; i < screen.size();)
    {
        if (screen.compare(i, 2, "\x1b[") == 0)
        {
            const size_t end = screen.find('m', i);
            if (end == std::string::npos)
            {
                break;
            }
            for (int n : SgrNumbers(screen.substr(i + 2, end - i - 2)))
            {
                // 47 turns grey on, while 0 or another number from 40 to 49 turns it off; the rest
                // leave it alone. After "30;47" the cells are grey, a following "1" keeps them so,
                // and "44" ends it.
                on_grey = n == 47 || (on_grey && !(n == 0 || (n >= 40 && n <= 49)));
            }
            i = end + 1;
            continue;
        }
        plain += screen[i++];
        grey.push_back(on_grey);
    }
    // The same text may also stand elsewhere without the highlight, so the search goes on past
    // matches that are not grey.
    for (size_t at = plain.find(text); at != std::string::npos; at = plain.find(text, at + 1))
    {
        if (grey[at + text.size() - 1])
        {
            return true;
        }
    }
    return false;
}

// A file that is missing, empty or without a leading number gives nothing, which lets callers poll
// for a file that is yet to appear.
std::optional<int> ReadNumber(const std::string &path)
{
    std::istringstream in(ReadFileContents(path));
    int value;
    if (in >> value)
    {
        return value;
    }
    return std::nullopt;
}

} // namespace

// socket_ is built from dir_, so dir_ has to stay declared before it in the class.
TerminalSession::TerminalSession(int cols, int rows, const std::vector<std::string> &argv,
                                 const std::vector<std::string> &env)
    : socket_(dir_.Path("tmux.socket"))
{
    // The script takes its directory from its own path, so its files land in dir_. The inner shell
    // writes its process id and then becomes the program through exec, which keeps that id. The
    // pid, stty-after and status files are renamed into place, so a poll cannot read one half
    // written.
    const std::string wrapper = dir_.WriteFile("run", kWrapper);
    std::vector<std::string> args = {
        "-f",          "/dev/null",          "new-session", "-d", "-x",      std::to_string(cols),
        "-y",          std::to_string(rows), "-s",          "t",  "/bin/sh", wrapper,
        "/usr/bin/env"};
    // env takes its options before the assignments
    for (const std::string &e : env)
    {
        if (e.find('=') == std::string::npos)
        {
            // With env {"A=1", "B"} the command becomes "env -u B A=1", followed by argv.
            args.insert(args.end(), {"-u", e});
        }
    }
    for (const std::string &e : env)
    {
        if (e.find('=') != std::string::npos)
        {
            args.push_back(e);
        }
    }
    args.insert(args.end(), argv.begin(), argv.end());
    ProcessResult r = Tmux(args);
    // A failed start is recorded as a test failure but does not stop the constructor.
    EXPECT_EQ(r.status, 0) << "tmux: " << r.err;
}

TerminalSession::~TerminalSession()
{
    // The body runs before the members are destroyed, so the socket is still there to reach the
    // server by. Killing it also ends the pane that the script holds open.
    Tmux({"kill-server"});
}

// Names without a value are unset: TMUX, so that a test run inside tmux is not taken for a nested
// session, and LC_ALL, because it would override the UTF-8 LANG given here.
ProcessResult TerminalSession::Tmux(std::vector<std::string> args) const
{
    args.insert(args.begin(), {kTmux, "-S", socket_});
    // the server is started by the first command and keeps this environment
    return RunProcess(args, {"DISPLAY", "WAYLAND_DISPLAY", "TMUX", "LANG=C.UTF-8", "LC_ALL"});
}

bool TerminalSession::Keys(const std::vector<std::string> &keys) const
{
    std::vector<std::string> args = {"send-keys", "-t", "t"};
    args.insert(args.end(), keys.begin(), keys.end());
    return Tmux(args).status == 0;
}

std::string TerminalSession::Screen(bool colors) const
{
    std::vector<std::string> args = {"capture-pane", "-p", "-t", "t"};
    if (colors)
    {
        args.push_back("-e");
    }
    return Tmux(args).out;
}

bool TerminalSession::WaitForText(const std::string &text, int timeout_ms) const
{
    if (PollUntil(timeout_ms, [&] { return Screen().find(text) != std::string::npos; }))
    {
        return true;
    }
    // The screen in the message is a new capture and may differ from the last one polled.
    ADD_FAILURE() << "\"" << text << "\" never showed; the screen:\n" << Screen();
    return false;
}

bool TerminalSession::WaitForTextGone(const std::string &text, int timeout_ms) const
{
    if (PollUntil(timeout_ms, [&] { return Screen().find(text) == std::string::npos; }))
    {
        return true;
    }
    ADD_FAILURE() << "\"" << text << "\" never went; the screen:\n" << Screen();
    return false;
}

bool TerminalSession::Selected(const std::string &caption) const
{
    return ShownOnGrey(Screen(true), caption);
}

bool TerminalSession::SelectCaption(const std::string &caption) const
{
    for (int i = 0; i < 30; ++i)
    {
        // Taken before the key is sent, so that the redraw shows as a difference from it. The
        // colours are needed because moving the selection may change nothing else.
        const std::string before = Screen(true);
        if (ShownOnGrey(before, caption))
        {
            return true;
        }
        // the next look waits until the key has been drawn
        if (!Keys({"Down"}) || !PollUntil(10000, [&] { return Screen(true) != before; }))
        {
            // A refused key, or a screen that stays the same for 10 seconds, ends the search
            // early.
            break;
        }
    }
    ADD_FAILURE() << "\"" << caption << "\" never selected; the screen:\n" << Screen();
    return false;
}

std::optional<std::pair<int, int>> TerminalSession::Find(const std::string &text) const
{
    std::istringstream lines(Screen());
    std::string line;

    for (int row = 0; std::getline(lines, line); ++row)
    {
        const size_t at = line.find(text);
        if (at != std::string::npos)
        {
            // find gives an offset in bytes, which is turned into a column: in "é OK" the text
            // "OK" is at byte 3 but in column 2.
            return std::make_pair(CharacterCount(line.substr(0, at)), row);
        }
    }
    return std::nullopt;
}

bool TerminalSession::Resize(int cols, int rows) const
{
    return Tmux(
               {"resize-window", "-t", "t", "-x", std::to_string(cols), "-y", std::to_string(rows)})
               .status == 0;
}

std::optional<pid_t> TerminalSession::ProgramPid(int timeout_ms) const
{
    std::optional<int> pid;
    // The assignment inside the condition keeps the number that ended the wait. A timeout leaves
    // pid empty and, unlike in WaitForExit, records no failure.
    PollUntil(timeout_ms, [&] { return (pid = ReadNumber(dir_.Path("pid"))).has_value(); });
    return pid;
}

std::optional<int> TerminalSession::WaitForExit(int timeout_ms) const
{
    std::optional<int> status;
    // The script puts stty-after in place before status, so SttyAfter is complete once a status
    // has been read.
    if (!PollUntil(timeout_ms,
                   [&] { return (status = ReadNumber(dir_.Path("status"))).has_value(); }))
    {
        ADD_FAILURE() << "the program did not end; the screen:\n" << Screen();
    }
    return status;
}

std::string TerminalSession::SttyBefore() const
{
    return ReadFileContents(dir_.Path("stty-before"));
}

std::string TerminalSession::SttyAfter() const
{
    return ReadFileContents(dir_.Path("stty-after"));
}
