#include "server_browser.h"

#include <memory>
#include <string>
#include <vector>

#include "m_misc.h"
#include "net_io.h"
#include "net_query.h"
#include "textscreen.h"

namespace
{

struct QueryWindow;

// A listed server. Its button keeps this copy of the answer, since the
// engine's own storage may move while the search goes on.
struct ServerEntry
{
    QueryWindow *browser;
    std::string address;
    std::string version;
    std::string description;
    net_querydata_t data;
};

// The state of an open browser, owned by its window and freed when it
// closes.
struct QueryWindow
{
    txt_window_t *window;
    txt_table_t *results;
    ServerPickFunc pick;
    int servers_found = 0;
    std::vector<std::unique_ptr<ServerEntry>> servers;
};

void SelectQueryAddress(void *, void *user_data)
{
    ServerEntry *entry = static_cast<ServerEntry *>(user_data);
    QueryWindow *browser = entry->browser;

    if (browser->pick(entry->address.c_str(), &entry->data))
    {
        TXT_CloseWindow(browser->window);
    }
}

void QueryResponseCallback(net_addr_t *addr, net_querydata_t *querydata, unsigned int ping_time,
                           void *user_data)
{
    QueryWindow *browser = static_cast<QueryWindow *>(user_data);

    if (querydata->protocol == NET_PROTOCOL_UNKNOWN)
    {
        return;
    }

    auto entry = std::make_unique<ServerEntry>();
    entry->browser = browser;
    entry->address = NET_AddrToString(addr);
    entry->version = querydata->version;
    entry->description = querydata->description;
    entry->data = *querydata;
    entry->data.version = entry->version.c_str();
    entry->data.description = entry->description.c_str();

    char ping[16];
    M_snprintf(ping, sizeof(ping), "%ims", static_cast<int>(ping_time));

    char players[16] = "";
    if (querydata->num_players > 0)
    {
        M_snprintf(players, sizeof(players), "(%d/%d) ", querydata->num_players,
                   querydata->max_players);
    }
    char description[47];
    M_snprintf(description, sizeof(description), "%s%s", players, querydata->description);

    TXT_AddWidgets(browser->results, TXT_NewLabel(ping),
                   TXT_NewButton2(entry->address.c_str(), SelectQueryAddress, entry.get()),
                   TXT_NewLabel(description), nullptr);
    browser->servers.push_back(std::move(entry));
    ++browser->servers_found;
}

void QueryPeriodicCallback(void *user_data)
{
    QueryWindow *browser = static_cast<QueryWindow *>(user_data);

    if (NET_Query_Poll(QueryResponseCallback, browser))
    {
        return;
    }
    TXT_SetPeriodicCallback(nullptr, nullptr, 0);
    if (browser->servers_found == 0)
    {
        TXT_AddWidgets(browser->results, &txt_table_empty,
                       TXT_NewLabel("No compatible servers found."), nullptr);
    }
}

void QueryWindowClosed(void *, void *user_data)
{
    TXT_SetPeriodicCallback(nullptr, nullptr, 0);
    delete static_cast<QueryWindow *>(user_data);
}

} // namespace

void ServerQueryWindow(const char *title, ServerPickFunc pick)
{
    QueryWindow *browser = new QueryWindow;

    browser->pick = pick;
    browser->window = TXT_NewWindow(title);
    browser->results = TXT_NewTable(3);
    TXT_SetColumnWidths(browser->results, 7, 22, 40);
    TXT_AddWidget(browser->window, TXT_NewScrollPane(70, 10, browser->results));
    TXT_SignalConnect(browser->window, "closed", QueryWindowClosed, browser);
    TXT_SetPeriodicCallback(QueryPeriodicCallback, browser, 1);
}
