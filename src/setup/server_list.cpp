/*
 * Keeps the servers a search has found and mirrors those that pass the filters as rows of a
 * text-screen table. The entries own the data, and a second list holds the shown ones in display
 * order, which must match the table's cells below its first row. A change to one entry rewrites
 * its texts and moves its row, while a change of order, filter or empty message rebuilds the whole
 * list. Both paths share one visibility test and one ordering, and both keep the selected server
 * selected where its row survives.
 */
#include "server_list.h"

#include <algorithm>
#include <cctype>
#include <strings.h>

#include "m_misc.h"
#include "net_querytext.h"

namespace
{

// Indexed by server_order_t, so the texts must stand in that enum's order.
constexpr const char *kOrderNames[NUM_SERVER_ORDERS] = {"arrival", "ping", "players", "name"};

// The text holds what, in any case.
bool Holds(const std::string &text, const std::string &what)
{
    // The unsigned char parameters matter: tolower is undefined for the negative values a plain
    // char may give for UTF-8 bytes.
    const auto same = [](unsigned char a, unsigned char b) { return tolower(a) == tolower(b); };
    // The test for an empty pattern is needed: on an empty text std::search would return begin,
    // which is also end, and so report no match.
    return what.empty() ||
           std::search(text.begin(), text.end(), what.begin(), what.end(), same) != text.end();
}

// An entry without an answer is not busy, so a waiting favourite stays listed. With 4 of 4 players
// a server is full; a maximum of 0 does not count as full.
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

// Each row's button hands its entry to on_press, and the handler gets back to the browser through
// the owner copied into that entry.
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
    // The data points into the entry's own strings. Entries are allocated one by one, so these
    // pointers and the returned one stay good when the vector grows.
    entry->data.version = entry->version.c_str();
    entry->data.description = entry->description.c_str();
    entry->favourite = true;
    entry->arrival = next_arrival_++;
    ServerEntry *added = entry.get();
    entries_.push_back(std::move(entry));
    Place(*added);
    return added;
}

// An answer from an address already listed, such as a waiting favourite, fills the existing entry;
// another address gets a new one. The address must be spelled as in the entry to match.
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
    // the server's own text shows in rows of ours: a line feed must not
    // start one
    entry->description = NET_PrintableText(data->description);
    entry->data = *data;
    // The copy above brought the caller's string pointers along, so they are turned to the entry's
    // own copies, which outlive the reply.
    entry->data.version = entry->version.c_str();
    entry->data.description = entry->description.c_str();
    entry->ping = ping;
    entry->answered = true;
    entry->no_answer = false;
    ++answered_;

    if (known)
    {
        UpdateRow(*entry);
        Reposition(*entry);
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
    UpdateRow(*entry);
    Reposition(*entry);
}

