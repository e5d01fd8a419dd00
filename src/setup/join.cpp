#include "join.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "d_iwad.h"
#include "d_mode.h"
#include "execute.h"
#include "form.h"
#include "m_misc.h"
#include "multiplayer.h"
#include "net_lookup.h"
#include "net_query.h"
#include "net_sdl.h"
#include "server_browser.h"
#include "textscreen.h"
#include "txt_sdl.h"

namespace
{

// The address typed or picked; a C-heap string, kept while setup runs.
char *connect_address = nullptr;

// When a server was last picked, on the toolkit's clock.
uint32_t last_pick_ticks = 0;
bool picked = false;

// Replaced by tests, which look names up in place.
net_resolver_t test_resolver = nullptr;

bool SelectQueryAddress(const char *address, const net_querydata_t *data)
{
    if (data->server_state != 0)
    {
        TXT_MessageBox("Cannot connect to server",
                       "Gameplay is already in progress\non this server.");
        return false;
    }

    free(connect_address);
    connect_address = M_StringDuplicate(address);
    last_pick_ticks = TXT_GetTicks();
    picked = true;

    if (data->num_players > 0 && !SelectIWADForGame(data->gamemission, data->gamemode))
    {
        const auto mission = static_cast<GameMission_t>(data->gamemission);
        const auto mode = static_cast<GameMode_t>(data->gamemode);
        TXT_MessageBox(nullptr,
                       "The game on this server seems to be:\n\n   %s\n\n"
                       "but the IWAD file %s is not found!\n"
                       "Without the required IWAD file, it may not be\n"
                       "possible to join this game.",
                       D_SuggestGameName(mission, mode), D_SuggestIWADName(mission, mode));
    }
    return true;
}

void FindInternetServer(void *, void *)
{
    ServerQueryWindow("Find Internet server", SERVER_SEARCH_INTERNET, SelectQueryAddress);
}

void FindLANServer(void *, void *)
{
    ServerQueryWindow("Find LAN server", SERVER_SEARCH_LAN, SelectQueryAddress);
}

void Connect(void *, void *)
{
    execute_context_t *context = NewExecuteContext();
    AddCmdLineParameter(context, "-connect %s", connect_address);
    if (GameHasCharacterClasses())
    {
        AddCmdLineParameter(context, "-class %i", GetCharacterClass());
    }
    AddExtraParameters(context);
    AddIWADParameter(context);
    FinishLaunch(context, AddWADs(context));
}

// The window that waits for a typed host name to be looked up; Escape
// closes it, which gives the lookup up.
struct lookup_window_t
{
    txt_window_t *window = nullptr;
    std::unique_ptr<NameLookup> lookup;
};

// The lookup has ended: the game starts, given the name as typed (it looks
// the name up itself), or the user is told why the name was not found.
void LookupEnded(net_lookup_state_t state, const std::string &host, const std::string &reason)
{
    if (state == NET_LOOKUP_DONE)
    {
        LaunchUnlessAWadIsMissing(Connect, nullptr);
        return;
    }
    TXT_MessageBox("Cannot connect to server", "Could not find the server %s:\n%s.", host.c_str(),
                   reason.c_str());
}

int LookupWakeCallback(void *user_data)
{
    lookup_window_t *waiting = static_cast<lookup_window_t *>(user_data);
    const net_lookup_state_t state = waiting->lookup->Poll();
    if (state == NET_LOOKUP_PENDING)
    {
        return NET_LOOKUP_CHECK_MS;
    }
    const std::string host = waiting->lookup->host(), reason = waiting->lookup->reason();
    TXT_CloseWindow(waiting->window);
    LookupEnded(state, host, reason);
    return -1;
}

void LookupWindowClosed(void *, void *user_data)
{
    TXT_SetWakeCallback(nullptr, nullptr, -1);
    delete static_cast<lookup_window_t *>(user_data);
}

// Looks the server's name up before the game is started with it, so that a
// name that does not resolve is told here, without holding the screen.
void LookUpAndLaunch(void)
{
    auto lookup = test_resolver != nullptr
                      ? std::make_unique<NameLookup>(connect_address, test_resolver, true)
                      : std::make_unique<NameLookup>(connect_address);
    if (const net_lookup_state_t state = lookup->Poll(); state != NET_LOOKUP_PENDING)
    {
        LookupEnded(state, lookup->host(), lookup->reason());
        return;
    }
    lookup_window_t *waiting = new lookup_window_t;
    waiting->lookup = std::move(lookup);
    const std::string text = "Looking up " + waiting->lookup->host() + "...";
    waiting->window = TXT_NewWindow("Connect");
    TXT_AddWidget(waiting->window, TXT_NewLabel(text.c_str()));
    TXT_SetWindowAction(waiting->window, TXT_HORIZ_LEFT, TXT_NewWindowAbortAction(waiting->window));
    TXT_SetWindowAction(waiting->window, TXT_HORIZ_RIGHT, nullptr);
    TXT_SignalConnect(waiting->window, "closed", LookupWindowClosed, waiting);
    TXT_SetWakeCallback(LookupWakeCallback, waiting, -1);
}

void DoJoinGame(void *, void *)
{
    if (connect_address == nullptr || connect_address[0] == '\0')
    {
        TXT_MessageBox(nullptr, "Please enter a server address\nto connect to.");
        return;
    }
    const char *problem = NET_SDL_AddressFault(connect_address);
    if (problem != nullptr)
    {
        TXT_MessageBox(nullptr,
                       "The server address %s.\n\n"
                       "Enter a host name or a numeric address,\n"
                       "with :port after it when it is not 2342.",
                       problem);
        return;
    }
    LookUpAndLaunch();
}

// The second click of a double click that picked a server lands here,
// where the browser was: it must not press what lies beneath.
int JoinMousePress(txt_window_t *, int, int, int, void *)
{
    return picked && TXT_GetTicks() - last_pick_ticks <= kDoubleClickMs;
}

// A button across both columns of the form.
void AddSpanningButton(txt_table_t *table, const char *label, TxtWidgetSignalFunc func)
{
    AddFormSpan(table, &TXT_NewButton2(label, func, nullptr)->widget);
}

} // namespace

