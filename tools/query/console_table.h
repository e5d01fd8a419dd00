#ifndef CONSOLE_TABLE_H
#define CONSOLE_TABLE_H

#include "net_defs.h"

// pelmy-query's table of servers on standard output: a header, then one
// row per server as it answers.

// One table being printed: whether its header is out yet (start it true
// for a table of rows only).
typedef struct
{
    bool printed_header;
} console_table_t;

// A query callback: prints one row of the table whose console_table_t is
// user_data, with the header before its first row.
void NET_QueryPrintCallback(net_addr_t *addr, net_querydata_t *data, unsigned int ping_time,
                            void *user_data);

#endif