void ServerList::SetFavourite(ServerEntry *entry, bool favourite)
{
    if (!favourite && !entry->answered)
    {
        // Without an answer, only being a favourite kept the entry listed. Its row goes while the
        // entry still exists, then the entry is freed, and Relist replaces rows_, which still
        // holds the dead pointer. Callers must have dropped their own pointers to it.
        DropRows([&](const ServerEntry &e) { return &e == entry; });
        std::erase_if(entries_, [&](const auto &e) { return e.get() == entry; });
        Relist();
        return;
    }
    entry->favourite = favourite;
    UpdateRow(*entry);
    Reposition(*entry);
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

void ServerList::SetFind(const std::string &text)
{
    find_ = text;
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

// Pointers to entries held elsewhere die here. The order, the busy filter and the find text are
// kept, so a refreshed search is shown the same way.
void ServerList::Clear()
{
    entries_.clear();
    rows_.clear();
    answered_ = 0;
    next_arrival_ = 0;
    empty_message_ = false;
    message_ = nullptr;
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

// Only the line is compared, so a click on the ping or the description finds the entry as well.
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
    return !(hide_busy_ && IsBusy(entry)) &&
           (Holds(entry.address, find_) || Holds(entry.description, find_));
}

// Favourites come first in each order: one at 90 ms stands before another server at 20 ms. Ties
// fall through to the arrival number, which differs between entries, so the order is total.
bool ServerList::Before(const ServerEntry &a, const ServerEntry &b) const
{
    if (a.favourite != b.favourite)
    {
        return a.favourite;
    }
    switch (order_)
    {
    case SERVER_ORDER_PING:
        // Without an answer there is no ping to compare, so these entries go last in their group.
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

namespace
{

// The texts of an entry's ping and description cells.
struct RowTexts
{
    char ping[16];
    char text[47];
};

// A favourite that answered in 25 ms gets "*25ms", a waiting one just "*". With 3 of 8 players the
// text starts with "(3/8) "; with none the count is left out. The text is cut to 46 bytes.
RowTexts TextsOf(const ServerEntry &entry)
{
    RowTexts texts;
    char ms[16] = "";
    if (entry.answered)
    {
        M_snprintf(ms, sizeof(ms), "%ims", static_cast<int>(entry.ping));
    }
    M_snprintf(texts.ping, sizeof(texts.ping), "%s%s", entry.favourite ? "*" : "", ms);

    if (!entry.answered)
    {
        M_StringCopy(texts.text, entry.no_answer ? "no answer" : "waiting for an answer",
                     sizeof(texts.text));
        return texts;
    }
    char players[16] = "";
    if (entry.data.num_players > 0)
    {
        M_snprintf(players, sizeof(players), "(%d/%d) ", entry.data.num_players,
                   entry.data.max_players);
    }
    M_snprintf(texts.text, sizeof(texts.text), "%s%s", players, entry.description.c_str());
    return texts;
}

} // namespace

// Appends the row at the table's end, wherever the entry belongs; the caller moves it. The cells
// are remembered so that rows can be rearranged without making new widgets.
void ServerList::AddRow(ServerEntry &entry)
{
    const RowTexts texts = TextsOf(entry);

    entry.button = TXT_NewButton2(entry.address.c_str(), on_press_, &entry);
    entry.row[0] = &TXT_NewLabel(texts.ping)->widget;
    entry.row[1] = &entry.button->widget;
    entry.row[2] = &TXT_NewLabel(texts.text)->widget;
    TXT_AddWidgets(table_, entry.row[0], entry.row[1], entry.row[2], nullptr);
}

void ServerList::UpdateRow(ServerEntry &entry)
{
    // No button means no row: the pointers in entry.row may then be stale. The address cell needs
    // no update.
    if (entry.button != nullptr)
    {
        const RowTexts texts = TextsOf(entry);
        TXT_SetLabel(reinterpret_cast<txt_label_t *>(entry.row[0]), texts.ping);
        TXT_SetLabel(reinterpret_cast<txt_label_t *>(entry.row[2]), texts.text);
    }
}

void ServerList::Place(ServerEntry &entry)
{
    // the message row ends the table
    if (empty_message_)
    {
        Relist();
        return;
    }
    // a new row goes last and moves up to its place (in the order of
    // arrival, a server's place is last)
    if (Shown(entry))
    {
        AddRow(entry);
        rows_.push_back(&entry);
        Reposition(entry);
    }
}

void ServerList::Reposition(ServerEntry &entry)
{
    const auto at = std::find(rows_.begin(), rows_.end(), &entry);
    const bool listed = at != rows_.end();

    // A row has to appear or vanish, for instance when an answer shows a busy server while those
    // are hidden.
    if (listed != Shown(entry))
    {
        Relist();
        return;
    }
    if (!listed)
    {
        return;
    }
    // the other rows are in order: the entry's row moves to its place, and
    // the rows between move by one
    const auto from = at - rows_.begin();
    rows_.erase(at);
    // Searched with the entry already taken out, so the result is its final index.
    const auto to = std::upper_bound(rows_.begin(), rows_.end(), &entry,
                                     [this](const ServerEntry *a, const ServerEntry *b)
                                     { return Before(*a, *b); }) -
                    rows_.begin();
    rows_.insert(rows_.begin() + to, &entry);

    const int columns = table_->columns;
    txt_widget_t **cells = table_->widgets + columns;
    txt_widget_t **row = cells + from * columns;
    txt_widget_t *selected = TXT_GetSelectedWidget(table_);
    const auto selected_row = table_->selected_y - 1;
    // With three columns, moving row 3 to 1 rotates cells 3 to 11 and turns A B C D into A D B C.
    // Moving row 0 to 2 gives B C A D.
    if (to < from)
    {
        std::rotate(cells + to * columns, row, row + columns);
    }
    else
    {
        std::rotate(row, row + columns, cells + (to + 1) * columns);
    }
    TXT_WidgetChanged(table_);
    // a selected row among those that moved stays selected
    if (selected != nullptr && selected_row >= std::min(from, to) &&
        selected_row <= std::max(from, to))
    {
        TXT_SelectWidget(table_, selected);
    }
}

// Removes the rows of the entries that drop accepts, and the message row in any case. The entries
// themselves stay, with a null button to mark them as having no row.
template <typename Pred> void ServerList::DropRows(Pred drop)
{
    std::vector<txt_widget_t *> doomed;
    for (const auto &entry : entries_)
    {
        if (entry->button != nullptr && drop(*entry))
        {
            doomed.insert(doomed.end(), std::begin(entry->row), std::end(entry->row));
            entry->button = nullptr;
        }
    }
    if (message_ != nullptr)
    {
        doomed.push_back(message_);
        message_ = nullptr;
    }
    if (doomed.empty())
    {
        return;
    }
    // Sorted for the binary search below.
    std::sort(doomed.begin(), doomed.end());
    // the message row's empty cell goes too
    txt_widget_t **cells = table_->widgets + table_->columns;
    txt_widget_t **end = table_->widgets + table_->num_widgets;
    end = std::remove_if(cells, end,
                         [&](txt_widget_t *cell) {
                             return cell == nullptr ||
                                    std::binary_search(doomed.begin(), doomed.end(), cell);
                         });
    table_->num_widgets = static_cast<int>(end - table_->widgets);
    TXT_WidgetChanged(table_);
    // Destroyed only now that the table no longer refers to them.
    for (txt_widget_t *widget : doomed)
    {
        TXT_DestroyWidget(widget);
    }
}

void ServerList::Relist()
{
    // Looked up before rows move, since the table remembers its selection by position.
    ServerEntry *selected = Selected();

    DropRows([this](const ServerEntry &entry) { return !Shown(entry); });
    std::vector<ServerEntry *> rows;
    for (const auto &entry : entries_)
    {
        if (Shown(*entry))
        {
            if (entry->button == nullptr)
            {
                AddRow(*entry);
            }
            rows.push_back(entry.get());
        }
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [this](const ServerEntry *a, const ServerEntry *b) { return Before(*a, *b); });
    // Taken after the additions, which may move the table's array. Hidden rows and the message are
    // gone and each shown entry has its row, so the copy refills exactly the cells that are left.
    txt_widget_t **cell = table_->widgets + table_->columns;
    for (ServerEntry *entry : rows)
    {
        cell = std::copy(std::begin(entry->row), std::end(entry->row), cell);
    }
    rows_ = std::move(rows);
    TXT_WidgetChanged(table_);
    if (empty_message_)
    {
        message_ = &TXT_NewLabel("No compatible servers found.")->widget;
        // Added last, as this row has fewer cells than the table has columns and a widget added
        // later would land in it.
        TXT_AddWidgets(table_, &txt_table_empty, message_, nullptr);
    }
    if (selected != nullptr && selected->button != nullptr)
    {
        TXT_SelectWidget(table_, selected->button);
    }
}
