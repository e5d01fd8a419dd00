#ifndef FAVOURITES_H
#define FAVOURITES_H

#include <string>
#include <vector>

// The player's favourite servers, kept in setup's own file "servers.cfg" in
// the configuration directory (never in the game's configuration files,
// which the game rewrites): one address a line, numeric IPv4 with an
// optional port, as the query engine prints it.

// Most favourites kept: as many as one search can query.
constexpr size_t kMaxFavourites = 4096;

// Reads the list from text: lines that are not a numeric IPv4 address with
// an optional port are skipped, as are repeats and lines beyond
// kMaxFavourites, and said so in one line on standard error, naming file.
std::vector<std::string> ParseFavourites(const std::string &text, const char *file);

// The favourites, read from the file on first use (a missing file is an
// empty list).
const std::vector<std::string> &GetFavourites(void);

// True when the address (as NET_AddrToString prints it) is a favourite.
bool IsFavourite(const std::string &address);

// Adds the address to the favourites, or removes it when it is one, and
// saves the file (write and rename). When it cannot be saved, a message
// box tells why and the list stays as it was; false then. Adding is also
// refused, with a message, when the address is not a numeric IPv4 address
// or kMaxFavourites are kept already.
bool ToggleFavourite(const std::string &address);

// Forgets the list read, so that the next use reads the file again.
void ForgetFavourites(void);

#endif
