#include "execute.h"

#include <cctype>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "i_platform.h"
#include "i_system.h"
#include "m_argv.h"
#include "m_config.h"
#include "m_misc.h"
#include "mode.h"
#include "textscreen.h"

struct execute_context_s
{
    std::vector<std::string> lines;
};

namespace
{

struct FreeDeleter
{
    void operator()(char *p) const { free(p); }
};
using owned_string = std::unique_ptr<char, FreeDeleter>;

struct ContextDeleter
{
    void operator()(execute_context_t *context) const { DiscardExecuteContext(context); }
};
using owned_context = std::unique_ptr<execute_context_t, ContextDeleter>;

// A new private file in the temporary directory (M_CreatePrivateTempFile)
// that lives as long as the object.
class PrivateTempFile
{
  public:
    PrivateTempFile(const char *name, const std::string &contents = "")
    {
        char *path = nullptr;
        error_ = M_CreatePrivateTempFile(name, contents.data(), contents.size(), &path);
        path_.reset(path);
        if (error_ != 0)
        {
            fprintf(stderr, "Error creating %s in %s: %s\n", name, I_GetTempDirectory(),
                    strerror(error_));
        }
    }
    ~PrivateTempFile()
    {
        if (path_ != nullptr)
        {
            remove(path_.get());
        }
    }
    PrivateTempFile(const PrivateTempFile &) = delete;
    PrivateTempFile &operator=(const PrivateTempFile &) = delete;

    // 0 once the file is there, else the errno value of the failure
    int error() const { return error_; }
    const char *path() const { return path_.get(); }

  private:
    owned_string path_;
    int error_;
};

// Adds `option value` (or the value alone), the value between double quotes
// when quote is set.
bool AddValue(execute_context_t *context, const char *option, const char *value, bool quote)
{
    if (!ArgumentIsWritable(value))
    {
        return false;
    }
    const char *q = quote ? "\"" : "";
    AddCmdLineParameter(context, "%s%s%s%s%s", option != nullptr ? option : "",
                        option != nullptr ? " " : "", q, value, q);
    return true;
}

// An empty value must be quoted too, or it would vanish from the line.
bool NeedsQuotes(const char *value)
{
    return value[0] == '\0' || ArgumentNeedsEscape(value);
}

// The path of the program of that file name in setup's directory; null when
// that directory cannot be found.
owned_string ProgramPath(const char *program)
{
    owned_string dir(I_GetExecutableDirectory());

    if (dir == nullptr)
    {
        return nullptr;
    }
    return owned_string(M_StringJoin(dir.get(), DIR_SEPARATOR_S, program, nullptr));
}

bool IsExecutableFile(const char *path)
{
    struct stat st;

    return stat(path, &st) == 0 && S_ISREG(st.st_mode) && access(path, X_OK) == 0;
}

// "Could not save FILE: REASON", the reason on a line of its own so that a
// long path cannot push it off the screen.
void ShowSaveError(void)
{
    std::string message = M_GetSaveError();
    size_t colon = message.rfind(": ");

    if (colon != std::string::npos)
    {
        message.replace(colon, 2, ":\n");
    }
    TXT_MessageBox(nullptr, "Could not save %s", message.c_str());
}

void ShowTempDirectoryError(int error)
{
    TXT_MessageBox(nullptr,
                   "The game cannot be started: no file can be made\n"
                   "in the temporary directory %s:\n%s",
                   I_GetTempDirectory(), strerror(error));
}

void ShowUnwritableArgument(void)
{
    TXT_MessageBox(nullptr, "A file name or parameter holds a double quote\n"
                            "or a line break, which cannot be passed to the game.");
}

void TestCallback(void *, void *)
{
    if (!CheckGameExecutable())
    {
        return;
    }
    const std::string title = std::string("Starting ") + GetGameTitle();
    txt_window_t *window =
        TXT_MessageBox(title.c_str(), "%s to test the\nsettings.  Please wait.", title.c_str());
    // nothing can close it while the game runs
    TXT_SetWindowAction(window, TXT_HORIZ_CENTER, nullptr);
    // the game runs before the main loop draws again
    TXT_DrawDesktop();
    ExecuteTestLaunch();
    TXT_CloseWindow(window);
}

// Starts the program of that file name in setup's directory with the single
// argument; 0, or the errno value of the failure.
int StartCommand(const char *program, const char *arg, i_process_t *process)
{
    owned_string path = ProgramPath(program);

    if (path == nullptr)
    {
        return ENOENT;
    }
    const char *const argv[] = {path.get(), arg, nullptr};

    // what setup printed comes before what the game prints
    fflush(stdout);
    return I_StartProgram(path.get(), argv, process);
}

// What became of a run of the game.
struct run_result_t
{
    int status = EXECUTE_FAILED; // the game's exit status
    int file_error = 0;          // errno: the response file could not be made
    int start_error = 0;         // errno: the game could not be started
};

// Writes the context's response file and runs the game with it; the file
// goes again when the game has ended. before_run (when given) runs once the
// game has started, so that a game that cannot start is reported while the
// screen is still there.
run_result_t RunContext(const execute_context_t *context, void (*before_run)(void) = nullptr)
{
    run_result_t result;
    PrivateTempFile response("velantri-XXXXXX.rsp", ExecuteContextText(context));

    result.file_error = response.error();
    if (result.file_error != 0)
    {
        return result;
    }
    owned_string arg(M_StringJoin("@", response.path(), nullptr));
    i_process_t process;

    // a terminal is the game's while it runs: the screen is left first and
    // drawn again when the game has ended (or could not start)
    TXT_SuspendScreen();
    result.start_error = StartCommand(GetExecutableName(), arg.get(), &process);
    if (result.start_error != 0)
    {
        TXT_ResumeScreen();
        return result;
    }
    if (before_run != nullptr)
    {
        before_run();
    }
    result.status = I_WaitForProgram(process);
    TXT_ResumeScreen();
    return result;
}

// The message box for a run that did not happen; false when it ran.
bool ShowRunFailure(const run_result_t &result)
{
    if (result.file_error != 0)
    {
        ShowTempDirectoryError(result.file_error);
        return true;
    }
    if (result.start_error != 0)
    {
        owned_string path = ProgramPath(GetExecutableName());
        TXT_MessageBox(nullptr, "The game cannot be started:\n%s\n%s.",
                       path != nullptr ? path.get() : GetExecutableName(),
                       strerror(result.start_error));
        return true;
    }
    return false;
}

// The first line that the game's reader would refuse (a double quote that
// opens an argument and is not closed on its line); null when there is none.
const std::string *UnreadableLine(const execute_context_t *context)
{
    for (const std::string &line : context->lines)
    {
        std::string text = line + '\0';
        std::vector<char *> args;
        if (!M_ParseResponseText(text.data(), static_cast<long>(line.size()), &args))
        {
            return &line;
        }
    }
    return nullptr;
}

} // namespace

