// Builds up to four response files from the input, with references between
// them that can never form a cycle, expands a command line that names them,
// and compares the result with a plain step-by-step expansion of the same
// files: the rule that the argument after an expansion is not examined,
// "-response" markers, nesting and empty files all have to agree.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <strings.h>
#include <unistd.h>
#include <vector>

#include "m_argv.h"

namespace
{

constexpr int kFiles = 4;

using Args = std::vector<std::string>;

std::string FileName(int n)
{
    static const std::string dir = []
    {
        char pattern[] = "/tmp/fuzz-rsp-XXXXXX";
        const char *made = mkdtemp(pattern);
        if (made == nullptr)
        {
            abort();
        }
        return std::string(made);
    }();
    return dir + "/f" + std::to_string(n);
}

// File n refers only to files after it, so no file includes itself.
Args Tokens(const uint8_t *data, size_t size, int n)
{
    Args tokens;
    for (size_t i = 0; i < size; ++i)
    {
        int target = n + 1 + data[i] % 3;
        switch (data[i] / 3 % 5)
        {
        case 0:
            tokens.push_back(target < kFiles ? "@" + FileName(target) : "-at");
            break;
        case 1:
            if (target < kFiles)
            {
                tokens.push_back("-RESPONSE");
                tokens.push_back(FileName(target));
            }
            break;
        case 2:
            tokens.push_back("\"a b\"");
            break;
        default:
            tokens.push_back("-" + std::to_string(data[i]));
            break;
        }
    }
    return tokens;
}

std::string Unquoted(const std::string &token)
{
    return token.front() == '"' ? token.substr(1, token.size() - 2) : token;
}

// The expansion one reference at a time, each replacing the list.
Args Reference(Args list, const std::map<std::string, Args> &files)
{
    auto contents = [&](const std::string &name)
    {
        Args args;
        for (const std::string &token : files.at(name))
        {
            args.push_back(Unquoted(token));
        }
        return args;
    };
    auto replace = [&](size_t at, const std::string &name)
    {
        Args from = contents(name);
        list.erase(list.begin() + at);
        list.insert(list.begin() + at, from.begin(), from.end());
    };
    for (size_t i = 1; i < list.size(); ++i)
    {
        if (list[i][0] == '@')
        {
            replace(i, list[i].substr(1));
        }
    }
    for (;;)
    {
        size_t p = 1;
        while (p + 1 < list.size() && strcasecmp(list[p].c_str(), "-response") != 0)
        {
            ++p;
        }
        if (p + 1 >= list.size())
        {
            return list;
        }
        list[p] = "-_";
        replace(p + 1, list[p + 1]);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // nesting multiplies: a few tokens per file already give long lists
    if (size > 40)
    {
        return 0;
    }
    std::map<std::string, Args> files;
    size_t chunk = size / (kFiles + 1);

    for (int n = 0; n < kFiles; ++n)
    {
        Args tokens = Tokens(data + chunk * (n + 1), chunk, n);
        std::string text;
        for (const std::string &token : tokens)
        {
            text += token + "\n";
        }
        FILE *f = fopen(FileName(n).c_str(), "wb");
        if (f == nullptr || fwrite(text.data(), 1, text.size(), f) != text.size())
        {
            abort();
        }
        fclose(f);
        files[FileName(n)] = tokens;
    }

    Args line = {"setup"};
    for (const std::string &token : Tokens(data, chunk, -1))
    {
        line.push_back(Unquoted(token));
    }
    Args expected = Reference(line, files);

    std::vector<std::string> storage = line;
    std::vector<char *> argv;
    for (std::string &arg : storage)
    {
        argv.push_back(arg.data());
    }
    M_ReplaceArgumentList(argv);
    fflush(stdout);
    FILE *saved = stdout;
    stdout = fopen("/dev/null", "w");
    M_FindResponseFile();
    fclose(stdout);
    stdout = saved;

    if (Args(myargv, myargv + myargc) != expected)
    {
        abort();
    }
    return 0;
}
