#ifndef TXT_SERVERINFO_H
#define TXT_SERVERINFO_H

// A line of the server browser that shows the game (by the mission and
// mode it reports) and the version of the server in the selected row, as
// the selection moves; empty while no answered server is selected.

#include "server_list.h"
#include "textscreen.h"

typedef struct
{
    txt_widget_t widget;
    const ServerList *list; // not owned
} txt_server_info_t;

extern const txt_widget_class_t txt_server_info_class;

// A new line on the list, which must outlive it.
txt_server_info_t *TXT_NewServerInfo(const ServerList *list);

// The line's text for the entry: "Game: CODE, version VERSION".
std::string TXT_ServerInfoText(const ServerEntry &entry);

#endif
