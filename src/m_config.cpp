#include "m_config.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string_view>
#include <unordered_map>

#include <cerrno>
#include <locale.h>
#include <sys/stat.h>

#include "i_system.h"
#include "m_argv.h"
#include "m_config_tables.h"
#include "m_misc.h"
#include "txt_keys.h"

namespace
{

const char *default_main_config = "";
const char *default_extra_config = "";
char *autoload_path = nullptr;
// why the last save failed, for M_GetSaveError
std::string save_error;

// Key code of each keyboard scan code.
constexpr int scantokey[128] = {
    0,   27,  49,  50,  51,  52,  53,  54,  55,  56,  57,  48,  45,  61,  127, 9,   //
    113, 119, 101, 114, 116, 121, 117, 105, 111, 112, 91,  93,  13,  157, 97,  115, //
    100, 102, 103, 104, 106, 107, 108, 59,  39,  96,  182, 92,  122, 120, 99,  118, //
    98,  110, 109, 44,  46,  47,  182, 42,  184, 32,  186, 187, 188, 189, 190, 191, //
    192, 193, 194, 195, 196, 255, 198, 199, 173, 201, 45,  172, 204, 174, 43,  207, //
    175, 209, 210, 211, 0,   0,   0,   215, 216, 0,   0,   0,   0,   0,   0,   0,   //
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   //
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   217, 0,   //
};

// The scan code a right-hand shift is written as (42 is the left one).
constexpr int SHIFT_SCAN_CODE = 54;

// Bad binding calls are programming errors: stop at once, naming the broken
// condition, in every build.
#define CONFIG_ASSERT(condition)                                                                   \
    do                                                                                             \
    {                                                                                              \
        if (!(condition))                                                                          \
        {                                                                                          \
            fprintf(stderr, "Assertion failed: %s\n", #condition);                                 \
            abort();                                                                               \
        }                                                                                          \
    } while (0)

struct indexed_variable_t
{
    default_collection_t *collection;
    default_t *variable;
};

// Both tables by name: loading looks up every line.
const std::unordered_map<std::string_view, indexed_variable_t> &NameIndex()
{
    static const auto index = []
    {
        std::unordered_map<std::string_view, indexed_variable_t> names;
        for (default_collection_t *collection : {&gorv_defaults, &extra_defaults})
        {
            for (int i = 0; i < collection->numdefaults; ++i)
            {
                names.emplace(collection->defaults[i].name,
                              indexed_variable_t{collection, &collection->defaults[i]});
            }
        }
        return names;
    }();
    return index;
}

// The collection's variable of that name (case-sensitive), or null.
default_t *SearchCollection(default_collection_t *collection, std::string_view name)
{
    auto found = NameIndex().find(name);

    if (found == NameIndex().end() || found->second.collection != collection)
    {
        return nullptr;
    }
    return found->second.variable;
}

default_t *GetDefaultForName(const char *name)
{
    default_t *result = SearchCollection(&gorv_defaults, name);

    if (result == nullptr)
    {
        result = SearchCollection(&extra_defaults, name);
    }
    if (result == nullptr)
    {
        I_Error("Unknown configuration variable: '%s'", name);
    }
    return result;
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Printable in the C locale, whatever the user's locale.
bool IsPrintable(char c)
{
    return c >= 0x20 && c <= 0x7e;
}

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f');
}

// Reads an integer as scanf's "%i" (base 0) or "%x" (base 16) would. Values
// that fit in 32 bits wrap as in C (0xffffffff is -1); larger ones clamp,
// and text without a number gives 0.
int ParseInteger(std::string_view text, int base)
{
    size_t pos = 0;

    while (pos < text.size() && IsSpace(text[pos]))
    {
        ++pos;
    }
    bool negative = pos < text.size() && text[pos] == '-';
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+'))
    {
        ++pos;
    }

    std::string_view rest = text.substr(pos);
    bool hex_prefix =
        rest.size() > 2 && rest[0] == '0' && (rest[1] | 0x20) == 'x' && IsHexDigit(rest[2]);
    if (hex_prefix && (base == 0 || base == 16))
    {
        base = 16;
        rest.remove_prefix(2);
    }
    else if (base == 0)
    {
        base = !rest.empty() && rest[0] == '0' ? 8 : 10;
    }

    unsigned long long magnitude = 0;
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), magnitude, base);
    if (ec == std::errc::invalid_argument)
    {
        return 0;
    }
    if (ec == std::errc::result_out_of_range || magnitude > 0xffffffffULL)
    {
        return negative ? INT32_MIN : INT32_MAX;
    }
    auto bits = static_cast<uint32_t>(magnitude);
    return static_cast<int>(negative ? 0u - bits : bits);
}

