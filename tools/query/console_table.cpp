/*
 * Prints the table of servers for people to read. NET_QueryPrintCallback is called for a server's
 * answer and shares a console_table_t with its caller through user_data; the flag in it makes the
 * header come out before the first row only. Header and rows both pad their fields through
 * formatted_printf, which keeps the columns in line.
 */
#include "console_table.h"

#include <cstdarg>
#include <cstdio>

#include "d_mode.h"
#include "net_io.h"
#include "net_querytext.h"
#include "pelmytype.h"

namespace
{

// Prints the text, then spaces up to the given column.
void formatted_printf(int wide, const char *s, ...) PRINTF_ATTR(2, 3);
void formatted_printf(int wide, const char *s, ...)
{
    va_list args;

    va_start(args, s);
    int i = vprintf(s, args);
    va_end(args);

    // Text already as wide as the column gets no padding, so a long field pushes the rest of its
    // row right.
    for (; i < wide; ++i)
    {
        putchar(' ');
    }
}

void PrintHeader()
{
    putchar('\n');
    formatted_printf(5, "Ping");
    formatted_printf(18, "Address");
    formatted_printf(8, "Players");
    puts("Description");
    for (int i = 0; i < 70; ++i)
    {
        putchar('=');
    }
    putchar('\n');
}

void PrintRow(net_addr_t *addr, const net_querydata_t *data, unsigned int ping_time)
{
    formatted_printf(5, "%4i", static_cast<int>(ping_time));
    // The header's 18 and 8 and the row's 22 and 4 both sum to 26, so descriptions start at column
    // 31.
    formatted_printf(22, "%s", NET_AddrToString(addr));
    formatted_printf(4, "%i/%i ", data->num_players, data->max_players);
    if (data->gamemode != indetermined)
    {
        printf("(%s) ", GameDescription(data->gamemode, data->gamemission));
    }
    if (data->server_state)
    {
        printf("(game running) ");
    }
    // a server's own text must not start new lines or move the cursor
    printf("%s\n", NET_PrintableText(data->description).c_str());
}

} // namespace

void NET_QueryPrintCallback(net_addr_t *addr, net_querydata_t *data, unsigned int ping_time,
                            void *user_data)
{
    auto *table = static_cast<console_table_t *>(user_data);

    if (!table->printed_header)
    {
        PrintHeader();
        table->printed_header = true;
    }
    PrintRow(addr, data, ping_time);
}