void SetServerNameResolver(net_resolver_t resolver)
{
    test_resolver = resolver;
}

void ResetJoinGame(void)
{
    free(connect_address);
    connect_address = nullptr;
    last_pick_ticks = 0;
    picked = false;
    test_resolver = nullptr;
}

void JoinMultiGame(void *, void *)
{
    txt_window_t *window = TXT_NewWindow("Join multiplayer game");

    TXT_SetTableColumns(window, 2);
    TXT_SetColumnWidths(window, 12, 12);
    TXT_SetWindowHelpURL(window, TXT_HELP_URL("setup-multi-join"));

    txt_window_action_t *connect = TXT_NewWindowAction(KEY_F10, "Connect");
    TXT_SignalConnect(connect, "pressed", DoJoinGame, nullptr);
    TXT_SetWindowAction(window, TXT_HORIZ_CENTER, WadWindowAction());
    TXT_SetWindowAction(window, TXT_HORIZ_RIGHT, connect);

    txt_table_t *form = &window->table;
    AddFormRow(form, "Game", IWADSelector());
    if (txt_widget_t *classes = CharacterClassSelector(); classes != nullptr)
    {
        AddFormRow(form, "Character class ", classes);
    }
    AddFormSection(form, "Server");
    txt_inputbox_t *address = TXT_NewInputBox(&connect_address, 30);
    AddFormRow(form, "Connect to address: ", &address->widget);
    AddSpanningButton(form, "Find server on Internet...", FindInternetServer);
    AddSpanningButton(form, "Find server on local network...", FindLANServer);
    AddFormSpan(form, &TXT_NewStrut(0, 1)->widget);
    AddSpanningButton(form, "Add extra parameters...", OpenExtraParamsWindow);

    TXT_SetMouseListener(window, JoinMousePress, nullptr);
    TXT_SelectWidget(window, address);
}
