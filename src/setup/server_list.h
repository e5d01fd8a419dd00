#ifndef SERVER_LIST_H
#define SERVER_LIST_H

#include <memory>
#include <string>
#include <vector>

#include "net_defs.h"
#include "textscreen.h"

// The rows of the server browser: one per server, each a ping label, a
// button of the address and a label of the players and the description,
// in a table of three columns. Favourites come first, marked with a star.
// The rows are kept in the order of arrival (the default), by ping, by
// players (most first) or by name, and servers whose game is running or
// that are full, or that do not match a text, may be hidden; the selected row stays selected when
// the rows move.

typedef enum
{
    SERVER_ORDER_ARRIVAL,
    SERVER_ORDER_PING,
    SERVER_ORDER_PLAYERS,
    SERVER_ORDER_NAME,
    NUM_SERVER_ORDERS,
} server_order_t;

// The order's name for the user ("arrival", "ping", "players", "name").
const char *ServerOrderName(server_order_t order);

// One server of the list. Its answer is a copy: the engine's own storage
// may move while the search goes on.
struct ServerEntry
{
    std::string address; // as NET_AddrToString prints it
    std::string version;
    std::string description;
    net_querydata_t data = {}; // its strings are the two above
    unsigned int ping = 0;
    bool answered = false;
    bool no_answer = false; // a favourite that gave up
    bool favourite = false;
    int arrival = 0;                // listed in this order by default
    void *owner = nullptr;          // the list's owner, for the button's callback
    txt_button_t *button = nullptr; // while it has a row
    txt_widget_t *row[3] = {};      // its cells then: ping, button, text
};

class ServerList
{
  public:
    // Rows go into table (which owns their widgets); pressing an address
    // button calls on_press with the entry as user data. Entries carry
    // owner.
    ServerList(txt_table_t *table, TxtWidgetSignalFunc on_press, void *owner);

    // Adds a favourite that has not answered yet, or the answer of a
    // server (to its favourite when it is one); the entry.
    ServerEntry *AddFavourite(const std::string &address);
    ServerEntry *AddAnswer(const std::string &address, const net_querydata_t *data,
                           unsigned int ping);

    // Marks a favourite that has not answered as one that gave up.
    void GiveUp(ServerEntry *entry);

    // Makes the entry a favourite or an ordinary server; a favourite that
    // never answered leaves the list.
    void SetFavourite(ServerEntry *entry, bool favourite);

    void SetOrder(server_order_t order);
    server_order_t order() const { return order_; }
    void SetHideBusy(bool hide);
    bool hide_busy() const { return hide_busy_; }

    // Shows only the servers whose address or description holds the text,
    // in any case; all of them for an empty text.
    void SetFind(const std::string &text);
    const std::string &find() const { return find_; }

    // Shows "No compatible servers found." below the rows when there are
    // none, or takes it away.
    void SetEmptyMessage(bool shown);

    // Forgets every entry and row.
    void Clear();

    // The entry of the selected row, or null.
    ServerEntry *Selected() const;

    // The entry whose row lies on screen row y, or null.
    ServerEntry *AtRow(int y) const;

    // The servers that answered, the favourites that did not, and the rows
    // hidden by the filter.
    int answered() const { return answered_; }
    int hidden() const;
    const std::vector<std::unique_ptr<ServerEntry>> &entries() const { return entries_; }

    // Puts the rows in the current order, with a row for each entry shown
    // and none for the others, keeping the selection. The rows' widgets are
    // moved, not made anew.
    void Relist();

  private:
    bool Shown(const ServerEntry &entry) const;
    // Destroys the rows of the entries for which drop holds, and the
    // message row, closing up the table.
    template <typename Pred> void DropRows(Pred drop);
    bool Before(const ServerEntry &a, const ServerEntry &b) const;
    void AddRow(ServerEntry &entry);
    // Sets the texts of the entry's row, if it has one, from the entry.
    void UpdateRow(ServerEntry &entry);
    // A new entry's row, in its place.
    void Place(ServerEntry &entry);
    // Moves the row of an entry that changed to its place in the order, or
    // relists when it is to be shown or hidden.
    void Reposition(ServerEntry &entry);
    ServerEntry *Find(const std::string &address) const;

    txt_table_t *table_;
    TxtWidgetSignalFunc on_press_;
    void *owner_;
    std::vector<std::unique_ptr<ServerEntry>> entries_;
    std::vector<ServerEntry *> rows_; // the entries with rows, in the table's order
    server_order_t order_ = SERVER_ORDER_ARRIVAL;
    bool hide_busy_ = false;
    std::string find_;
    bool empty_message_ = false;
    txt_widget_t *message_ = nullptr; // the message's label, while shown
    int answered_ = 0;
    int next_arrival_ = 0;
};

#endif
