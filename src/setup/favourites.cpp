#include "favourites.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "m_config.h"
#include "m_misc.h"
#include "net_query.h"
#include "textscreen.h"

namespace
{

constexpr const char *kFileName = "servers.cfg";

// Files of favourites are small; a larger one is read this far only.
constexpr size_t kMaxFileBytes = 1 << 20;

std::optional<std::vector<std::string>> favourites;

std::string FilePath()
{
    return std::string(M_GetConfigDir()) + kFileName;
}

std::string ReadUpTo(const std::string &path, size_t limit)
{
    std::string text;
    FILE *f = fopen(path.c_str(), "rb");
    if (f == nullptr)
    {
        return text;
    }
    char buffer[4096];
    size_t n;
    while (text.size() < limit && (n = fread(buffer, 1, sizeof(buffer), f)) > 0)
    {
        text.append(buffer, std::min(n, limit - text.size()));
    }
    fclose(f);
    return text;
}

std::string Text(const std::vector<std::string> &list)
{
    std::string text;
    for (const std::string &address : list)
    {
        text += address + "\n";
    }
    return text;
}

} // namespace

std::vector<std::string> ParseFavourites(const std::string &text, const char *file)
{
    std::vector<std::string> list;
    int bad = 0, first_bad = 0, line_number = 0, over = 0;

    for (size_t at = 0; at < text.size();)
    {
        size_t end = std::min(text.find('\n', at), text.size());
        std::string line = text.substr(at, end - at);
        at = end + 1;
        ++line_number;
        // files edited elsewhere may end their lines with CR LF
        if (!line.empty() && line.back() == '\r')
        {
            line.pop_back();
        }
        if (line.empty())
        {
            continue;
        }
        if (!NET_Query_IsQueryableAddress(line.c_str()))
        {
            first_bad = bad++ == 0 ? line_number : first_bad;
            continue;
        }
        // the form the engine prints: the default port is left out
        if (line.size() > 5 && line.compare(line.size() - 5, 5, ":2342") == 0)
        {
            line.resize(line.size() - 5);
        }
        if (std::find(list.begin(), list.end(), line) != list.end())
        {
            continue;
        }
        if (list.size() >= kMaxFavourites)
        {
            ++over;
            continue;
        }
        list.push_back(line);
    }
    if (bad > 0 || over > 0)
    {
        std::string message = std::string(file) + ": skipped ";
        if (bad > 0)
        {
            message += std::to_string(bad) +
                       " line(s) that are not a numeric IPv4 address with an optional port (the "
                       "first is line " +
                       std::to_string(first_bad) + ")";
        }
        if (over > 0)
        {
            message += (bad > 0 ? ", and " : "") + std::to_string(over) + " line(s) beyond the " +
                       std::to_string(kMaxFavourites) + " favourites kept";
        }
        fprintf(stderr, "%s\n", message.c_str());
    }
    return list;
}

const std::vector<std::string> &GetFavourites(void)
{
    if (!favourites.has_value())
    {
        const std::string path = FilePath();
        favourites = ParseFavourites(ReadUpTo(path, kMaxFileBytes), path.c_str());
    }
    return *favourites;
}

bool IsFavourite(const std::string &address)
{
    const std::vector<std::string> &list = GetFavourites();
    return std::find(list.begin(), list.end(), address) != list.end();
}

bool ToggleFavourite(const std::string &address)
{
    std::vector<std::string> list = GetFavourites();
    auto found = std::find(list.begin(), list.end(), address);

    if (found != list.end())
    {
        list.erase(found);
    }
    else if (!NET_Query_IsQueryableAddress(address.c_str()))
    {
        TXT_MessageBox(nullptr, "Only numeric addresses can be favourites.");
        return false;
    }
    else if (list.size() >= kMaxFavourites)
    {
        TXT_MessageBox(nullptr, "There are %i favourites already.",
                       static_cast<int>(kMaxFavourites));
        return false;
    }
    else
    {
        list.push_back(address);
    }

    const std::string path = FilePath(), text = Text(list);
    const int error = M_ReplaceFile(path.c_str(), text.data(), text.size());
    if (error != 0)
    {
        TXT_MessageBox(nullptr, "Could not save %s: %s", path.c_str(), strerror(error));
        return false;
    }
    favourites = std::move(list);
    return true;
}

void ForgetFavourites(void)
{
    favourites.reset();
}
