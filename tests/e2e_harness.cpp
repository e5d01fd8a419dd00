#include "e2e_harness.h"

#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <functional>
#include <sstream>

#include <unistd.h>

#include <gtest/gtest.h>

namespace
{

constexpr int start_timeout_ms = 10000;
constexpr int poll_ms = 20;
constexpr int client_timeout_ms = 5000;

// The full path of a program on PATH (or the path itself, when it holds a
// slash), or "" when there is none.
std::string FindProgram(const std::string &name)
{
    if (name.find('/') != std::string::npos)
    {
        return access(name.c_str(), X_OK) == 0 ? name : "";
    }
    const char *path = getenv("PATH");
    std::stringstream dirs(path != nullptr ? path : "/usr/bin:/bin");

    for (std::string dir; std::getline(dirs, dir, ':');)
    {
        std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0)
        {
            return candidate;
        }
    }
    return "";
}

// The Debian package of each program the harness runs, for the message
// when one is missing.
const char *PackageOf(const std::string &program)
{
    return program == "Xvfb" ? "xvfb" : program == "import" ? "imagemagick" : "xdotool";
}

void Stop(pid_t pid)
{
    if (pid > 0)
    {
        kill(pid, SIGTERM);
        if (!WaitForProcess(pid, 2000))
        {
            kill(pid, SIGKILL);
            WaitForProcess(pid, -1);
        }
    }
}

// A screenshot path under the running test's name not taken yet.
std::string NewScreenshotPath()
{
    std::string base = CurrentTestName();
    std::string path = base + ".png";
    for (int n = 2; std::filesystem::exists(path); ++n)
    {
        path = base + "-" + std::to_string(n) + ".png";
    }
    return path;
}

// True when every pixel has the colour of the first: a window that nothing
// has drawn into yet.
bool OfOneColour(const RgbImage &image)
{
    const std::vector<unsigned char> &p = image.pixels;
    for (size_t i = 3; i + 2 < p.size(); i += 3)
    {
        if (p[i] != p[0] || p[i + 1] != p[1] || p[i + 2] != p[2])
        {
            return false;
        }
    }
    return true;
}

// A letter or digit at byte i of the line (none before its start or after
// its end).
bool WordByteAt(const std::string &line, size_t i)
{
    return i < line.size() && isalnum(static_cast<unsigned char>(line[i]));
}

// Finds the text on the screen, its first cell in column and row; with
// whole_words only where no letter or digit comes right before or after it.
bool Locate(const std::string &screen, const std::string &text, bool whole_words, int &column,
            int &row)
{
    std::istringstream lines(screen);
    row = 0;
    for (std::string line; std::getline(lines, line); ++row)
    {
        for (size_t at = line.find(text); at != std::string::npos; at = line.find(text, at + 1))
        {
            if (whole_words && (WordByteAt(line, at - 1) || WordByteAt(line, at + text.size())))
            {
                continue;
            }
            // cells, not bytes: count the characters before it
            column = 0;
            for (size_t i = 0; i < at; ++i)
            {
                column += (static_cast<unsigned char>(line[i]) & 0xc0) != 0x80;
            }
            return true;
        }
    }
    return false;
}

} // namespace

XServer::XServer()
{
    std::string xvfb = FindProgram("Xvfb");
    if (xvfb.empty())
    {
        ADD_FAILURE() << "Xvfb is not installed (Debian package xvfb; tools/run-tests installs it)";
        return;
    }

    // Display numbers are tried at random, each guarded by Xvfb's own lock
    // file: servers that search for a free number themselves can meet on
    // one when many start and stop at once.
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> numbers(100, 9999);
    for (int attempt = 0; attempt < 20 && display_.empty(); ++attempt)
    {
        std::string number = std::to_string(numbers(random));
        if (StartOn(xvfb, number))
        {
            display_ = ":" + number;
        }
    }
    if (display_.empty())
    {
        ADD_FAILURE() << "Xvfb did not start: " << ReadFileContents(dir_.Path("xvfb.log"));
    }
}

