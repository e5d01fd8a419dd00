#include "execute.h"

#include <cctype>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "i_platform.h"
#include "i_system.h"
#include "m_argv.h"
#include "m_config.h"
#include "m_misc.h"
#include "mode.h"
#include "textscreen.h"

namespace
{

struct FreeDeleter
{
    void operator()(char *p) const { free(p); }
};
using owned_string = std::unique_ptr<char, FreeDeleter>;

// Creates a new file, readable by this user only, in the temporary
// directory, from a name whose "XXXXXX" before the extension is replaced to
// make it unique; an existing file or link of that name is never opened.
// Returns the descriptor (-1 on failure) and the new path in *path.
int CreatePrivateTempFile(const char *name, owned_string *path)
{
    path->reset(TempFile(name));
    const char *extension = strrchr(name, '.');
    int suffix_len = extension != nullptr ? static_cast<int>(strlen(extension)) : 0;

    return mkostemps(path->get(), suffix_len, O_CLOEXEC);
}

// A private temporary file that lives as long as the object.
class TempConfigFile
{
  public:
    explicit TempConfigFile(const char *name)
    {
        int fd = CreatePrivateTempFile(name, &path_);
        created_ = fd >= 0;
        if (created_)
        {
            close(fd);
        }
        else
        {
            fprintf(stderr, "Error creating %s: %s\n", path_.get(), strerror(errno));
        }
    }
    ~TempConfigFile()
    {
        if (created_)
        {
            remove(path_.get());
        }
    }
    TempConfigFile(const TempConfigFile &) = delete;
    TempConfigFile &operator=(const TempConfigFile &) = delete;

    bool created() const { return created_; }
    const char *path() const { return path_.get(); }

  private:
    owned_string path_;
    bool created_;
};

// Writes `option value` (or the value alone), the value between double
// quotes when quote is set.
boolean WriteValue(execute_context_t *context, const char *option, const char *value, bool quote)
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

// Closes the response file; true when everything added reached it.
bool CloseResponseFile(execute_context_t *context)
{
    bool written = !ferror(context->stream);

    return fclose(context->stream) == 0 && written;
}

// Deletes the closed response file and frees the context.
void FreeExecuteContext(execute_context_t *context)
{
    remove(context->response_file);
    free(context->response_file);
    free(context);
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

void TestCallback(void *, void *)
{
    if (!CheckGameExecutable())
    {
        return;
    }
    txt_window_t *window =
        TXT_MessageBox("Starting Gorv", "Starting Gorv to test the\nsettings.  Please wait.");
    // the game runs before the main loop draws again
    TXT_DrawDesktop();
    ExecuteTestLaunch();
    TXT_CloseWindow(window);
}

} // namespace

execute_context_t *NewExecuteContext(void)
{
    owned_string path;
    int fd = CreatePrivateTempFile("velantri-XXXXXX.rsp", &path);
    FILE *stream = fd >= 0 ? fdopen(fd, "w") : nullptr;

    if (stream == nullptr)
    {
        if (fd >= 0)
        {
            close(fd);
            remove(path.get());
        }
        fprintf(stderr, "Error opening response file\n");
        exit(-1);
    }

    auto *context = static_cast<execute_context_t *>(I_Realloc(nullptr, sizeof(execute_context_t)));
    context->response_file = path.release();
    context->stream = stream;
    return context;
}

void AddCmdLineParameter(execute_context_t *context, const char *s, ...)
{
    va_list args;

    va_start(args, s);
    vfprintf(context->stream, s, args);
    va_end(args);
    fputc('\n', context->stream);
}

boolean AddCmdLineQuotedValue(execute_context_t *context, const char *option, const char *value)
{
    return WriteValue(context, option, value, true);
}

boolean AddCmdLineValue(execute_context_t *context, const char *option, const char *value)
{
    return WriteValue(context, option, value, NeedsQuotes(value));
}

boolean PassThroughArguments(execute_context_t *context)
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

boolean ArgumentIsWritable(const char *arg)
{
    return strpbrk(arg, "\"\n\r") == nullptr;
}

int ExecuteGorv(execute_context_t *context)
{
    int result = EXECUTE_FAILED;

    if (CloseResponseFile(context))
    {
        owned_string arg(M_StringJoin("@", context->response_file, nullptr));
        result = ExecuteCommand(GetExecutableName(), arg.get());
    }
    else
    {
        fprintf(stderr, "Error writing response file %s\n", context->response_file);
    }
    FreeExecuteContext(context);
    return result;
}

void DiscardExecuteContext(execute_context_t *context)
{
    fclose(context->stream);
    FreeExecuteContext(context);
}

int ExecuteCommand(const char *program, const char *arg)
{
    owned_string path = ProgramPath(program);

    if (path == nullptr)
    {
        return EXECUTE_FAILED;
    }

    const char *const argv[] = {path.get(), arg, nullptr};

    // what setup printed comes before what the game prints
    fflush(stdout);
    return I_RunProgram(path.get(), argv);
}

int ExecuteTestLaunch(void)
{
    // the response file first: when it cannot be made the program ends,
    // and no configuration file is left behind
    execute_context_t *context = NewExecuteContext();
    TempConfigFile main_file("tmp-XXXXXX.cfg");
    TempConfigFile extra_file("extratmp-XXXXXX.cfg");

    AddCmdLineParameter(context, "-testcontrols");
    if (!main_file.created() || !extra_file.created() ||
        !AddCmdLineQuotedValue(context, "-config", main_file.path()) ||
        !AddCmdLineQuotedValue(context, "-extraconfig", extra_file.path()))
    {
        DiscardExecuteContext(context);
        return EXECUTE_FAILED;
    }
    if (!M_SaveDefaultsAlternate(main_file.path(), extra_file.path()))
    {
        DiscardExecuteContext(context);
        ShowSaveError();
        return EXECUTE_FAILED;
    }
    return ExecuteGorv(context);
}

boolean CheckGameExecutable(void)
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

void FinishLaunch(execute_context_t *context, boolean written)
{
    if (!written || !PassThroughArguments(context))
    {
        DiscardExecuteContext(context);
        TXT_MessageBox(nullptr, "A file name or parameter holds a double quote\n"
                                "or a line break, which cannot be passed to the game.");
        return;
    }
    if (!CheckGameExecutable())
    {
        DiscardExecuteContext(context);
        return;
    }
    if (!SaveConfiguration())
    {
        DiscardExecuteContext(context);
        return;
    }
    TXT_Shutdown();
    ExecuteGorv(context);
    I_Quit();
}

boolean SaveConfiguration(void)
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