int ParseIntParameter(std::string_view text)
{
    if (text.size() >= 2 && text[0] == '0' && text[1] == 'x')
    {
        return ParseInteger(text.substr(2), 16);
    }
    return ParseInteger(text, 0);
}

locale_t CLocale()
{
    static locale_t c_locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return c_locale;
}

// The longest decimal number at the start of text (after white space); 0
// when there is none.
float ParseFloat(const char *text)
{
    return strtof_l(text, nullptr, CLocale());
}

// Every bound text is a C-heap string (or null), so the old one is freed.
void AssignText(char **location, const char *value)
{
    // copied first: value may be the text being replaced
    char *copy = M_StringDuplicate(value);
    free(*location);
    *location = copy;
}

int ScanCodeToKey(int scancode)
{
    return scancode >= 0 && scancode < static_cast<int>(std::size(scantokey)) ? scantokey[scancode]
                                                                              : 0;
}

// The scan code written for the key code a key variable holds.
int KeyToScanCode(const default_t &variable, int key)
{
    if (key == KEY_RSHIFT)
    {
        return SHIFT_SCAN_CODE;
    }
    // a key the user did not change keeps the scan code it was read as
    if (variable.untranslated != 0 && key == variable.original_translated)
    {
        return variable.untranslated;
    }
    for (int scancode = 0; scancode < static_cast<int>(std::size(scantokey)); ++scancode)
    {
        if (scantokey[scancode] == key)
        {
            return scancode;
        }
    }
    return key;
}

void SetVariable(default_t *variable, const std::string &value)
{
    switch (variable->type)
    {
    case DEFAULT_STRING:
        AssignText(variable->location.s, value.c_str());
        break;

    case DEFAULT_INT:
    case DEFAULT_INT_HEX:
        *variable->location.i = ParseIntParameter(value);
        break;

    case DEFAULT_KEY:
    {
        int scancode = ParseIntParameter(value);
        variable->untranslated = scancode;
        variable->original_translated = ScanCodeToKey(scancode);
        *variable->location.i = variable->original_translated;
        break;
    }

    case DEFAULT_FLOAT:
        *variable->location.f = ParseFloat(value.c_str());
        break;
    }
}

// A value as read: without trailing unprintable characters (the CR of CR
// LF line ends) and without enclosing double quotes.
std::string_view CleanValue(std::string_view value)
{
    while (!value.empty() && !IsPrintable(value.back()))
    {
        value.remove_suffix(1);
    }
    if (value.size() > 1 && value.front() == '"' && value.back() == '"')
    {
        value = value.substr(1, value.size() - 2);
    }
    return value;
}

// Reads "name value" pairs: white space (line ends too) separates a name
// from its value, which runs to the end of its line. Nothing limits the
// length of either, so a long line cannot spill into the next one.
void LoadDefaultText(default_collection_t *collection, std::string_view text)
{
    size_t pos = 0;
    auto skip_space = [&]
    {
        while (pos < text.size() && IsSpace(text[pos]))
        {
            ++pos;
        }
    };

    for (;;)
    {
        skip_space();
        size_t name_start = pos;
        while (pos < text.size() && !IsSpace(text[pos]))
        {
            ++pos;
        }
        std::string_view name = text.substr(name_start, pos - name_start);
        skip_space();
        if (pos >= text.size())
        {
            break;
        }
        size_t value_end = std::min(text.find('\n', pos), text.size());
        std::string_view value = text.substr(pos, value_end - pos);
        pos = value_end;

        default_t *variable = SearchCollection(collection, name);
        if (variable != nullptr && variable->bound)
        {
            SetVariable(variable, std::string(CleanValue(value)));
        }
    }
}

// Far more than any configuration file holds.
constexpr size_t kMaxConfigSize = 64 * 1024 * 1024;

