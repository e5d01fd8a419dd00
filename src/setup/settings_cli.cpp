/*
 * Reads and changes a game's settings from the command line, then ends the program with a status.
 * The argument list becomes a list of commands, the game's settings are loaded, and every name and
 * value is checked before the first change is applied. The changes are then saved together, and
 * only after that are the answers printed, so they show the settings as they are after the
 * changes. Standard output is pointed at standard error while start-up runs; saved_stdout
 * remembers the real one, which has to be put back before an answer is printed.
 */
#include "settings_cli.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

#include <unistd.h>

#include "m_argv.h"
#include "m_config.h"
#include "m_json.h"
#include "mainmenu.h"
#include "mode.h"

namespace
{

constexpr char usage[] = "Usage: pelmy-setup [-game NAME] [-config FILE] [-extraconfig FILE]\n"
                         "         -list [-json] | -get NAME | -set NAME=VALUE | -reset NAME\n";

enum status_t
{
    STATUS_DONE = 0,
    STATUS_FAILED = 1,
    STATUS_REFUSED = 2,
};

enum class command_kind_t
{
    LIST,
    GET,
    SET,
    RESET,
};

struct command_t
{
    command_kind_t kind;
    // For SET this holds the whole NAME=VALUE until SplitAssignment cuts it in two.
    std::string name;  // GET, SET and RESET
    std::string value; // SET
};

// Each option in both spellings, and whether a name follows it.
struct option_t
{
    const char *single, *dashes;
    command_kind_t kind;
    bool takes_name;
};

// "-json" is not in this table: it only alters how a list is printed, so on its own it does not
// count as a command.
constexpr option_t options[] = {
    {"-list", "--list", command_kind_t::LIST, false},
    {"-get", "--get", command_kind_t::GET, true},
    {"-set", "--set", command_kind_t::SET, true},
    {"-reset", "--reset", command_kind_t::RESET, true},
};

bool Is(const char *arg, const char *single, const char *dashes)
{
    return !strcasecmp(arg, single) || !strcasecmp(arg, dashes);
}

// The option the argument is, or null.
const option_t *FindOption(const char *arg)
{
    for (const option_t &option : options)
    {
        if (Is(arg, option.single, option.dashes))
        {
            return &option;
        }
    }
    return nullptr;
}

// Goes to standard error, so the message comes out the same whether or not standard output is
// redirected at that moment.
[[noreturn]] void Refuse(const std::string &message, bool with_usage = false)
{
    fprintf(stderr, "pelmy-setup: %s\n%s", message.c_str(), with_usage ? usage : "");
    exit(STATUS_REFUSED);
}

// Splits the argument of -set into its name and value.
void SplitAssignment(command_t *command)
{
    // The first equals sign divides the two, so a value may hold more of them: "a=b=c" gives the
    // name "a" and the value "b=c", and "a=" gives an empty value.
    size_t equals = command->name.find('=');

    if (equals == std::string::npos)
    {
        Refuse("-set takes NAME=VALUE, not '" + command->name + "'", true);
    }
    // Copied out before the erase below, which cuts the value off the name.
    command->value = command->name.substr(equals + 1);
    command->name.erase(equals);
}

// The commands in the order given; refuses an option without its value.
std::vector<command_t> ReadCommands(bool *json)
{
    std::vector<command_t> commands;

    *json = false;
    for (int i = 1; i < myargc; ++i)
    {
        *json = *json || Is(myargv[i], "-json", "--json");
        const option_t *option = FindOption(myargv[i]);
        if (option == nullptr)
        {
            // Other arguments, such as -game and its value, are passed over without complaint, as
            // other code reads them.
            continue;
        }
        command_t command = {option->kind, "", ""};
        if (option->takes_name)
        {
            if (i + 1 >= myargc)
            {
                Refuse(std::string(myargv[i]) + " needs a setting's name after it", true);
            }
            // Stepping over the name keeps it from being read as an option as well: in "-get
            // -json" the second word is a name and does not turn JSON on.
            command.name = myargv[++i];
        }
        if (option->kind == command_kind_t::SET)
        {
            SplitAssignment(&command);
        }
        commands.push_back(std::move(command));
    }
    return commands;
}

// The bound variable of that name; refuses a name the game does not have.
default_t *FindSetting(const std::string &name)
{
    default_t *variable = M_FindVariable(name.c_str());

    // A variable found by name but not bound is refused too, so the callers can count on a bound
    // one.
    if (variable == nullptr || !variable->bound)
    {
        Refuse(std::string(GetGameTitle()) + " has no setting '" + name + "'");
    }
    return variable;
}

// Has to run after LoadSettings, which binds the variables, and before ApplyChanges, which no
// longer checks values. GET and RESET need only a name that exists; for SET an empty problem text
// means that the value is accepted.
void CheckCommands(const std::vector<command_t> &commands)
{
    for (const command_t &command : commands)
    {
        if (command.kind == command_kind_t::LIST)
        {
            continue;
        }
        default_t *variable = FindSetting(command.name);
        if (command.kind != command_kind_t::SET)
        {
            continue;
        }
        std::string problem = M_ValueProblem(variable, command.value.c_str());
        if (!problem.empty())
        {
            Refuse("cannot set " + command.name + " to '" + command.value + "': " + problem);
        }
    }
}

// Applies the changes in order; true when there was one.
bool ApplyChanges(const std::vector<command_t> &commands)
{
    // Later commands win: "-set a=1 -set a=2" leaves 2. This turns true for each SET or RESET,
    // even if the value was the same before.
    bool changed = false;

    for (const command_t &command : commands)
    {
        if (command.kind == command_kind_t::SET)
        {
            M_SetVariable(command.name.c_str(), command.value.c_str());
            changed = true;
        }
        else if (command.kind == command_kind_t::RESET)
        {
            M_ResetVariable(FindSetting(command.name));
            changed = true;
        }
    }
    return changed;
}

// A value in the file's notation as -set takes it: a text without its
// quotes.
std::string Unquoted(const default_t *variable, const std::string &file_text)
{
    // Takes one character off each end: a quoted abc has 5 characters, so 3 are kept from position
    // 1, and a pair of quotes alone gives an empty text. Both quotes must be there, as size() - 2
    // would wrap round for a shorter text.
    return variable->type == DEFAULT_STRING ? file_text.substr(1, file_text.size() - 2) : file_text;
}

// Keys leave the switch and share the last return, so a text comes back for whatever type is
// passed.
const char *KindName(default_type_t type)
{
    switch (type)
    {
    case DEFAULT_INT:
        return "integer";
    case DEFAULT_INT_HEX:
        return "hex";
    case DEFAULT_STRING:
        return "text";
    case DEFAULT_FLOAT:
        return "float";
    case DEFAULT_KEY:
        break;
    }
    return "key";
}

// A value in the file's notation as JSON: a number where JSON has the
// notation, a string for texts (without the file's quotes) and for
// hexadecimal numbers.
std::string JsonValue(const default_t *variable, const std::string &file_text)
{
    if (variable->type == DEFAULT_STRING)
    {
        return M_JsonString(Unquoted(variable, file_text));
    }
    if (variable->type == DEFAULT_INT_HEX)
    {
        // JSON has no hexadecimal numbers, so a bare 0x388 would make the line invalid.
        return M_JsonString(file_text);
    }
    return file_text;
}

void PrintSetting(const default_t *variable, bool json)
{
    std::string value = M_VariableText(variable);

    if (!json)
    {
        printf("%s %s\n", variable->name, value.c_str());
        return;
    }
    // The texts made by these calls live until printf returns, which is what keeps their c_str()
    // pointers valid.
    printf("{\"name\": %s, \"value\": %s, \"default\": %s, \"kind\": \"%s\", \"file\": \"%s\"}\n",
           M_JsonString(variable->name).c_str(), JsonValue(variable, value).c_str(),
           JsonValue(variable, M_StartValueText(variable)).c_str(), KindName(variable->type),
           M_IsExtraVariable(variable) ? "extra" : "main");
}

// Lists the variables of the main file first, then the extra ones, leaving out those that are not
// bound.
void PrintList(bool json)
{
    for (bool extra : {false, true})
    {
        for (const default_t &variable : M_Variables(extra))
        {
            if (variable.bound)
            {
                PrintSetting(&variable, json);
            }
        }
    }
}

// Runs after all changes, so "-get a -set a=2" prints the new value although -get came first. JSON
// applies to lists only; -get prints the bare value either way.
void PrintAnswers(const std::vector<command_t> &commands, bool json)
{
    for (const command_t &command : commands)
    {
        if (command.kind == command_kind_t::LIST)
        {
            PrintList(json);
        }
        else if (command.kind == command_kind_t::GET)
        {
            const default_t *variable = FindSetting(command.name);
            printf("%s\n", Unquoted(variable, M_VariableText(variable)).c_str());
        }
    }
}

// Standard output while start-up writes there: it is kept for the answers.
int saved_stdout = -1;

void RestoreStandardOutput(void)
{
    if (saved_stdout >= 0)
    {
        // Text that start-up left in the buffer must go out while the descriptor still leads to
        // standard error, or it would end up among the answers.
        fflush(stdout);
        dup2(saved_stdout, STDOUT_FILENO);
        close(saved_stdout);
        saved_stdout = -1;
    }
}

// Binds and loads the chosen game's settings as start-up does, with fatal
// errors on standard error only: there is no screen to show them.
void LoadSettings(void)
{
    // Static because the argument list keeps a pointer to it after this function has returned.
    static char nogui[] = "-nogui";
    std::vector<char *> args(myargv, myargv + myargc);

    args.push_back(nogui);
    M_ReplaceArgumentList(std::move(args));

    // The game has to be known before InitConfig, since what is bound and the start values depend
    // on it.
    if (!SetMissionFromCommandLine())
    {
        Refuse("give -game NAME (gorv, malvane, tolbe or pindle) to choose the game whose "
               "settings to read or change",
               true);
    }
    QuietSettingsStartup();
    InitConfig();
    RestoreStandardOutput();
}

} // namespace

