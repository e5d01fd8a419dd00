#include "server_browser.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "favourites.h"
#include "net_io.h"
#include "net_lookup.h"
#include "net_master.h"
#include "net_query.h"
#include "net_sdl.h"
#include "server_list.h"
#include "textscreen.h"
#include "txt_serverinfo.h"
#include "txt_sdl.h"

namespace
{

// How often the favourites that have not answered and the progress are
// looked at while the search runs.
constexpr uint32_t kCheckPeriodMs = 100;

// The longest wait between two polls when the socket cannot be waited on.
constexpr int kPollWithoutSocketMs = 5;

// How long before the engine's next send or time-out the loop wakes, to
// wait out the rest in steps of a millisecond: a long sleep may end late on
// a busy machine, and the sends keep their spacing.
constexpr int kWakeEarlyMs = 2;

// Ping, address, and the players with the description.
constexpr int kColumnWidths[] = {7, 22, 40};

// The state of an open browser, owned by its window and freed when it
// closes.
struct QueryWindow
{
    ~QueryWindow() { ForgetPending(); }

    void ForgetPending()
    {
        for (auto &[entry, addr] : pending)
        {
            NET_ReleaseAddress(addr);
        }
        pending.clear();
    }

    txt_window_t *window = nullptr;
    txt_scrollpane_t *pane = nullptr;
    txt_label_t *status = nullptr;
    txt_label_t *settings = nullptr;
    std::vector<txt_window_action_t *> tools;
    std::unique_ptr<ServerList> list;
    server_search_t search = SERVER_SEARCH_LAN;
    ServerPickFunc pick = nullptr;
    bool searching = true;
    bool finding = false;  // "/" was pressed: keys type the text to find
    int servers_found = 0; // listed: they speak our protocol
    int not_listed = 0;    // they do not
    // favourites queried that have not answered, each address with a
    // reference of ours
    std::vector<std::pair<ServerEntry *, net_addr_t *>> pending;
    // the master's name while it is looked up, and why it was not found
    std::unique_ptr<NameLookup> lookup;
    std::string lookup_failure;
    std::string status_text;
    // what the last tool did, shown until the search's status moves on
    std::string notice, notice_over;
    uint32_t last_check = 0;
    ServerEntry *last_click = nullptr;
    uint32_t last_click_ticks = 0;
};

// Once the search is over: its master server could not be found or gave
// no answer.
bool MasterFailed(const QueryWindow *browser)
{
    return browser->search == SERVER_SEARCH_INTERNET && !NET_Query_MasterAnswered();
}

std::string CountOf(int n, const char *thing)
{
    return std::to_string(n) + " " + thing + (n == 1 ? "" : "s");
}

void UpdateStatus(QueryWindow *browser)
{
    std::string text;
    bool counts = true;

    if (browser->lookup != nullptr)
    {
        text = "Looking up " + browser->lookup->host() + "...";
    }
    else if (!browser->lookup_failure.empty())
    {
        text = browser->lookup_failure;
        counts = false;
    }
    else if (browser->searching && browser->search == SERVER_SEARCH_INTERNET)
    {
        int servers, answered;
        NET_Query_CountServers(&servers, &answered);
        text = "Searching: " + std::to_string(answered) + " of " + std::to_string(servers) +
               " servers answered";
    }
    else if (browser->searching)
    {
        text = "Searching the local network...";
    }
    else if (MasterFailed(browser))
    {
        // not to be taken for a master that lists no servers
        text = "The master server did not answer.";
        counts = false;
    }
    else
    {
        // an empty list says so itself
        text = "Done: " + CountOf(browser->servers_found, "server") + ", " +
               std::to_string(browser->not_listed) + " not listed (unknown protocol)";
    }
    if (int hidden = browser->list->hidden(); hidden > 0 && counts)
    {
        text += ", " + std::to_string(hidden) + " hidden";
    }
    if (!browser->notice.empty() && text == browser->notice_over)
    {
        text = browser->notice;
    }
    else
    {
        browser->notice.clear();
    }
    if (text != browser->status_text)
    {
        browser->status_text = text;
        TXT_SetLabel(browser->status, text.c_str());
    }
}

void UpdateSettings(QueryWindow *browser)
{
    const ServerList &list = *browser->list;
    std::string text = std::string("Sorted by ") + ServerOrderName(list.order());

    if (browser->finding || !list.find().empty())
    {
        const int shown = static_cast<int>(list.entries().size()) - list.hidden();
        text += "; find " + list.find() + (browser->finding ? "_" : "") + " (" +
                CountOf(shown, "server") + " shown; Esc clears)";
    }
    else
    {
        text += list.hide_busy() ? "; running and full games hidden" : "; all servers shown";
    }
    TXT_SetLabel(browser->settings, text.c_str());
}

// Takes the favourite of addr off the pending list; its entry, or null.
ServerEntry *AnsweredFavourite(QueryWindow *browser, net_addr_t *addr)
{
    for (auto it = browser->pending.begin(); it != browser->pending.end(); ++it)
    {
        if (it->second == addr)
        {
            ServerEntry *entry = it->first;
            NET_ReleaseAddress(it->second);
            browser->pending.erase(it);
            return entry;
        }
    }
    return nullptr;
}

// The favourites whose queries the engine gave up.
void CheckFavourites(QueryWindow *browser)
{
    std::erase_if(browser->pending,
                  [&](const auto &pending)
                  {
                      const query_target_t *target = GetTargetForAddr(pending.second, false);
                      if (target != nullptr && target->state != QUERY_TARGET_NO_RESPONSE)
                      {
                          return false;
                      }
                      browser->list->GiveUp(pending.first);
                      NET_ReleaseAddress(pending.second);
                      return true;
                  });
}

// Queries the favourites along with the search just started, and lists
// them.
void AddFavourites(QueryWindow *browser)
{
    if (browser->search != SERVER_SEARCH_INTERNET)
    {
        return;
    }
    for (const std::string &address : GetFavourites())
    {
        ServerEntry *entry = browser->list->AddFavourite(address);
        net_addr_t *addr = NET_Query_AddServer(address.c_str());
        if (addr == nullptr)
        {
            browser->list->GiveUp(entry);
            continue;
        }
        NET_ReferenceAddress(addr);
        browser->pending.emplace_back(entry, addr);
    }
}

void QueryResponseCallback(net_addr_t *addr, net_querydata_t *querydata, unsigned int ping_time,
                           void *user_data)
{
    QueryWindow *browser = static_cast<QueryWindow *>(user_data);
    ServerEntry *favourite = AnsweredFavourite(browser, addr);

    if (querydata->protocol == NET_PROTOCOL_UNKNOWN)
    {
        ++browser->not_listed;
        if (favourite != nullptr)
        {
            browser->list->GiveUp(favourite);
        }
        return;
    }
    ++browser->servers_found;

    const bool first_row = browser->list->answered() == 0;
    ServerEntry *entry = browser->list->AddAnswer(
        favourite != nullptr ? favourite->address : NET_AddrToString(addr), querydata, ping_time);
    if (!entry->favourite && IsFavourite(entry->address))
    {
        browser->list->SetFavourite(entry, true);
    }
    // the list was empty: the tools below it had the selection
    if (first_row && TXT_GetSelectedWidget(browser->window) != &browser->pane->widget)
    {
        TXT_SelectWidget(browser->window, browser->pane);
    }
}

// True while the master's name is still being looked up; once it is
// found, the search through it starts.
bool LookingUpMaster(QueryWindow *browser)
{
    if (browser->lookup == nullptr)
    {
        return false;
    }
    switch (browser->lookup->Poll())
    {
    case NET_LOOKUP_PENDING:
        return true;
    case NET_LOOKUP_DONE:
        NET_StartMasterQueryAt(browser->lookup->address().c_str());
        break;
    case NET_LOOKUP_FAILED:
        browser->lookup_failure = "Could not find the master server " + browser->lookup->host() +
                                  ":\n" + browser->lookup->reason() + ".";
        break;
    }
    browser->lookup.reset();
    AddFavourites(browser);
    UpdateStatus(browser);
    return false;
}

// Starts a search of the browser's kind. The master's name is looked up
// first, on a worker, so that the screen stays live meanwhile.
void StartSearch(QueryWindow *browser)
{
    browser->lookup_failure.clear();
    if (browser->search == SERVER_SEARCH_INTERNET)
    {
        NET_Query_Init();
        browser->lookup = std::make_unique<NameLookup>(NET_Query_MasterServerText());
        // a numeric master is found at once: its search starts now
        LookingUpMaster(browser);
    }
    else
    {
        NET_StartLANQuery();
    }
}

// The time until the engine's next send or time-out: an answer wakes the
// main loop by itself, through the socket.
// The next look at the progress bounds it too.
int NextPoll(int to_check)
{
    const int deadline = static_cast<int>(NET_Query_NextDeadline());
    const int wait = deadline > kWakeEarlyMs ? deadline - kWakeEarlyMs : std::min(deadline, 1);
    const int limit = NET_SDL_SocketFd() >= 0 ? to_check : std::min(to_check, kPollWithoutSocketMs);
    return std::min(wait, limit);
}

// One step of the search each time the main loop wakes for it: an answer
// waiting, a send slot or a time-out due.
int QueryWakeCallback(void *user_data)
{
    QueryWindow *browser = static_cast<QueryWindow *>(user_data);

    if (LookingUpMaster(browser))
    {
        return NET_LOOKUP_CHECK_MS;
    }
    if (NET_Query_Poll(QueryResponseCallback, browser))
    {
        const uint32_t now = TXT_GetTicks();
        if (now - browser->last_check >= kCheckPeriodMs)
        {
            browser->last_check = now;
            CheckFavourites(browser);
            UpdateStatus(browser);
        }
        return NextPoll(static_cast<int>(kCheckPeriodMs - (now - browser->last_check)));
    }
    TXT_SetWakeCallback(nullptr, nullptr, -1);
    browser->searching = false;
    for (auto &[entry, addr] : browser->pending)
    {
        browser->list->GiveUp(entry);
    }
    browser->ForgetPending();
    browser->list->SetEmptyMessage(browser->servers_found == 0);
    UpdateStatus(browser);
    return -1;
}

// Polls the search from the main loop, which sleeps on the query socket in
// between.
void StartPolling(QueryWindow *browser)
{
    TXT_SetWakeCallback(QueryWakeCallback, browser, NET_SDL_SocketFd());
}

void Pick(QueryWindow *browser, ServerEntry *entry)
{
    if (browser->pick(entry->address.c_str(), &entry->data))
    {
        TXT_CloseWindow(browser->window);
    }
}

void SelectQueryAddress(void *, void *user_data)
{
    ServerEntry *entry = static_cast<ServerEntry *>(user_data);
    Pick(static_cast<QueryWindow *>(entry->owner), entry);
}

void Refresh(void *, void *user_data)
{
    QueryWindow *browser = static_cast<QueryWindow *>(user_data);

    browser->ForgetPending();
    browser->list->Clear();
    browser->servers_found = 0;
    browser->not_listed = 0;
    browser->last_click = nullptr;
    browser->searching = true;
    StartSearch(browser);
    StartPolling(browser);
    UpdateStatus(browser);
}

void NextOrder(void *, void *user_data)
{
    QueryWindow *browser = static_cast<QueryWindow *>(user_data);

    browser->list->SetOrder(
        static_cast<server_order_t>((browser->list->order() + 1) % NUM_SERVER_ORDERS));
    UpdateSettings(browser);
}

void ToggleHideBusy(void *, void *user_data)
{
    QueryWindow *browser = static_cast<QueryWindow *>(user_data);

    browser->list->SetHideBusy(!browser->list->hide_busy());
    UpdateSettings(browser);
    UpdateStatus(browser);
}

void ToggleSelectedFavourite(void *, void *user_data)
{
    QueryWindow *browser = static_cast<QueryWindow *>(user_data);
    ServerEntry *entry = browser->list->Selected();

    if (entry == nullptr || !MakeFavourite(entry->address, !entry->favourite))
    {
        return;
    }
    if (entry->favourite && !entry->answered)
    {
        // it leaves the list: no answer will come for it any more
        std::erase_if(browser->pending,
                      [&](const auto &pending)
                      {
                          if (pending.first != entry)
                          {
                              return false;
                          }
                          NET_ReleaseAddress(pending.second);
                          return true;
                      });
        if (browser->last_click == entry)
        {
            browser->last_click = nullptr;
        }
    }
    browser->list->SetFavourite(entry, !entry->favourite);
}

void CopySelectedAddress(void *, void *user_data)
{
    QueryWindow *browser = static_cast<QueryWindow *>(user_data);
    const ServerEntry *entry = browser->list->Selected();

    if (entry == nullptr)
    {
        return;
    }
    if (browser->notice.empty())
    {
        browser->notice_over = browser->status_text;
    }
    browser->notice = TXT_SetClipboardText(entry->address.c_str())
                          ? "Copied " + entry->address + " to the clipboard."
                          : "Could not copy to the clipboard.";
    UpdateStatus(browser);
}

txt_window_action_t *Tool(QueryWindow *browser, int key, const char *label,
                          TxtWidgetSignalFunc func)
{
    txt_window_action_t *action = TXT_NewWindowAction(key, label);

    TXT_SignalConnect(action, "pressed", func, browser);
    browser->tools.push_back(action);
    return action;
}

void SetFind(QueryWindow *browser, const std::string &text, bool finding)
{
    // typed characters, whatever the keyboard's layout, while the text is typed
    if (finding != browser->finding)
    {
        TXT_SetInputMode(finding ? TXT_INPUT_TEXT : TXT_INPUT_NORMAL);
    }
    browser->finding = finding;
    browser->list->SetFind(text);
    UpdateSettings(browser);
    UpdateStatus(browser);
}

// "/" starts typing a text to find; printable keys add to it, Backspace
// takes the last one off, Enter ends the typing and Escape clears it.
int FindKeyPress(QueryWindow *browser, int key)
{
    std::string text = browser->list->find();

    if (key == KEY_ESCAPE && (browser->finding || !text.empty()))
    {
        SetFind(browser, "", false);
    }
    else if (!browser->finding)
    {
        if (key != '/')
        {
            return 0;
        }
        SetFind(browser, text, true);
    }
    else if ((key >= ' ' && key < KEY_BACKSPACE) || key >= TXT_UNICODE_BASE)
    {
        char utf8[5] = {};
        TXT_EncodeUTF8(utf8, key < KEY_BACKSPACE ? key : key - TXT_UNICODE_OFFSET);
        SetFind(browser, text + utf8, true);
    }
    else if (key == KEY_BACKSPACE && !text.empty())
    {
        // the last character, however many bytes it takes
        while (text.size() > 1 && (static_cast<unsigned char>(text.back()) & 0xc0) == 0x80)
        {
            text.pop_back();
        }
        text.pop_back();
        SetFind(browser, text, true);
    }
    else if (key == KEY_ENTER)
    {
        SetFind(browser, text, false);
    }
    else
    {
        // arrows and the like still move through the rows
        return key == KEY_BACKSPACE;
    }
    return 1;
}

// The tools' keys work wherever the selection is; Enter on a selected tool
// presses it.
int BrowserKeyPress(txt_window_t *window, int key, void *user_data)
{
    QueryWindow *browser = static_cast<QueryWindow *>(user_data);
    const txt_widget_t *selected = TXT_GetSelectedWidget(window);

    if (FindKeyPress(browser, key))
    {
        return 1;
    }
    for (txt_window_action_t *tool : browser->tools)
    {
        if (TXT_WidgetKeyPress(tool, key))
        {
            return 1;
        }
        if (key == KEY_ENTER && selected == &tool->widget)
        {
            TXT_EmitSignal(tool, "pressed");
            return 1;
        }
    }
    return 0;
}

// A click on a row selects it, a second one soon after picks it. The
// address button picks at the first click by itself.
int BrowserMousePress(txt_window_t *window, int x, int y, int b, void *user_data)
{
    QueryWindow *browser = static_cast<QueryWindow *>(user_data);

    if (b != TXT_MOUSE_LEFT || !TXT_PointInWidget(browser->pane, x, y))
    {
        return 0;
    }
    ServerEntry *entry = browser->list->AtRow(y);
    if (entry == nullptr || TXT_PointInWidget(entry->button, x, y))
    {
        return 0;
    }
    const uint32_t now = TXT_GetTicks();
    if (entry == browser->last_click && now - browser->last_click_ticks <= kDoubleClickMs)
    {
        browser->last_click = nullptr;
        Pick(browser, entry);
        return 1;
    }
    browser->last_click = entry;
    browser->last_click_ticks = now;
    TXT_SelectWidget(browser->pane->child, entry->button);
    TXT_SelectWidget(window, browser->pane);
    return 1;
}

// The names of the columns, over the rows.
txt_table_t *Heading()
{
    txt_table_t *heading = TXT_NewTable(3);

    TXT_SetColumnWidths(heading, kColumnWidths[0], kColumnWidths[1], kColumnWidths[2]);
    TXT_AddWidgets(heading, TXT_NewLabel("Ping"), TXT_NewLabel("Address"),
                   TXT_NewLabel("Players Description"), nullptr);
    return heading;
}

// The search is abandoned with its targets, the answers they hold and
// their addresses.
void QueryWindowClosed(void *, void *user_data)
{
    if (static_cast<QueryWindow *>(user_data)->finding)
    {
        TXT_SetInputMode(TXT_INPUT_NORMAL);
    }
    TXT_SetWakeCallback(nullptr, nullptr, -1);
    delete static_cast<QueryWindow *>(user_data);
    FreeTargets();
}

} // namespace