execute_context_t *NewExecuteContext(void)
{
    return new execute_context_t;
}

void AddCmdLineParameter(execute_context_t *context, const char *s, ...)
{
    va_list args, copy;

    va_start(args, s);
    va_copy(copy, args);
    int length = vsnprintf(nullptr, 0, s, copy);
    va_end(copy);
    std::string line(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0)
    {
        vsnprintf(line.data(), line.size() + 1, s, args);
    }
    va_end(args);
    context->lines.push_back(std::move(line));
}

bool AddCmdLineQuotedValue(execute_context_t *context, const char *option, const char *value)
{
    return AddValue(context, option, value, true);
}

bool AddCmdLineValue(execute_context_t *context, const char *option, const char *value)
{
    return AddValue(context, option, value, NeedsQuotes(value));
}

bool PassThroughArguments(execute_context_t *context)
{
    for (int i = 1; i < myargc; ++i)
    {
        if (!ArgumentIsWritable(myargv[i]))
        {
            return false;
        }
    }
    for (int i = 1; i < myargc; ++i)
    {
        AddCmdLineValue(context, nullptr, myargv[i]);
    }
    return true;
}

boolean ArgumentNeedsEscape(const char *arg)
{
    for (const char *p = arg; *p != '\0'; ++p)
    {
        if (isspace(static_cast<unsigned char>(*p)))
        {
            return true;
        }
    }
    return false;
}

bool ArgumentIsWritable(const char *arg)
{
    return strpbrk(arg, "\"\n\r") == nullptr;
}

std::string ExecuteContextText(const execute_context_t *context)
{
    std::string text;

    for (const std::string &line : context->lines)
    {
        text += line;
        text += '\n';
    }
    return text;
}

int ExecuteGorv(execute_context_t *context)
{
    owned_context owned(context);

    return RunContext(context).status;
}

void DiscardExecuteContext(execute_context_t *context)
{
    delete context;
}

int ExecuteTestLaunch(void)
{
    PrivateTempFile main_file("tmp-XXXXXX.cfg");
    PrivateTempFile extra_file("extratmp-XXXXXX.cfg");

    if (main_file.error() != 0 || extra_file.error() != 0)
    {
        ShowTempDirectoryError(main_file.error() != 0 ? main_file.error() : extra_file.error());
        return EXECUTE_FAILED;
    }

    owned_context context(NewExecuteContext());
    AddCmdLineParameter(context.get(), "-testcontrols");
    if (!AddCmdLineQuotedValue(context.get(), "-config", main_file.path()) ||
        !AddCmdLineQuotedValue(context.get(), "-extraconfig", extra_file.path()))
    {
        ShowUnwritableArgument();
        return EXECUTE_FAILED;
    }
    if (!M_SaveDefaultsAlternate(main_file.path(), extra_file.path()))
    {
        ShowSaveError();
        return EXECUTE_FAILED;
    }

    run_result_t result = RunContext(context.get());
    ShowRunFailure(result);
    return result.status;
}

bool CheckGameExecutable(void)
{
    owned_string path = ProgramPath(GetExecutableName());

    if (path != nullptr && IsExecutableFile(path.get()))
    {
        return true;
    }
    TXT_MessageBox(nullptr, "The game cannot be started:\n%s\nis missing or not executable.",
                   path != nullptr ? path.get() : GetExecutableName());
    return false;
}

void FinishLaunch(execute_context_t *context, bool written)
{
    owned_context owned(context);

    if (!written || !PassThroughArguments(context))
    {
        ShowUnwritableArgument();
        return;
    }
    if (const std::string *line = UnreadableLine(context); line != nullptr)
    {
        TXT_MessageBox(nullptr,
                       "This line has a double quote that is not closed,\n"
                       "which the game could not read:\n%s",
                       line->c_str());
        return;
    }
    if (!CheckGameExecutable() || !SaveConfiguration())
    {
        return;
    }
    if (ShowRunFailure(RunContext(context, TXT_Shutdown)))
    {
        return;
    }
    owned.reset();
    I_Quit();
}

bool SaveConfiguration(void)
{
    if (M_SaveDefaults())
    {
        return true;
    }
    ShowSaveError();
    return false;
}

txt_window_action_t *TestConfigAction(void)
{
    txt_window_action_t *action = TXT_NewWindowAction('t', "Test");

    TXT_SignalConnect(action, "pressed", TestCallback, nullptr);
    return action;
}

boolean OpenFolder(const char *path)
{
    return I_OpenWithDesktop(path);
}

char *TempFile(const char *s)
{
    return M_TempFile(s);
}