// Reads only a regular file of a sane size: a FIFO would block for ever
// and a device never end. Anything else is skipped with a line saying so.
void LoadDefaultCollection(default_collection_t *collection)
{
    std::string text;
    int err = M_ReadRegularFile(collection->filename, kMaxConfigSize, &text);

    if (err == 0)
    {
        LoadDefaultText(collection, text);
    }
    // a missing or unreadable file is no file, as it always was
    else if (err == EISDIR || err == ENOTSUP || err == EFBIG)
    {
        fprintf(stderr, "Not reading %s: %s\n", collection->filename,
                M_FileErrorText(err, kMaxConfigSize).c_str());
    }
}

template <typename T> void AppendNumber(std::string &out, T value, int base = 10)
{
    char buffer[16];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value, base);
    out.append(buffer, end);
}

void AppendFloat(std::string &out, float value)
{
    // the largest float in fixed notation needs 39 digits before the point
    char buffer[64];
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, 6);
    out.append(buffer, end);
}

void AppendValue(std::string &out, const default_t &variable)
{
    switch (variable.type)
    {
    case DEFAULT_INT:
        AppendNumber(out, *variable.location.i);
        break;

    case DEFAULT_INT_HEX:
        out += "0x";
        AppendNumber(out, static_cast<unsigned int>(*variable.location.i), 16);
        break;

    case DEFAULT_KEY:
        AppendNumber(out, KeyToScanCode(variable, *variable.location.i));
        break;

    case DEFAULT_FLOAT:
        AppendFloat(out, *variable.location.f);
        break;

    case DEFAULT_STRING:
        // a variable that never got a text is written as an empty one
        out += '"';
        out += *variable.location.s != nullptr ? *variable.location.s : "";
        out += '"';
        break;
    }
}

void AppendLine(std::string &out, const default_t &variable)
{
    size_t name_length = strlen(variable.name);

    out += variable.name;
    out.append(name_length < 29 ? 30 - name_length : 1, ' ');
    AppendValue(out, variable);
    out += '\n';
}

std::string CollectionText(const default_collection_t &collection)
{
    std::string text;

    for (int i = 0; i < collection.numdefaults; ++i)
    {
        if (collection.defaults[i].bound)
        {
            AppendLine(text, collection.defaults[i]);
        }
    }
    return text;
}

// The first bound text that a line of the file cannot hold (a line break
// would end it early); null when there is none.
const default_t *TextTheFileCannotHold(const default_collection_t &collection)
{
    for (int i = 0; i < collection.numdefaults; ++i)
    {
        const default_t &variable = collection.defaults[i];
        if (variable.bound && variable.type == DEFAULT_STRING && *variable.location.s != nullptr &&
            strchr(*variable.location.s, '\n') != nullptr)
        {
            return &variable;
        }
    }
    return nullptr;
}

// Says on standard error, and in save_error, why the file was not saved.
void ReportSaveFailure(const default_collection_t &collection, const std::string &problem)
{
    fprintf(stderr, "Failed to save %s: %s\n", collection.filename, problem.c_str());
    save_error = std::string(collection.filename) + ": " + problem;
}

// Writes the collection's new file beside its old one. True when it was
// written (or the collection has no file yet); otherwise the failure goes
// to standard error and into save_error.
bool PrepareCollection(const default_collection_t &collection, FileReplacement *replacement)
{
    if (collection.filename == nullptr)
    {
        return true;
    }
    std::string problem;
    if (const default_t *text = TextTheFileCannotHold(collection); text != nullptr)
    {
        problem = std::string("the value of ") + text->name + " holds a line break";
    }
    else
    {
        std::string lines = CollectionText(collection);
        if (int err = replacement->Prepare(collection.filename, lines.data(), lines.size());
            err != 0)
        {
            problem = strerror(err);
        }
    }
    if (problem.empty())
    {
        return true;
    }
    ReportSaveFailure(collection, problem);
    return false;
}

bool CommitFailed(const default_collection_t &collection, int err)
{
    if (err == 0)
    {
        return false;
    }
    ReportSaveFailure(collection, strerror(err));
    return true;
}

// Both files or neither: both new files are written before either takes
// the old one's place, and when the second cannot, the first old one is
// put back.
bool SaveBothCollections(const default_collection_t &main, const default_collection_t &extra)
{
    FileReplacement main_file, extra_file;

    save_error.clear();
    if (!PrepareCollection(main, &main_file) || !PrepareCollection(extra, &extra_file))
    {
        return false;
    }
    if (CommitFailed(main, main_file.Commit(true)))
    {
        return false;
    }
    if (CommitFailed(extra, extra_file.Commit(false)))
    {
        main_file.Undo();
        return false;
    }
    return true;
}

