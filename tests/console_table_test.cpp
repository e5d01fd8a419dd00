/*
 * Feeds server replies to NET_QueryPrintCallback and compares the captured standard output
 * character for character. The table passed as the last argument carries the state between calls:
 * the first reply prints the header, later ones only a row.
 */
#include "console_table.h"

#include <string>

#include <gtest/gtest.h>

#include "d_mode.h"
#include "net_query.h"
#include "net_sdl.h"

namespace
{

TEST(ConsoleTable, HasAHeaderOnceAndARowPerServer)
{
    NET_Query_Init();
    // A zeroed table means that no header has been printed yet.
    console_table_t table = {};
    net_querydata_t waiting = {
        "1", 0, 2, 4, retail, gorv, "Friday game", NET_PROTOCOL_VELANTRIC_GORV_0};
    // With 1 in the second field, the row gets "(game running)" before its description.
    net_querydata_t running = {"1", 1, 10, 16, indetermined, tolbe, "Busy", NET_PROTOCOL_UNKNOWN};
    net_addr_t *first = net_sdl_module.ResolveAddress("192.168.0.5:2343");
    net_addr_t *second = net_sdl_module.ResolveAddress("10.0.0.1");

    testing::internal::CaptureStdout();
    NET_QueryPrintCallback(first, &waiting, 12, &table);
    // A ping too wide for its column is not cut: 1234567 runs straight into the address and shifts
    // the rest of the row.
    NET_QueryPrintCallback(second, &running, 1234567, &table);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\n"
              "Ping Address           Players Description\n" +
                  std::string(70, '=') +
                  "\n"
                  "  12 192.168.0.5:2343      2/4 (torgorv) Friday game\n"
                  "123456710.0.0.1              10/16 (game running) Busy\n");
}

TEST(ConsoleTable, EachTablePrintsItsOwnHeader)
{
    net_querydata_t data = {"1", 0, 1, 4, indetermined, gorv, "Game", NET_PROTOCOL_UNKNOWN};
    net_addr_t *addr = net_sdl_module.ResolveAddress("10.0.0.2");
    const std::string row = "   5 10.0.0.2              1/4 Game\n";
    const std::string header =
        "\nPing Address           Players Description\n" + std::string(70, '=') + "\n";

    for (int search = 0; search < 2; ++search)
    {
        // Created inside the loop on purpose: a table kept across both passes would print no
        // second header.
        console_table_t table = {};
        testing::internal::CaptureStdout();
        NET_QueryPrintCallback(addr, &data, 5, &table);
        NET_QueryPrintCallback(addr, &data, 5, &table);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), header + row + row) << search;
    }
}

} // namespace
