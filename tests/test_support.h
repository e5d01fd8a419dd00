#ifndef TEST_SUPPORT_H
#define TEST_SUPPORT_H

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

// What a finished child process left behind.
struct ProcessResult
{
    int status; // exit status, or -1 when it did not exit normally
    std::string out;
    std::string err;
};

// Runs argv[0] (a path) with the arguments, collects both output streams
// and waits for it. Each entry of env is "NAME=value" (set) or "NAME" (unset)
// and applies on top of this process's environment.
ProcessResult RunProcess(const std::vector<std::string> &argv,
                         const std::vector<std::string> &env = {}, const std::string &cwd = "");

// Starts argv[0] (a path) as RunProcess does, with its standard output and
// error going to the named files, and returns at once: the process id, or
// -1 when it could not be started.
pid_t StartProcess(const std::vector<std::string> &argv, const std::vector<std::string> &env,
                   const std::string &out_path, const std::string &err_path);

// Waits for a started process to end, at most timeout_ms (without limit
// when negative): its exit status (-1 when it did not exit normally), or
// nothing when it is still running.
std::optional<int> WaitForProcess(pid_t pid, int timeout_ms);

// A fresh directory under the temporary directory, removed with everything
// in it when the object goes.
class TempDir
{
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    const std::string &path() const { return path_; }
    std::string Path(const std::string &name) const { return path_ + "/" + name; }

    // Writes contents to name (relative to the directory, parents created)
    // and returns the full path.
    std::string WriteFile(const std::string &name, const std::string &contents) const;

  private:
    std::string path_;
};

// Frees, when it goes, the C-heap text that a test's own variable holds
// (the store and the widgets put their texts there), so that no test
// leaves a text behind for the leak check of a later child process.
class FreeAtEnd
{
  public:
    explicit FreeAtEnd(char **text) : text_(text) {}
    ~FreeAtEnd()
    {
        free(*text_);
        *text_ = nullptr;
    }
    FreeAtEnd(const FreeAtEnd &) = delete;
    FreeAtEnd &operator=(const FreeAtEnd &) = delete;

  private:
    char **text_;
};

// The whole contents of a file; empty when it cannot be read.
std::string ReadFileContents(const std::string &path);

// Sets or (with a null value) unsets an environment variable for the life
// of the object, restoring the old value afterwards.
class ScopedEnv
{
  public:
    ScopedEnv(const char *name, const char *value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

  private:
    std::string name_;
    std::string old_value_;
    bool had_value_;
};

// Makes path the current directory for the life of the object, then goes
// back to the one before.
class ScopedCurrentDir
{
  public:
    explicit ScopedCurrentDir(const std::string &path);
    ~ScopedCurrentDir();
    ScopedCurrentDir(const ScopedCurrentDir &) = delete;
    ScopedCurrentDir &operator=(const ScopedCurrentDir &) = delete;

  private:
    std::filesystem::path old_path_;
};

// Replaces the process-wide argument list with the given strings, which
// the object keeps alive, and puts the old list back afterwards. Fatal
// errors show a box unless the list holds "-nogui", as after start-up.
class ScopedArgs
{
  public:
    explicit ScopedArgs(std::vector<std::string> args);
    ~ScopedArgs();
    ScopedArgs(const ScopedArgs &) = delete;
    ScopedArgs &operator=(const ScopedArgs &) = delete;

  private:
    std::vector<std::string> args_;
    int old_argc_;
    char **old_argv_;
};

// Runs body in a forked child process, so that what it does to process-wide
// state (bound configuration variables, the data directory list) goes with
// the child. Failures inside are reported as usual and fail the test.
void RunIsolated(const std::function<void()> &body);

// For a child that ends with exit() from inside a window's callback (a
// launch after a question), leaving its windows to the system: under the
// leak checker, checks for leaks now, while every window is still held,
// and not again at the exit. Does nothing in other builds.
void CheckLeaksNowNotAtExit();

// Adds reset to ResetProcessState, which runs before every test of the
// program, before its fixture is made, so that each test starts from the
// state of a fresh process whatever ran before it. Called during static
// initialisation by the resets of each layer (pelmy_reset.cpp,
// textscreen_reset.cpp, setup_reset.cpp), which the test programs link as
// objects.
void ResetBeforeEachTest(void (*reset)(void));

// Runs every reset added, in the order added: for a test that tries
// several starts of setup one after another.
void ResetProcessState();

// The current argument list as strings, for comparisons.
std::vector<std::string> CurrentArgs();

// A configuration file as golden files hold it: every occurrence of root
// written as $ROOT, and the value of a "player_name" line (a random name in a
// fresh file) as "$PET_NAME".
std::string ConfigFileForGolden(std::string text, const std::string &root);

// "Suite.Test" of the test that is running, for files it leaves behind.
std::string CurrentTestName();

#endif