// A start value is no scan code read from a file.
void ForgetReadKey(default_t *variable)
{
    variable->untranslated = 0;
    variable->original_translated = 0;
}

default_t *BindVariable(const char *name, void *location)
{
    default_t *variable = GetDefaultForName(name);

    // every member of the union is a pointer, so one of them holds any
    variable->location.i = static_cast<int *>(location);
    variable->bound = true;
    return variable;
}

default_t *BindInt(const char *name, int *location)
{
    default_t *variable = BindVariable(name, location);

    CONFIG_ASSERT(variable->type == DEFAULT_INT || variable->type == DEFAULT_INT_HEX ||
                  variable->type == DEFAULT_KEY);
    return variable;
}

void BindFloat(const char *name, float *location)
{
    default_t *variable = BindVariable(name, location);

    CONFIG_ASSERT(variable->type == DEFAULT_FLOAT);
}

void BindString(const char *name, char **location)
{
    default_t *variable = BindVariable(name, location);

    CONFIG_ASSERT(variable->type == DEFAULT_STRING);
}

default_collection_t *Collection(bool extra)
{
    return extra ? &extra_defaults : &gorv_defaults;
}

void SetFilename(default_collection_t *collection, char *filename)
{
    free(collection->filename);
    collection->filename = filename;
}

// One file for both would lose the main settings on every save: the same
// file, also under two names or through a link, and also when it does not
// exist yet. (A directory, or an empty name, is neither read nor written,
// so it loses nothing.)
void CheckDistinctFiles()
{
    struct stat a, b;
    bool a_exists = stat(gorv_defaults.filename, &a) == 0;
    bool b_exists = stat(extra_defaults.filename, &b) == 0;
    bool same =
        a_exists && b_exists
            ? a.st_dev == b.st_dev && a.st_ino == b.st_ino && !S_ISDIR(a.st_mode)
            : gorv_defaults.filename[0] != '\0' &&
                  M_ResolvePath(gorv_defaults.filename) == M_ResolvePath(extra_defaults.filename);

    if (same)
    {
        I_Error("The main and the extra configuration file are the same file, %s: "
                "-config and -extraconfig must name two different files.",
                gorv_defaults.filename);
    }
}

// What a bound variable held when loading began: its start value.
struct start_value_t
{
    int i = 0;
    float f = 0;
    std::optional<std::string> s;
    int untranslated = 0;
    int original_translated = 0;
};
std::unordered_map<const default_t *, start_value_t> start_values;

start_value_t CurrentValue(const default_t &variable)
{
    start_value_t value;

    value.untranslated = variable.untranslated;
    value.original_translated = variable.original_translated;
    switch (variable.type)
    {
    case DEFAULT_STRING:
        if (*variable.location.s != nullptr)
        {
            value.s = *variable.location.s;
        }
        break;
    case DEFAULT_FLOAT:
        value.f = *variable.location.f;
        break;
    default:
        value.i = *variable.location.i;
        break;
    }
    return value;
}

void RecordStartValues()
{
    start_values.clear();
    for (default_collection_t *collection : {&gorv_defaults, &extra_defaults})
    {
        for (int i = 0; i < collection->numdefaults; ++i)
        {
            const default_t &variable = collection->defaults[i];
            if (variable.bound)
            {
                start_values[&variable] = CurrentValue(variable);
            }
        }
    }
}

// The start value of a bound variable; its current one when loading has
// not begun yet.
start_value_t StartValue(const default_t &variable)
{
    auto found = start_values.find(&variable);
    return found != start_values.end() ? found->second : CurrentValue(variable);
}

// A whole number in the forms the reader takes (decimal, 0x hexadecimal, 0
// octal, an optional sign), with nothing before or after it.
bool ParseWholeNumber(std::string_view text, long long *value)
{
    bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
    {
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] | 0x20) == 'x')
    {
        base = 16;
        text.remove_prefix(2);
    }
    else if (text.size() > 1 && text[0] == '0')
    {
        base = 8;
    }

    unsigned long long magnitude = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
        magnitude > 0xffffffffULL)
    {
        return false;
    }
    *value = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    return true;
}

