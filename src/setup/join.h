#ifndef JOIN_H
#define JOIN_H

// "Join multiplayer game": starts the game as a client of a server, given
// by its address or picked in the server browser, with the data file, the
// character class, the add-on files and the extra parameters of the start
// windows.

#include "net_lookup.h"

// Signal callback: opens the join window.
void JoinMultiGame(void *widget, void *user_data);

// Forgets the address typed or picked and the last pick: the join window as
// the program started.
void ResetJoinGame(void);

// Tests: "Connect" checks a typed host name with this resolver, in place,
// rather than with the system's on a worker (null puts that back). Setup
// looks the name up only to tell the user when it is not found; the game
// gets the name as typed.
void SetServerNameResolver(net_resolver_t resolver);

#endif
