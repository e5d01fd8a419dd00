#ifndef SERVER_BROWSER_H
#define SERVER_BROWSER_H

#include "net_defs.h"

// The server browser: a window that lists the servers of the search just
// started in the query engine (on the local network or through the master
// server) as their answers arrive, one row each with the ping, a button of
// the address and the players and description, with a status line of the
// search's progress. The rows can be sorted, the busy servers hidden, the
// search run again (F5), and servers kept as favourites, which an Internet
// search queries too and lists first. While the search runs the main loop
// sleeps until an answer reaches the query socket or the engine's next
// send or time-out is due, and polls the engine then; closing the browser
// abandons the search.

typedef enum
{
    SERVER_SEARCH_LAN,      // NET_StartLANQuery
    SERVER_SEARCH_INTERNET, // NET_StartMasterQueryAt, with the favourites
} server_search_t;

// Two clicks on one row within this many ms pick it.
constexpr unsigned int kDoubleClickMs = 500;

// What a pick does with a server (its address button pressed, Enter on it,
// or a double click on its row): address is its text form, data its answer
// (zero for a favourite that has not answered), both valid during the call
// only. True when the server was taken, which closes the browser.
typedef bool (*ServerPickFunc)(const char *address, const net_querydata_t *data);

// Opens the browser with the title and starts a search of that kind (one
// without targets ends at once as an empty one). An Internet search looks
// the master's name up first without holding the screen, and says so in
// the status line, as it says why when the name is not found. A refresh
// starts the search again.
void ServerQueryWindow(const char *title, server_search_t search, ServerPickFunc pick);

#endif
