#include "m_argv.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <strings.h>
#include <vector>

#include <sys/stat.h>

#include "i_system.h"
#include "m_misc.h"

int myargc;
char **myargv;

namespace
{

// Every list that has been myargv, and every response file's contents:
// arguments point into them, so they live as long as the process.
std::vector<std::vector<char *>> argument_lists;
// a deque, so that a short text held inside its string never moves
std::deque<std::string> file_texts;

// Bounds on what response files may expand to: generous for any real
// command line, and far below what would exhaust memory.
constexpr size_t kMaxArguments = 1000000;
constexpr size_t kMaxResponseText = 64 * 1024 * 1024;

// Where an argument came from, so that a file that includes itself
// (directly or through others) is caught instead of growing the list for
// ever.
struct expansion_t
{
    dev_t dev;
    ino_t ino;
    int parent; // expansion the reference came from, -1 for the command line
};

// One argument of the list being built, with the expansion it came from.
struct argument_t
{
    char *text;
    int origin;
};

// Expands the list in one pass, in order: each file's arguments take the
// place of its reference, and are read before the rest of the list.
class ResponseExpansion
{
  public:
    std::vector<argument_t> Expand(const std::vector<argument_t> &list, bool at_references);

  private:
    // The arguments still to be read: the list at the bottom, above it each
    // file being expanded, the innermost on top.
    struct source_t
    {
        std::vector<argument_t> args;
        size_t next = 0;
    };

    bool Next(argument_t *arg);
    void Push(const char *filename, int parent);
    void CheckNotIncluded(int parent, const struct stat &st, const char *filename) const;

    std::vector<source_t> sources_;
    std::vector<expansion_t> expansions_;
    size_t text_read_ = 0;
};

bool IsResponseWhitespace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

void TooLong(const char *filename)
{
    I_Error("Response file '%s' makes the command line too long", filename);
}

void ResponseExpansion::CheckNotIncluded(int parent, const struct stat &st,
                                         const char *filename) const
{
    for (int e = parent; e >= 0; e = expansions_[e].parent)
    {
        if (expansions_[e].dev == st.st_dev && expansions_[e].ino == st.st_ino)
        {
            I_Error("Response file '%s' includes itself", filename);
        }
    }
}

// Reads the file and puts its arguments on top of what is still to be read.
// Only a regular file is read, without blocking: a FIFO would wait for a
// writer for ever, and a device never end.
void ResponseExpansion::Push(const char *filename, int parent)
{
    std::string text;
    struct stat st;
    int err = M_ReadRegularFile(filename, kMaxResponseText, &text, &st);

    if (err == ENOTSUP)
    {
        I_Error("Not reading response file '%s': not a regular file", filename);
    }
    if (err == EISDIR || err == EFBIG || err == EIO)
    {
        I_Error("Failed to read full contents of '%s'", filename);
    }
    if (err != 0)
    {
        fprintf(stderr, "No such response file: %s\n", filename);
        exit(1);
    }
    printf("Found response file %s!\n", filename);
    CheckNotIncluded(parent, st, filename);

    // the arguments point into the text, whose string keeps a byte after
    // it for the terminator of a last argument at the very end
    const long size = static_cast<long>(text.size());
    text_read_ += text.size();
    file_texts.push_back(std::move(text));
    char *file = file_texts.back().data();

    if (text_read_ > kMaxResponseText)
    {
        TooLong(filename);
    }

    std::vector<char *> from_file;
    if (!M_ParseResponseText(file, size, &from_file))
    {
        I_Error("Quotes unclosed in response file '%s'", filename);
    }
    if (from_file.size() > kMaxArguments)
    {
        TooLong(filename);
    }
    int expansion = static_cast<int>(expansions_.size());
    expansions_.push_back({st.st_dev, st.st_ino, parent});

    source_t source;
    source.args.reserve(from_file.size());
    for (char *text : from_file)
    {
        source.args.push_back({text, expansion});
    }
    sources_.push_back(std::move(source));
}

bool ResponseExpansion::Next(argument_t *arg)
{
    while (!sources_.empty() && sources_.back().next == sources_.back().args.size())
    {
        sources_.pop_back();
    }
    if (sources_.empty())
    {
        return false;
    }
    *arg = sources_.back().args[sources_.back().next++];
    return true;
}

// With at_references, expands "@file" arguments: the argument that comes
// next after an expansion (the file's first, or what followed the reference)
// is never itself expanded. Otherwise expands "-response file", leaving the
// marker "-_" so that the option is not found again.
std::vector<argument_t> ResponseExpansion::Expand(const std::vector<argument_t> &list,
                                                  bool at_references)
{
    std::vector<argument_t> result;
    bool examine = true;
    argument_t arg;

    sources_.clear();
    sources_.push_back({list, 0});
    while (Next(&arg))
    {
        if (result.size() >= kMaxArguments)
        {
            TooLong(arg.text);
        }
        if (at_references)
        {
            // the program path is never a reference
            if (examine && !result.empty() && arg.text[0] == '@')
            {
                Push(arg.text + 1, arg.origin);
                examine = false;
                continue;
            }
            examine = true;
        }
        else if (!result.empty() && !strcasecmp(arg.text, "-response"))
        {
            argument_t name;
            if (Next(&name))
            {
                result.push_back({const_cast<char *>("-_"), arg.origin});
                Push(name.text, name.origin);
                continue;
            }
        }
        result.push_back(arg);
    }
    return result;
}

} // namespace