bool SettingsCommandGiven(void)
{
    for (int i = 1; i < myargc; ++i)
    {
        if (FindOption(myargv[i]) != nullptr)
        {
            return true;
        }
    }
    return false;
}

void QuietSettingsStartup(void)
{
    // A second call must do nothing: it would save the descriptor that already leads to standard
    // error, and the real standard output would be lost.
    if (saved_stdout < 0)
    {
        fflush(stdout);
        saved_stdout = dup(STDOUT_FILENO);
        dup2(STDERR_FILENO, STDOUT_FILENO);
    }
}

void RunSettingsCommands(void)
{
    bool json;
    std::vector<command_t> commands = ReadCommands(&json);

    LoadSettings();
    CheckCommands(commands);
    // Without a change the save is not even tried, so -list and -get alone do not write the files
    // here.
    if (ApplyChanges(commands) && !M_SaveDefaults())
    {
        fprintf(stderr, "pelmy-setup: the settings could not be saved: %s\n", M_GetSaveError());
        exit(STATUS_FAILED);
    }

    PrintAnswers(commands, json);
    // The printf results are not looked at, so a full disk or a closed pipe shows up here. ferror
    // also catches a write that failed earlier, when the buffer filled up.
    if (fflush(stdout) != 0 || ferror(stdout))
    {
        fprintf(stderr, "pelmy-setup: cannot write the answer: %s\n", strerror(errno));
        exit(STATUS_FAILED);
    }
    exit(STATUS_DONE);
}
