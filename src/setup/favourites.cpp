#include "favourites.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "m_config.h"
#include "m_misc.h"
#include "net_sdl.h"
#include "textscreen.h"

namespace
{

constexpr const char *kFileName = "servers.cfg";

// Files of favourites are small; a larger one is neither listed nor changed.
constexpr size_t kMaxFileBytes = 16 << 20;

std::optional<std::vector<std::string>> favourites;

std::string FilePath()
{
    return std::string(M_GetConfigDir()) + kFileName;
}

// The file as it is now, byte for byte, and why it cannot be rewritten
// whole (empty when it can). No file is an empty one.
struct favourites_file_t
{
    std::string text;
    std::string problem;
};

favourites_file_t ReadFavouritesFile(const std::string &path)
{
    favourites_file_t file;
    int err = M_ReadRegularFile(path.c_str(), kMaxFileBytes, &file.text);

    if (err != 0 && err != ENOENT)
    {
        file.text.clear();
        file.problem = M_FileErrorText(err, kMaxFileBytes);
        fprintf(stderr, "Not reading %s: %s\n", path.c_str(), file.problem.c_str());
    }
    return file;
}

// The address a line of the file holds, in the form the engine prints it
// (the default port left out); nothing when it holds none.
std::optional<std::string> AddressOfLine(std::string_view line)
{
    // files edited elsewhere may end their lines with CR LF
    if (!line.empty() && line.back() == '\r')
    {
        line.remove_suffix(1);
    }
    // a NUL would end the address early: the line is not one
    std::string address(line);
    if (address.find('\0') != std::string::npos || !NET_SDL_IsNumericAddress(address.c_str()))
    {
        return std::nullopt;
    }
    if (address.ends_with(":2342"))
    {
        address.resize(address.size() - 5);
    }
    return address;
}

// Calls func with each line of text (without its line feed).
template <typename F> void ForEachLine(std::string_view text, F func)
{
    while (!text.empty())
    {
        size_t end = std::min(text.find('\n'), text.size());
        func(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
}

// The text without the lines that hold the address; every other byte stays.
std::string WithoutAddress(std::string_view text, const std::string &address)
{
    std::string kept;
    const char *const text_end = text.data() + text.size();

    ForEachLine(text,
                [&](std::string_view line)
                {
                    if (AddressOfLine(line) != address)
                    {
                        kept += line;
                        // only the last line can lack its line feed
                        kept += line.data() + line.size() != text_end ? "\n" : "";
                    }
                });
    return kept;
}

// The text with a line of the address after all the others.
std::string WithAddress(const std::string &text, const std::string &address)
{
    return text + (text.empty() || text.back() == '\n' ? "" : "\n") + address + "\n";
}

} // namespace

std::vector<std::string> ParseFavourites(const std::string &text, const char *file)
{
    std::vector<std::string> list;
    std::unordered_set<std::string> seen;
    int bad = 0, first_bad = 0, line_number = 0, over = 0;

    ForEachLine(text,
                [&](std::string_view line)
                {
                    ++line_number;
                    if (line.empty() || line == "\r")
                    {
                        return;
                    }
                    std::optional<std::string> address = AddressOfLine(line);
                    if (!address.has_value())
                    {
                        first_bad = bad++ == 0 ? line_number : first_bad;
                    }
                    // a repeat is passed over
                    else if (seen.insert(*address).second)
                    {
                        over += list.size() >= kMaxFavourites;
                        if (list.size() < kMaxFavourites)
                        {
                            list.push_back(std::move(*address));
                        }
                    }
                });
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
    const std::string path = FilePath();
    favourites = ParseFavourites(ReadFavouritesFile(path).text, path.c_str());
    return *favourites;
}

bool IsFavourite(const std::string &address)
{
    const std::vector<std::string> &list = favourites.has_value() ? *favourites : GetFavourites();
    return std::find(list.begin(), list.end(), address) != list.end();
}

bool MakeFavourite(const std::string &address, bool favourite)
{
    // what another setup, or the user, has written since it was last read
    // stays
    const std::string path = FilePath();
    const favourites_file_t file = ReadFavouritesFile(path);
    if (!file.problem.empty())
    {
        TXT_MessageBox(nullptr, "%s is left as it is:\n%s.", path.c_str(), file.problem.c_str());
        return false;
    }
    std::vector<std::string> list = ParseFavourites(file.text, path.c_str());
    const bool listed = std::find(list.begin(), list.end(), address) != list.end();

    std::string text;
    if (!favourite)
    {
        text = WithoutAddress(file.text, address);
        std::erase(list, address);
    }
    else if (listed)
    {
        text = file.text;
    }
    else if (!NET_SDL_IsNumericAddress(address.c_str()))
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
        text = WithAddress(file.text, address);
        list.push_back(address);
    }

    const int error = text == file.text ? 0 : M_ReplaceFile(path.c_str(), text.data(), text.size());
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
