#ifndef FAVOURITES_H
#define FAVOURITES_H

#include <string>
#include <vector>

// The player's favourite servers, kept in setup's own file "servers.cfg" in
// the configuration directory (never in the game's configuration files,
// which the game rewrites): one address a line, numeric IPv4 with an
// optional port, as the query engine prints it. Setup changes only the line
// it adds or removes: every other line of the file (comments, host names,
// lines beyond the favourites listed) stays as it was, byte for byte.

// Most favourites listed: as many as one search can query.
constexpr size_t kMaxFavourites = 4096;

// Reads the list from text: lines that are not a numeric IPv4 address with
// an optional port (NET_SDL_CheckAddress; a NUL byte makes a line none) are
// skipped, as are repeats and lines beyond kMaxFavourites, and said so in
// one line on standard error, naming file.
std::vector<std::string> ParseFavourites(const std::string &text, const char *file);

// Reads the file now and keeps its list for IsFavourite (a missing file is
// an empty list; only a regular file is read, without blocking).
const std::vector<std::string> &GetFavourites(void);

// True when the address (as NET_AddrToString prints it) is in the list
// read last (read now when none was).
bool IsFavourite(const std::string &address);

// Makes the address a favourite, or no longer one, in the file as it is
// now (read again, so that what another setup or the user wrote meanwhile
// stays): adds its line at the end, or removes the lines that hold it,
// then saves (write and rename). A file that cannot be kept whole (too
// large, not a regular file, unreadable) is not changed. When nothing is
// saved, a message box tells why; false then. Adding is also refused, with
// a message, when the address is not a numeric IPv4 address or
// kMaxFavourites are listed already.
bool MakeFavourite(const std::string &address, bool favourite);

// Forgets the list read, so that the next use reads the file again.
void ForgetFavourites(void);

#endif
