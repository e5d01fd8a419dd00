#include "m_argv.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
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
std::vector<std::unique_ptr<char[]>> file_buffers;

// Where the arguments of the list being expanded came from, so that a file
// that includes itself (directly or through others) is caught instead of
// growing the list for ever.
struct expansion_t
{
    dev_t dev;
    ino_t ino;
    int parent; // expansion the reference came from, -1 for the command line
};

struct expansion_state_t
{
    std::vector<int> origin; // per argument of myargv: expansion index or -1
    std::vector<expansion_t> expansions;
};

bool IsResponseWhitespace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

char *ReadWholeFile(FILE *handle, const char *filename, long *size)
{
    long length = M_FileLength(handle);

    if (length < 0)
    {
        I_Error("Failed to read full contents of '%s'", filename);
    }

    auto buffer = std::make_unique<char[]>(static_cast<size_t>(length) + 1);
    size_t have = 0;

    while (have < static_cast<size_t>(length))
    {
        size_t got = fread(buffer.get() + have, 1, static_cast<size_t>(length) - have, handle);
        if (got == 0)
        {
            I_Error("Failed to read full contents of '%s'", filename);
        }
        have += got;
    }

    *size = length;
    file_buffers.push_back(std::move(buffer));
    return file_buffers.back().get();
}

void CheckNotIncluded(const expansion_state_t &state, int parent, const struct stat &st,
                      const char *filename)
{
    for (int e = parent; e >= 0; e = state.expansions[e].parent)
    {
        if (state.expansions[e].dev == st.st_dev && state.expansions[e].ino == st.st_ino)
        {
            I_Error("Response file '%s' includes itself", filename);
        }
    }
}

// Replaces the argument at position argv_index by the arguments in the file.
void LoadResponseFile(expansion_state_t &state, int argv_index, const char *filename)
{
    FILE *handle = fopen(filename, "rb");

    if (handle == nullptr)
    {
        printf("\nNo such response file!");
        exit(1);
    }
    printf("Found response file %s!\n", filename);

    struct stat st = {};
    if (fstat(fileno(handle), &st) == 0)
    {
        // a directory opens here, but holds no text; its measured length can
        // be anything, even too large to allocate
        if (S_ISDIR(st.st_mode))
        {
            I_Error("Failed to read full contents of '%s'", filename);
        }
        CheckNotIncluded(state, state.origin[argv_index], st, filename);
    }

    long size;
    char *file = ReadWholeFile(handle, filename, &size);
    fclose(handle);

    std::vector<char *> from_file;
    if (!M_ParseResponseText(file, size, &from_file))
    {
        I_Error("Quotes unclosed in response file '%s'", filename);
    }
    int expansion = static_cast<int>(state.expansions.size());
    state.expansions.push_back({st.st_dev, st.st_ino, state.origin[argv_index]});

    std::vector<char *> list(myargv, myargv + argv_index);
    std::vector<int> origin(state.origin.begin(), state.origin.begin() + argv_index);

    list.insert(list.end(), from_file.begin(), from_file.end());
    origin.insert(origin.end(), from_file.size(), expansion);
    list.insert(list.end(), myargv + argv_index + 1, myargv + myargc);
    origin.insert(origin.end(), state.origin.begin() + argv_index + 1, state.origin.end());

    state.origin = std::move(origin);
    M_ReplaceArgumentList(std::move(list));
}

} // namespace

void M_ReplaceArgumentList(std::vector<char *> list)
{
    myargc = static_cast<int>(list.size());
    // a terminating null pointer, as the system's own list has
    list.push_back(nullptr);
    argument_lists.push_back(std::move(list));
    myargv = argument_lists.back().data();
}

// A double quote starts an argument that runs to the next double quote on
// the same line; otherwise white space separates arguments.
boolean M_ParseResponseText(char *text, long size, std::vector<char *> *args)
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
    expansion_state_t state;

    state.origin.assign(static_cast<size_t>(myargc), -1);

    for (int i = 1; i < myargc; ++i)
    {
        if (myargv[i][0] == '@')
        {
            LoadResponseFile(state, i, myargv[i] + 1);
        }
    }

    for (;;)
    {
        int p = M_CheckParmWithArgs("-response", 1);
        if (p <= 0)
        {
            break;
        }
        // the marker keeps this option from being found again
        myargv[p] = const_cast<char *>("-_");
        LoadResponseFile(state, p + 1, myargv[p + 1]);
    }
}

const char *M_GetExecutableName(void)
{
    return M_BaseName(myargv[0]);
}
