/*
 * Gives the tests child processes, temporary files, scoped changes to process-wide state and a
 * reset before each test. RunProcess and StartProcess both go through Spawn, which merges the
 * environment; the first collects the output and waits, the second leaves the waiting to
 * WaitForProcess. The scoped objects save the old state when made and put it back when destroyed,
 * so nested ones must end in reverse order. Resets are collected in one list, which a test
 * listener runs through.
 */
#include "test_support.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#define PELMY_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Asked in a nested condition, because a compiler without __has_feature could not parse the call
// on the #elif line.
#define PELMY_LEAK_CHECKER 1
#endif
#endif
#ifdef PELMY_LEAK_CHECKER
#include <sanitizer/lsan_interface.h>
#endif

#include "m_argv.h"

extern char **environ;

namespace
{

// Entries are keyed by name, so a change replaces the inherited entry instead of adding a second
// one, and the last change to a name wins. With A=1 and B=2 inherited, {"A=3", "B"} leaves just
// A=3.
std::vector<std::string> MergedEnvironment(const std::vector<std::string> &changes)
{
    std::map<std::string, std::string> vars;

    for (char **e = environ; *e != nullptr; ++e)
    {
        std::string entry = *e;
        size_t eq = entry.find('=');
        vars[entry.substr(0, eq)] = entry;
    }
    for (const std::string &change : changes)
    {
        size_t eq = change.find('=');
        if (eq == std::string::npos)
        {
            vars.erase(change);
        }
        else
        {
            vars[change.substr(0, eq)] = change;
        }
    }

    std::vector<std::string> result;
    for (auto &[name, entry] : vars)
    {
        result.push_back(entry);
    }
    return result;
}

// The pointers lead into the strings' own buffers, so the strings must outlive the list and stay
// unmodified while it is used. The closing null is what exec-style calls take as the end.
std::vector<char *> PointerList(std::vector<std::string> &strings)
{
    std::vector<char *> list;
    for (std::string &s : strings)
    {
        list.push_back(s.data());
    }
    list.push_back(nullptr);
    return list;
}

// Reads both pipes side by side: if one were read to its end first, a child that filled the other
// would block and never finish. Takes over both descriptors and closes them.
void DrainPipes(int out_fd, int err_fd, std::string &out, std::string &err)
{
    struct pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
    std::string *sinks[2] = {&out, &err};
    int open_count = 2;

    while (open_count > 0)
    {
        if (poll(fds, 2, -1) < 0)
        {
            // With no time limit a negative result is an error, such as an interruption by a
            // signal, so the wait is simply repeated.
            continue;
        }
        for (int i = 0; i < 2; ++i)
        {
            if (fds[i].fd < 0 || fds[i].revents == 0)
            {
                continue;
            }
            char buf[4096];
            ssize_t n = read(fds[i].fd, buf, sizeof(buf));
            if (n > 0)
            {
                sinks[i]->append(buf, static_cast<size_t>(n));
            }
            else
            {
                close(fds[i].fd);
                // poll skips negative descriptors, so the finished stream drops out while the
                // other is still read.
                fds[i].fd = -1;
                --open_count;
            }
        }
    }
}

// Starts argv[0] with the environment changes and file actions; 0 or the
// error number.
int Spawn(const std::vector<std::string> &argv, const std::vector<std::string> &env,
          const posix_spawn_file_actions_t *actions, pid_t *pid)
{
    // posix_spawn wants writable char pointers, so the strings are copied; the copies live until
    // the call has returned.
    std::vector<std::string> args = argv;
    std::vector<std::string> envs = MergedEnvironment(env);
    std::vector<char *> arg_list = PointerList(args);
    std::vector<char *> env_list = PointerList(envs);

    return posix_spawn(pid, arg_list[0], actions, nullptr, arg_list.data(), env_list.data());
}
} // namespace

ProcessResult RunProcess(const std::vector<std::string> &argv, const std::vector<std::string> &env,
                         const std::string &cwd)
{
    int out_pipe[2], err_pipe[2];

    // Close-on-exec keeps the original pipe ends out of the program, which gets only the copies
    // made by dup2 as descriptors 1 and 2.
    if (pipe2(out_pipe, O_CLOEXEC) != 0 || pipe2(err_pipe, O_CLOEXEC) != 0)
    {
        return {-1, "", "pipe failed"};
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err_pipe[1], 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (!cwd.empty())
    {
        posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    }

    pid_t pid;
    int err = Spawn(argv, env, &actions, &pid);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write ends before draining, or the pipes would never report
    // their end.
    close(out_pipe[1]);
    close(err_pipe[1]);

    ProcessResult result{-1, "", ""};
    if (err != 0)
    {
        close(out_pipe[0]);
        close(err_pipe[0]);
        // posix_spawn returns the error number instead of setting errno.
        result.err = strerror(err);
        return result;
    }

    DrainPipes(out_pipe[0], err_pipe[0], result.out, result.err);
    // A negative timeout never yields an empty result, so the value can be taken directly.
    result.status = *WaitForProcess(pid, -1);
    return result;
}

// The caller has to collect the child, for example with WaitForProcess. Both output files are
// emptied at the start.
pid_t StartProcess(const std::vector<std::string> &argv, const std::vector<std::string> &env,
                   const std::string &out_path, const std::string &err_path)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);

    pid_t pid;
    int err = Spawn(argv, env, &actions, &pid);
    posix_spawn_file_actions_destroy(&actions);
    return err == 0 ? pid : -1;
}

