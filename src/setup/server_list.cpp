#include "server_list.h"

#include <algorithm>
#include <strings.h>

#include "m_misc.h"

namespace
{

constexpr const char *kOrderNames[NUM_SERVER_ORDERS] = {"arrival", "ping", "players", "name"};

bool IsBusy(const ServerEntry &entry)
{
    const net_querydata_t &data = entry.data;
    return entry.answered && (data.server_state != 0 ||
                              (data.max_players > 0 && data.num_players >= data.max_players));
}

} // namespace

const char *ServerOrderName(server_order_t order)
{
    return kOrderNames[order];
}

ServerList::ServerList(txt_table_t *table, TxtWidgetSignalFunc on_press, void *owner)
    : table_(table), on_press_(on_press), owner_(owner)
{
}

ServerEntry *ServerList::Find(const std::string &address) const
{
    for (const auto &entry : entries_)
    {
        if (entry->address == address)
        {
            return entry.get();
        }
    }
    return nullptr;
}

ServerEntry *ServerList::AddFavourite(const std::string &address)
{
    auto entry = std::make_unique<ServerEntry>();
    entry->address = address;
    entry->owner = owner_;
    entry->data.version = entry->version.c_str();
    entry->data.description = entry->description.c_str();
    entry->favourite = true;
    entry->arrival = next_arrival_++;
    ServerEntry *added = entry.get();
    entries_.push_back(std::move(entry));
    Place(*added);
    return added;
}

ServerEntry *ServerList::AddAnswer(const std::string &address, const net_querydata_t *data,
                                   unsigned int ping)
{
    ServerEntry *entry = Find(address);
    const bool known = entry != nullptr;

    if (!known)
    {
        entries_.push_back(std::make_unique<ServerEntry>());
        entry = entries_.back().get();
        entry->address = address;
        entry->owner = owner_;
        entry->arrival = next_arrival_++;
    }
    entry->version = data->version;
    entry->description = data->description;
    entry->data = *data;
    entry->data.version = entry->version.c_str();
    entry->data.description = entry->description.c_str();
    entry->ping = ping;
    entry->answered = true;
    entry->no_answer = false;
    ++answered_;

    if (known)
    {
        Relist();
    }
    else
    {
        Place(*entry);
    }
    return entry;
}

void ServerList::GiveUp(ServerEntry *entry)
{
    entry->no_answer = true;
    Relist();
}

void ServerList::SetFavourite(ServerEntry *entry, bool favourite)
{
    if (!favourite && !entry->answered)
    {
        std::erase_if(entries_, [&](const auto &e) { return e.get() == entry; });
    }
    else
    {
        entry->favourite = favourite;
    }
    Relist();
}

void ServerList::SetOrder(server_order_t order)
{
    order_ = order;
    Relist();
}

void ServerList::SetHideBusy(bool hide)
{
    hide_busy_ = hide;
    Relist();
}

void ServerList::SetEmptyMessage(bool shown)
{
    if (shown != empty_message_)
    {
        empty_message_ = shown;
        Relist();
    }
}

void ServerList::Clear()
{
    entries_.clear();
    answered_ = 0;
    next_arrival_ = 0;
    empty_message_ = false;
    TXT_ClearTable(table_);
}

ServerEntry *ServerList::Selected() const
{
    const txt_widget_t *selected = TXT_GetSelectedWidget(table_);

    for (const auto &entry : entries_)
    {
        if (entry->button != nullptr && &entry->button->widget == selected)
        {
            return entry.get();
        }
    }
    return nullptr;
}

ServerEntry *ServerList::AtRow(int y) const
{
    for (const auto &entry : entries_)
    {
        if (entry->button != nullptr && entry->button->widget.y == y)
        {
            return entry.get();
        }
    }
    return nullptr;
}

int ServerList::hidden() const
{
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [&](const auto &e) { return !Shown(*e); }));
}

bool ServerList::Shown(const ServerEntry &entry) const
{
    return !(hide_busy_ && IsBusy(entry));
}

bool ServerList::Before(const ServerEntry &a, const ServerEntry &b) const
{
    if (a.favourite != b.favourite)
    {
        return a.favourite;
    }
    switch (order_)
    {
    case SERVER_ORDER_PING:
        if (a.answered != b.answered)
        {
            return a.answered;
        }
        if (a.ping != b.ping)
        {
            return a.ping < b.ping;
        }
        break;
    case SERVER_ORDER_PLAYERS:
        if (a.data.num_players != b.data.num_players)
        {
            return a.data.num_players > b.data.num_players;
        }
        break;
    case SERVER_ORDER_NAME:
        if (int c = strcasecmp(a.description.c_str(), b.description.c_str()); c != 0)
        {
            return c < 0;
        }
        break;
    default:
        break;
    }
    return a.arrival < b.arrival;
}

void ServerList::AddRow(ServerEntry &entry)
{
    char ms[16] = "";
    if (entry.answered)
    {
        M_snprintf(ms, sizeof(ms), "%ims", static_cast<int>(entry.ping));
    }
    char ping[16];
    M_snprintf(ping, sizeof(ping), "%s%s", entry.favourite ? "*" : "", ms);

    char text[47];
    if (!entry.answered)
    {
        M_StringCopy(text, entry.no_answer ? "no answer" : "waiting for an answer", sizeof(text));
    }
    else
    {
        char players[16] = "";
        if (entry.data.num_players > 0)
        {
            M_snprintf(players, sizeof(players), "(%d/%d) ", entry.data.num_players,
                       entry.data.max_players);
        }
        M_snprintf(text, sizeof(text), "%s%s", players, entry.description.c_str());
    }

    entry.button = TXT_NewButton2(entry.address.c_str(), on_press_, &entry);
    TXT_AddWidgets(table_, TXT_NewLabel(ping), entry.button, TXT_NewLabel(text), nullptr);
}

void ServerList::Place(ServerEntry &entry)
{
    // in the order of arrival a new server's row goes last
    if (order_ == SERVER_ORDER_ARRIVAL && !entry.favourite && !empty_message_)
    {
        if (Shown(entry))
        {
            AddRow(entry);
        }
        return;
    }
    Relist();
}

void ServerList::Relist()
{
    ServerEntry *selected = Selected();

    TXT_ClearTable(table_);
    std::vector<ServerEntry *> rows;
    for (const auto &entry : entries_)
    {
        entry->button = nullptr;
        if (Shown(*entry))
        {
            rows.push_back(entry.get());
        }
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [this](const ServerEntry *a, const ServerEntry *b) { return Before(*a, *b); });
    for (ServerEntry *entry : rows)
    {
        AddRow(*entry);
    }
    if (empty_message_)
    {
        TXT_AddWidgets(table_, &txt_table_empty, TXT_NewLabel("No compatible servers found."),
                       nullptr);
    }
    if (selected != nullptr && selected->button != nullptr)
    {
        TXT_SelectWidget(table_, selected->button);
    }
}