std::string NumberProblem(const default_t &variable, const char *value)
{
    struct
    {
        long long min, max;
    } range = {INT32_MIN, INT32_MAX};

    if (variable.type == DEFAULT_INT_HEX)
    {
        // written as an unsigned number
        range = {0, 0xffffffffLL};
    }
    else if (variable.type == DEFAULT_KEY)
    {
        // the scan codes a key can be read back from
        range = {0, static_cast<long long>(std::size(scantokey)) - 1};
    }

    long long number;
    if (!ParseWholeNumber(value, &number))
    {
        return variable.type == DEFAULT_KEY ? "not a scan code (a whole number)"
                                            : "not a whole number";
    }
    if (number < range.min || number > range.max)
    {
        return "out of range: the value must be from " + std::to_string(range.min) + " to " +
               std::to_string(range.max);
    }
    return "";
}

std::string FloatProblem(const char *value)
{
    char *end;
    errno = 0;
    float number = strtof_l(value, &end, CLocale());

    if (end == value || *end != '\0')
    {
        return "not a number";
    }
    if (errno == ERANGE || !std::isfinite(number))
    {
        return "out of range: the value must be a finite number";
    }
    return "";
}

} // namespace

void M_SetConfigFilenames(const char *main_config, const char *extra_config)
{
    default_main_config = main_config;
    default_extra_config = extra_config;
}

void M_LoadDefaults(void)
{
    M_BindStringVariable("autoload_path", &autoload_path);

    int i = M_CheckParmWithArgs("-config", 1);
    if (i != 0)
    {
        SetFilename(&gorv_defaults, M_StringDuplicate(myargv[i + 1]));
        printf("\tdefault file: %s\n", gorv_defaults.filename);
    }
    else
    {
        SetFilename(&gorv_defaults, M_StringJoin(M_GetConfigDir(), default_main_config, nullptr));
    }
    printf("saving config in %s\n", gorv_defaults.filename);

    i = M_CheckParmWithArgs("-extraconfig", 1);
    if (i != 0)
    {
        SetFilename(&extra_defaults, M_StringDuplicate(myargv[i + 1]));
        printf("        extra configuration file: %s\n", extra_defaults.filename);
    }
    else
    {
        SetFilename(&extra_defaults, M_StringJoin(M_GetConfigDir(), default_extra_config, nullptr));
    }

    CheckDistinctFiles();
    RecordStartValues();
    LoadDefaultCollection(&gorv_defaults);
    LoadDefaultCollection(&extra_defaults);
}

const char *M_GetConfigFilename(bool extra)
{
    return Collection(extra)->filename;
}

bool M_SaveDefaults(void)
{
    return SaveBothCollections(gorv_defaults, extra_defaults);
}

bool M_SaveDefaultsAlternate(const char *main, const char *extra)
{
    default_collection_t main_copy = gorv_defaults;
    default_collection_t extra_copy = extra_defaults;

    main_copy.filename = const_cast<char *>(main);
    extra_copy.filename = const_cast<char *>(extra);
    return SaveBothCollections(main_copy, extra_copy);
}

const char *M_GetSaveError(void)
{
    return save_error.c_str();
}

void M_BindIntVariable(const char *name, int *location)
{
    BindInt(name, location);
}

void M_BindFloatVariable(const char *name, float *location)
{
    BindFloat(name, location);
}

void M_BindStringVariable(const char *name, char **location)
{
    BindString(name, location);
}

void M_BindIntVariable(const char *name, int *location, int start)
{
    ForgetReadKey(BindInt(name, location));
    *location = start;
}

void M_BindFloatVariable(const char *name, float *location, float start)
{
    BindFloat(name, location);
    *location = start;
}

void M_BindStringVariable(const char *name, char **location, const char *start)
{
    BindString(name, location);
    if (start != nullptr)
    {
        AssignText(location, start);
    }
    else
    {
        free(*location);
        *location = nullptr;
    }
}

void M_ResetStore(void)
{
    for (default_collection_t *collection : {&gorv_defaults, &extra_defaults})
    {
        for (int i = 0; i < collection->numdefaults; ++i)
        {
            default_t &variable = collection->defaults[i];
            variable.location.i = nullptr;
            variable.bound = false;
            ForgetReadKey(&variable);
        }
        SetFilename(collection, nullptr);
    }
    default_main_config = "";
    default_extra_config = "";
    M_ResetConfigDir();
    save_error.clear();
    free(autoload_path);
    autoload_path = nullptr;
}