void ServerQueryWindow(const char *title, server_search_t search, ServerPickFunc pick)
{
    QueryWindow *browser = new QueryWindow;
    browser->search = search;
    browser->pick = pick;
    browser->window = TXT_NewWindow(title);

    txt_table_t *results = TXT_NewTable(3);
    TXT_SetColumnWidths(results, kColumnWidths[0], kColumnWidths[1], kColumnWidths[2]);
    browser->list = std::make_unique<ServerList>(results, SelectQueryAddress, browser);
    browser->pane = TXT_NewScrollPane(70, 10, results);
    browser->status = TXT_NewLabel("");
    browser->settings = TXT_NewLabel("");
    TXT_AddWidgets(browser->window, Heading(), browser->pane,
                   TXT_NewServerInfo(browser->list.get()), browser->status, browser->settings,
                   TXT_NewHorizBox(Tool(browser, 's', "Sort", NextOrder),
                                   Tool(browser, 'h', "Hide busy", ToggleHideBusy),
                                   Tool(browser, 'f', "Favourite", ToggleSelectedFavourite),
                                   Tool(browser, 'c', "Copy", CopySelectedAddress), nullptr),
                   nullptr);

    txt_window_action_t *refresh = TXT_NewWindowAction(KEY_F5, "Refresh");
    TXT_SignalConnect(refresh, "pressed", Refresh, browser);
    TXT_SetWindowAction(browser->window, TXT_HORIZ_CENTER, refresh);
    TXT_SetKeyListener(browser->window, BrowserKeyPress, browser);
    TXT_SetMouseListener(browser->window, BrowserMousePress, browser);
    TXT_SignalConnect(browser->window, "closed", QueryWindowClosed, browser);

    StartSearch(browser);
    UpdateSettings(browser);
    UpdateStatus(browser);
    StartPolling(browser);
}