void M_ReplaceArgumentList(std::vector<char *> list)
{
    myargc = static_cast<int>(list.size());
    // a terminating null pointer, as the system's own list has
    list.push_back(nullptr);
    argument_lists.push_back(std::move(list));
    myargv = argument_lists.back().data();
    I_SetErrorBoxes(!M_ParmExists("-nogui"));
}

// A double quote starts an argument that runs to the next double quote on
// the same line; otherwise white space separates arguments.
bool M_ParseResponseText(char *text, long size, std::vector<char *> *args)
{
    long k = 0;

    while (k < size)
    {
        if (IsResponseWhitespace(text[k]))
        {
            ++k;
            continue;
        }

        if (text[k] == '"')
        {
            ++k;
            args->push_back(&text[k]);
            while (k < size && text[k] != '"' && text[k] != '\n')
            {
                ++k;
            }
            if (k >= size || text[k] == '\n')
            {
                return false;
            }
            text[k++] = '\0';
        }
        else
        {
            args->push_back(&text[k]);
            while (k < size && !IsResponseWhitespace(text[k]))
            {
                ++k;
            }
            // the byte after the file holds the terminator at the very end
            text[k++] = '\0';
        }
    }
    return true;
}

int M_CheckParmWithArgs(const char *check, int num_args)
{
    for (int i = 1; i < myargc - num_args; ++i)
    {
        if (!strcasecmp(check, myargv[i]))
        {
            return i;
        }
    }
    return 0;
}

int M_CheckParm(const char *check)
{
    return M_CheckParmWithArgs(check, 0);
}

boolean M_ParmExists(const char *check)
{
    return M_CheckParm(check) != 0;
}

void M_FindResponseFile(void)
{
    ResponseExpansion state;
    std::vector<argument_t> list;

    for (int i = 0; i < myargc; ++i)
    {
        list.push_back({myargv[i], -1});
    }
    list = state.Expand(list, true);
    list = state.Expand(list, false);

    std::vector<char *> texts;
    texts.reserve(list.size());
    for (const argument_t &arg : list)
    {
        texts.push_back(arg.text);
    }
    M_ReplaceArgumentList(std::move(texts));
}

const char *M_GetExecutableName(void)
{
    return M_BaseName(myargv[0]);
}