bool XServer::StartOn(const std::string &xvfb, const std::string &number)
{
    // Xvfb writes the number to the -displayfd once it accepts clients;
    // without -noreset it would start afresh whenever its last client
    // leaves, and refuse a program that connects just then
    std::string out = dir_.Path("display");
    pid_ = StartProcess({xvfb, ":" + number, "-displayfd", "1", "-screen", "0", "1280x800x24",
                         "-nolisten", "tcp", "-noreset"},
                        {}, out, dir_.Path("xvfb.log"));
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(start_timeout_ms);

    while (pid_ > 0 && std::chrono::steady_clock::now() < deadline)
    {
        if (ReadFileContents(out) == number + "\n")
        {
            return true;
        }
        if (WaitForProcess(pid_, poll_ms))
        {
            pid_ = -1;
        }
    }
    Stop(pid_);
    pid_ = -1;
    return false;
}

XServer::~XServer()
{
    Stop(pid_);
}

ProcessResult XServer::RunClient(std::vector<std::string> argv) const
{
    std::string program = FindProgram(argv[0]);
    if (program.empty() && argv[0].find('/') != std::string::npos)
    {
        return {-1, "", argv[0] + " is missing (build it)"};
    }
    if (program.empty())
    {
        return {-1, "", argv[0] + " is not installed (Debian package " + PackageOf(argv[0]) + ")"};
    }
    argv[0] = program;
    // a client may wait for ever on a window that goes away under it
    // (import, windowfocus --sync), so it has a time limit
    const std::string out = dir_.Path("client.out"), err = dir_.Path("client.err");
    pid_t pid = StartProcess(argv, {"DISPLAY=" + display_, "XAUTHORITY"}, out, err);
    if (pid < 0)
    {
        return {-1, "", "cannot start " + program};
    }
    std::optional<int> status = WaitForProcess(pid, client_timeout_ms);
    if (!status)
    {
        kill(pid, SIGKILL);
        WaitForProcess(pid, -1);
        return {-1, ReadFileContents(out),
                program + " did not end within " + std::to_string(client_timeout_ms) + " ms"};
    }
    return {*status, ReadFileContents(out), ReadFileContents(err)};
}

std::string XServer::HeldKeys() const
{
    ProcessResult r = RunClient({PELMY_E2E_HELD_KEYS_BINARY});
    if (r.status != 0)
    {
        ADD_FAILURE() << "cannot read the keys held on " << display_ << ": " << r.err;
        return "";
    }
    return r.out;
}

bool XServer::Screenshot(const std::string &path) const
{
    ProcessResult r = RunClient({"import", "-window", "root", "png:" + path});
    if (r.status != 0)
    {
        fprintf(stderr, "screenshot failed: %s\n", r.err.c_str());
    }
    return r.status == 0;
}

void XServer::ScreenshotOfFailure() const
{
    std::string path = NewScreenshotPath();
    if (!display_.empty() && Screenshot(path))
    {
        fprintf(stderr, "screenshot of the failure: %s/%s\n",
                std::filesystem::current_path().c_str(), path.c_str());
    }
}

E2eProgram::E2eProgram(const XServer &x, const std::vector<std::string> &argv,
                       const std::vector<std::string> &env)
    : x_(x)
{
    if (x.display().empty())
    {
        return;
    }
    // No leak report at the end under the sanitizers: the X libraries that
    // SDL loads and unloads leave blocks behind that cannot be told from the
    // program's own (the headless tests check for leaks).
    std::vector<std::string> all_env = {"SDL_VIDEODRIVER=x11", "WAYLAND_DISPLAY", "XAUTHORITY",
                                        "LSAN_OPTIONS=detect_leaks=0"};
    all_env.insert(all_env.end(), env.begin(), env.end());
    all_env.push_back("DISPLAY=" + x.display());

    pid_ = StartProcess(argv, all_env, dir_.Path("out"), dir_.Path("err"));
    if (pid_ < 0)
    {
        ADD_FAILURE() << "cannot start " << argv[0];
    }
}

E2eProgram::~E2eProgram()
{
    if (testing::Test::HasFailure() && !screenshot_taken_)
    {
        x_.ScreenshotOfFailure();
    }
    if (!Ended(0))
    {
        Stop(pid_);
    }
    CheckNoKeyHeld();
}

