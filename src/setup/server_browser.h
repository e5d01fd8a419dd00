#ifndef SERVER_BROWSER_H
#define SERVER_BROWSER_H

#include "net_defs.h"
#include "pelmytype.h"

// The server browser: a window that lists the servers of the search just
// started in the query engine (on the local network or through the master
// server) as their answers arrive, one row each with the ping, a button of
// the address and the players and description. It polls the engine once
// per pass of the main loop while it is open; closing it abandons the
// search.

// What a pick does with the server of a pressed address button: address is
// its text form, data its answer (both valid during the call only). True
// when the server was taken, which closes the browser.
typedef boolean (*ServerPickFunc)(const char *address, const net_querydata_t *data);

// Opens the browser with the title over the search that was just started
// (whatever its start returned: a search without targets ends at once as
// an empty one).
void ServerQueryWindow(const char *title, ServerPickFunc pick);

#endif