boolean M_SetVariable(const char *name, const char *value)
{
    default_t *variable = GetDefaultForName(name);

    if (!variable->bound)
    {
        return false;
    }
    SetVariable(variable, value);
    return true;
}

int M_GetIntVariable(const char *name)
{
    default_t *variable = GetDefaultForName(name);

    if (!variable->bound || (variable->type != DEFAULT_INT && variable->type != DEFAULT_INT_HEX))
    {
        return 0;
    }
    return *variable->location.i;
}

const char *M_GetStringVariable(const char *name)
{
    default_t *variable = GetDefaultForName(name);

    if (!variable->bound || variable->type != DEFAULT_STRING)
    {
        return nullptr;
    }
    return *variable->location.s;
}

float M_GetFloatVariable(const char *name)
{
    default_t *variable = GetDefaultForName(name);

    if (!variable->bound || variable->type != DEFAULT_FLOAT)
    {
        return 0;
    }
    return *variable->location.f;
}

void M_LoadDefaultsText(bool extra, const char *text, size_t length)
{
    LoadDefaultText(Collection(extra), std::string_view(text, length));
}

std::string M_DefaultsText(bool extra)
{
    return CollectionText(*Collection(extra));
}

void M_SetMusicPackDir(void)
{
    const char *current = M_GetStringVariable("music_pack_path");

    if (current != nullptr && current[0] != '\0')
    {
        return;
    }

    std::string musicpackdir = M_MakeMusicPackDir();
    // a line of the file cannot hold it; the game then uses its own default
    if (musicpackdir.find('\n') != std::string::npos)
    {
        fprintf(stderr, "Not setting music_pack_path: the folder's name, %s, holds a line break\n",
                musicpackdir.c_str());
    }
    else
    {
        M_SetVariable("music_pack_path", musicpackdir.c_str());
    }
    M_WriteMusicPackReadme(musicpackdir);
}

char *M_GetAutoloadDir(const char *iwadname)
{
    if (autoload_path == nullptr || autoload_path[0] == '\0')
    {
        AssignText(&autoload_path, (M_PerUserDirectory() + "autoload").c_str());
    }
    M_MakeDirectory(autoload_path);

    char *result = M_StringJoin(autoload_path, DIR_SEPARATOR_S, iwadname, nullptr);
    M_MakeDirectory(result);
    return result;
}

default_t *M_FindVariable(const char *name)
{
    default_t *variable = SearchCollection(&gorv_defaults, name);
    return variable != nullptr ? variable : SearchCollection(&extra_defaults, name);
}

bool M_IsExtraVariable(const default_t *variable)
{
    return SearchCollection(&extra_defaults, variable->name) == variable;
}

std::span<default_t> M_Variables(bool extra)
{
    default_collection_t *collection = Collection(extra);
    return {collection->defaults, static_cast<size_t>(collection->numdefaults)};
}

std::string M_VariableText(const default_t *variable)
{
    std::string text;
    AppendValue(text, *variable);
    return text;
}

std::string M_StartValueText(const default_t *variable)
{
    start_value_t start = StartValue(*variable);
    default_t copy = *variable;
    char *text = start.s ? start.s->data() : nullptr;

    copy.untranslated = start.untranslated;
    copy.original_translated = start.original_translated;
    switch (variable->type)
    {
    case DEFAULT_STRING:
        copy.location.s = &text;
        break;
    case DEFAULT_FLOAT:
        copy.location.f = &start.f;
        break;
    default:
        copy.location.i = &start.i;
        break;
    }
    return M_VariableText(&copy);
}

void M_ResetVariable(default_t *variable)
{
    start_value_t start = StartValue(*variable);

    variable->untranslated = start.untranslated;
    variable->original_translated = start.original_translated;
    switch (variable->type)
    {
    case DEFAULT_STRING:
        free(*variable->location.s);
        *variable->location.s = start.s ? M_StringDuplicate(start.s->c_str()) : nullptr;
        break;
    case DEFAULT_FLOAT:
        *variable->location.f = start.f;
        break;
    default:
        *variable->location.i = start.i;
        break;
    }
}

std::string M_ValueProblem(const default_t *variable, const char *value)
{
    switch (variable->type)
    {
    case DEFAULT_STRING:
        // the value runs to the end of its line
        return strchr(value, '\n') != nullptr ? "a line break cannot be part of a text" : "";
    case DEFAULT_FLOAT:
        return FloatProblem(value);
    default:
        return NumberProblem(*variable, value);
    }
}