bool E2eProgram::WaitForWindow(const std::string &title, int timeout_ms)
{
    std::string error;
    // SDL may replace a new window by another one at once (to render into
    // it): the window counts once the program has drawn into it, and until
    // then the search goes on
    return WaitFor(
        [&]
        {
            ProcessResult r = x_.RunClient({"xdotool", "search", "--onlyvisible", "--name", title});
            error = r.status == 0 || r.err.empty() ? "" : ": " + r.err;
            const std::string found = r.status == 0 ? r.out.substr(0, r.out.find('\n')) : "";
            if (found.empty())
            {
                return false;
            }
            // the focus follows no pointer: keys go to this window
            if (found != window_)
            {
                if (x_.RunClient({"xdotool", "windowfocus", "--sync", found}).status != 0)
                {
                    return false;
                }
                window_ = found;
            }
            RgbImage image;
            std::string unread;
            const bool drawn = ReadPicture(image, unread) && !OfOneColour(image);
            error = drawn || unread.empty() ? "" : "; " + unread;
            return drawn;
        },
        "a window titled \"" + title + "\" with a picture", timeout_ms, error);
}

bool E2eProgram::WaitForOutput(const std::string &text, int timeout_ms)
{
    return WaitFor([&] { return Output().find(text) != std::string::npos; },
                   "the output \"" + text + "\"", timeout_ms, "");
}

bool E2eProgram::WaitForErrorOutput(const std::string &text, int timeout_ms)
{
    return WaitFor([&]
                   { return ReadFileContents(dir_.Path("err")).find(text) != std::string::npos; },
                   "the error output \"" + text + "\"", timeout_ms, "");
}

bool E2eProgram::WaitFor(const std::function<bool()> &done, const std::string &what, int timeout_ms,
                         const std::string &detail)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);

    while (pid_ > 0)
    {
        if (done())
        {
            return true;
        }
        if (Ended(poll_ms))
        {
            // what it did last may be what was waited for
            if (done())
            {
                return true;
            }
            Fail("the program ended (status " + std::to_string(*status_) + ") before " + what +
                 " appeared");
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline)
        {
            Fail("no " + what + " within " + std::to_string(timeout_ms) + " ms" + detail);
            break;
        }
    }
    return false;
}

// Keys and text go to the focused window (WaitForWindow gave it the focus),
// never with --window: xdotool then checks the focus again for each half
// of a key, and the release of a key that closes the window goes by
// XSendEvent to a window that is gone, while the server keeps the key
// held from the press, into the next program on this server.
void E2eProgram::Key(const std::vector<std::string> &keys)
{
    std::vector<std::string> args = {"key"};
    args.insert(args.end(), keys.begin(), keys.end());
    Xdotool(args);
}

void E2eProgram::Type(const std::string &text)
{
    Xdotool({"type", "--delay", "20", text});
}

void E2eProgram::ClickCell(int col, int row, int button, int cols, int rows)
{
    ProcessResult geometry = x_.RunClient({"xdotool", "getwindowgeometry", "--shell", window_});
    int w = 0, h = 0;
    std::stringstream lines(geometry.out);
    for (std::string line; std::getline(lines, line);)
    {
        sscanf(line.c_str(), "WIDTH=%d", &w);
        sscanf(line.c_str(), "HEIGHT=%d", &h);
    }
    if (w <= 0 || h <= 0)
    {
        Fail("no geometry of window " + window_ + ": " + geometry.err);
        return;
    }
    // the middle of the cell: where the last screen read shows it, or in a
    // grid over the whole window
    const bool read = cols == 80 && rows == 25 && area_.cell_w > 0;
    const int x = read ? area_.left + col * area_.cell_w + area_.cell_w / 2
                       : (2 * col + 1) * w / (2 * cols);
    const int y = read ? area_.top + row * area_.cell_h + area_.cell_h / 2
                       : (2 * row + 1) * h / (2 * rows);
    Xdotool({"mousemove", "--window", window_, std::to_string(x), std::to_string(y), "click",
             std::to_string(button)});
}

bool E2eProgram::ReadPicture(RgbImage &image, std::string &error) const
{
    const std::string path = dir_.Path("screen.ppm");
    ProcessResult r = x_.RunClient({"import", "-window", window_, "-depth", "8", "ppm:" + path});

    if (r.status != 0 || !ReadPpm(ReadFileContents(path), image))
    {
        error = "no screenshot of window " + window_ + ": " + r.err;
        return false;
    }
    return true;
}