std::optional<int> WaitForProcess(pid_t pid, int timeout_ms)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    int status;

    for (;;)
    {
        // Without a limit the call blocks; with one it returns 0 at once while the child runs. As
        // it comes before the deadline check, a timeout of 0 still looks once.
        pid_t done = waitpid(pid, &status, timeout_ms < 0 ? 0 : WNOHANG);
        if (done == pid)
        {
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        if (done < 0 && errno != EINTR)
        {
            // Reached, for instance, when pid is no child of this process or has been collected
            // already.
            return -1;
        }
        if (timeout_ms >= 0 && std::chrono::steady_clock::now() >= deadline)
        {
            // The child is left uncollected, so a later call can wait for it again.
            return std::nullopt;
        }
        if (done == 0)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
}

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "pelmy-test-XXXXXX").string();
    // mkdtemp fills in the X characters inside pattern's own buffer and returns a pointer to it,
    // so path_ takes a copy.
    char *made = mkdtemp(pattern.data());
    path_ = made != nullptr ? made : "";
}

TempDir::~TempDir()
{
    std::error_code ec;
    // The overload with an error code reports a failed removal there instead of throwing out of
    // the destructor.
    std::filesystem::remove_all(path_, ec);
}

std::string TempDir::WriteFile(const std::string &name, const std::string &contents) const
{
    std::string full = Path(name);
    std::filesystem::create_directories(std::filesystem::path(full).parent_path());
    // The temporary stream is closed at the end of the statement, so the contents are written out
    // before the path is returned.
    std::ofstream(full, std::ios::binary) << contents;
    return full;
}

std::string ReadFileContents(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

ScopedEnv::ScopedEnv(const char *name, const char *value) : name_(name)
{
    const char *old = getenv(name);
    // Kept apart from the text, so that a variable set to "" is restored as empty and not unset.
    // The text is copied because setenv may invalidate getenv's pointer.
    had_value_ = old != nullptr;
    old_value_ = had_value_ ? old : "";
    if (value != nullptr)
    {
        setenv(name, value, 1);
    }
    else
    {
        unsetenv(name);
    }
}

ScopedEnv::~ScopedEnv()
{
    if (had_value_)
    {
        setenv(name_.c_str(), old_value_.c_str(), 1);
    }
    else
    {
        unsetenv(name_.c_str());
    }
}

// The new list points into args_, while the old one is remembered only by pointer and count, so
// its array must stay valid until the destructor reads it.
ScopedArgs::ScopedArgs(std::vector<std::string> args)
    : args_(std::move(args)), old_argc_(myargc), old_argv_(myargv)
{
    std::vector<char *> list = PointerList(args_);
    list.pop_back(); // the list gets its terminator there
    M_ReplaceArgumentList(std::move(list));
}

ScopedCurrentDir::ScopedCurrentDir(const std::string &path)
    : old_path_(std::filesystem::current_path())
{
    std::filesystem::current_path(path);
}

ScopedCurrentDir::~ScopedCurrentDir()
{
    std::filesystem::current_path(old_path_);
}

ScopedArgs::~ScopedArgs()
{
    M_ReplaceArgumentList(std::vector<char *>(old_argv_, old_argv_ + old_argc_));
}

std::vector<std::string> CurrentArgs()
{
    return std::vector<std::string>(myargv, myargv + myargc);
}

void RunIsolated(const std::function<void()> &body)
{
    // Text still buffered at the fork would be copied into the child and printed twice.
    fflush(stdout);
    fflush(stderr);
    pid_t pid = fork();
    ASSERT_GE(pid, 0) << "fork failed";
    if (pid == 0)
    {
        body();
        fflush(stdout);
        fflush(stderr);
        // _exit skips the exit handlers and static destructors inherited from the parent, and does
        // not flush, hence the two calls before it.
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }

    int status;
    while (waitpid(pid, &status, 0) < 0)
    {
    }
    // Failures in the child are recorded in its own memory, so only the exit status carries them
    // to the parent's test.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the isolated part failed (status " << status << ")";
}

void CheckLeaksNowNotAtExit()
{
#ifdef PELMY_LEAK_CHECKER
    // after one explicit check the checker skips its own at exit
    __lsan_do_leak_check();
#endif
}

namespace
{

// The list is made on first use, so resets can be added during static initialisation whatever the
// order of the source files.
std::vector<void (*)(void)> &Resets()
{
    static std::vector<void (*)(void)> resets;
    return resets;
}

class ResetListener : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo &) override { ResetProcessState(); }
};
} // namespace

void ResetBeforeEachTest(void (*reset)(void))
{
    // Only the first reset finds the list empty, so the listener is added once and each reset runs
    // once per test.
    if (Resets().empty())
    {
        // the list owns its listeners
        testing::UnitTest::GetInstance()->listeners().Append(new ResetListener);
    }
    Resets().push_back(reset);
}

void ResetProcessState()
{
    for (void (*reset)(void) : Resets())
    {
        reset();
    }
}

std::string ConfigFileForGolden(std::string text, const std::string &root)
{
    // An empty root would match forever and is skipped. Each search starts again from the
    // beginning, so root must not be a part of "$ROOT" itself.
    for (size_t at; !root.empty() && (at = text.find(root)) != std::string::npos;)
    {
        text.replace(at, root.size(), "$ROOT");
    }
    std::string result;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
    {
        if (size_t quote = line.find('"');
            line.rfind("player_name ", 0) == 0 && quote != std::string::npos)
        {
            // Keeps the line up to its first quote, spacing included, and drops the rest:
            // player_name  "Rex" becomes player_name  "$PET_NAME".
            line = line.substr(0, quote) + "\"$PET_NAME\"";
        }
        result += line + "\n";
    }
    return result;
}

// Must be called while a test runs, as there is no current test info otherwise.
std::string CurrentTestName()
{
    const auto *info = testing::UnitTest::GetInstance()->current_test_info();
    return std::string(info->test_suite_name()) + "." + info->name();
}