std::string E2eProgram::ReadScreen(std::string &error) const
{
    RgbImage image;
    if (!ReadPicture(image, error))
    {
        return "";
    }
    std::string text = ReadTextScreen(image, &area_);
    if (text.empty())
    {
        error = "window " + window_ + " is too small for a text screen (" +
                std::to_string(image.w) + "x" + std::to_string(image.h) + ")";
    }
    return text;
}

std::string E2eProgram::ScreenText()
{
    std::string error = "no window to read (WaitForWindow first)";
    std::string text = window_.empty() ? "" : ReadScreen(error);

    if (text.empty())
    {
        Fail(error);
    }
    return text;
}

bool E2eProgram::WaitForScreenText(const std::string &text, int timeout_ms)
{
    int column, row;
    return FindOnScreen(text, false, false, timeout_ms, column, row);
}

bool E2eProgram::WaitForScreenTextGone(const std::string &text, int timeout_ms)
{
    int column, row;
    return FindOnScreen(text, false, true, timeout_ms, column, row);
}

bool E2eProgram::ClickCaption(const std::string &caption, int button, int timeout_ms)
{
    int column, row;
    if (!FindOnScreen(caption, true, false, timeout_ms, column, row))
    {
        return false;
    }
    ClickCell(column, row, button);
    return true;
}

bool E2eProgram::FindOnScreen(const std::string &text, bool whole_words, bool gone, int timeout_ms,
                              int &column, int &row)
{
    if (window_.empty())
    {
        Fail("no window to read (WaitForWindow first)");
        return false;
    }
    // what the last look saw, for the message when the wait gives up
    std::string detail;
    auto done = [&]
    {
        std::string error;
        const std::string screen = ReadScreen(error);
        detail = screen.empty() ? "; " + error : "; the screen:\n" + screen;
        return !screen.empty() && Locate(screen, text, whole_words, column, row) != gone;
    };
    // detail is read when the wait gives up, so it is the last look's
    const std::string what = "text \"" + text + "\" on the screen";
    return WaitFor(done, gone ? "end of the " + what : what, timeout_ms, detail);
}

ProcessResult E2eProgram::WaitForExit(int timeout_ms)
{
    if (!Ended(timeout_ms))
    {
        Fail("the program did not end within " + std::to_string(timeout_ms) + " ms; killed");
        kill(pid_, SIGKILL);
        status_ = WaitForProcess(pid_, -1); // -1: killed
    }
    CheckNoKeyHeld();
    return {status_.value_or(-1), Output(), ReadFileContents(dir_.Path("err"))};
}

bool E2eProgram::Ended(int timeout_ms)
{
    if (pid_ > 0 && !status_)
    {
        status_ = WaitForProcess(pid_, timeout_ms);
    }
    return pid_ <= 0 || status_.has_value();
}

std::string E2eProgram::Output() const
{
    return ReadFileContents(dir_.Path("out"));
}

void E2eProgram::Xdotool(std::vector<std::string> args)
{
    if (window_.empty())
    {
        Fail("no window to send input to (WaitForWindow first)");
        return;
    }
    // the input would go to whatever window has the focus now
    if (Ended(0))
    {
        Fail("the program has ended (status " + std::to_string(status_.value_or(-1)) +
             "): no window to send input to");
        return;
    }
    args.insert(args.begin(), "xdotool");
    ProcessResult r = x_.RunClient(args);
    // xdotool skips a key name it does not know with a line on standard
    // error, and status 0
    if (r.status != 0 || !r.err.empty())
    {
        Fail("xdotool " + args[1] + " failed: " + r.err);
    }
}

void E2eProgram::CheckNoKeyHeld()
{
    if (keys_checked_ || x_.display().empty())
    {
        return;
    }
    keys_checked_ = true;
    const std::string held = x_.HeldKeys();
    if (!held.empty())
    {
        Fail("the X server holds keys after the program ended (pressed, never released):\n" + held);
    }
}

void E2eProgram::Fail(const std::string &message)
{
    ADD_FAILURE() << message << "\nstandard error of the program:\n"
                  << ReadFileContents(dir_.Path("err"));
    if (!screenshot_taken_)
    {
        x_.ScreenshotOfFailure();
        screenshot_taken_ = true;
    }
}
