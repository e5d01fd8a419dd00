#include "query_tool.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "d_mode.h"
#include "m_argv.h"
#include "net_io.h"
#include "net_query.h"
#include "net_sdl.h"
#include "net_structrw.h"

namespace
{

const char usage[] = "Usage: pelmy-query [--json] [-port N] ADDRESS | --lan | --master\n"
                     "Asks game servers what they are playing and prints one line for each:\n"
                     "  ADDRESS   one server: host, or host:port (the port defaults to 2342)\n"
                     "  --lan     every server on the local network, found by broadcast\n"
                     "  --master  every server the master server lists (PELMY_MASTER_SERVER)\n"
                     "  --json    a JSON array of the servers instead of the table\n"
                     "  -port N   the port of broadcasts and of addresses without one\n"
                     "  --help    this text\n";

struct Options
{
    enum
    {
        ADDRESS,
        LAN,
        MASTER
    } mode = ADDRESS;
    const char *address = nullptr;
    bool json = false;
};

// One answer, copied while the engine's data is valid.
struct Server
{
    std::string address;
    unsigned int ping;
    net_querydata_t data;
    std::string version;
    std::string description;
};

// A bad argument: names it on standard error, then the usage.
bool BadArgument(const char *what, const char *arg)
{
    fprintf(stderr, "pelmy-query: %s: '%s'\n", what, arg);
    return false;
}

bool ParseOptions(int argc, char **argv, Options *options)
{
    int modes = 0;

    for (int i = 1; i < argc; ++i)
    {
        if (!strcmp(argv[i], "--json"))
        {
            options->json = true;
        }
        else if (!strcmp(argv[i], "-port"))
        {
            // read by the transport itself, which takes any number
            if (++i == argc)
            {
                return BadArgument("a port number must follow", "-port");
            }
            if (NET_SDL_ParsePort(argv[i]) == 0)
            {
                return BadArgument("The port must be a number from 1 to 65535", argv[i]);
            }
        }
        else if (!strcmp(argv[i], "--lan"))
        {
            options->mode = Options::LAN;
            ++modes;
        }
        else if (!strcmp(argv[i], "--master"))
        {
            options->mode = Options::MASTER;
            ++modes;
        }
        else if (argv[i][0] != '-')
        {
            const char *problem = NET_SDL_AddressProblem(argv[i]);
            if (problem != nullptr)
            {
                return BadArgument(problem, argv[i]);
            }
            options->address = argv[i];
            ++modes;
        }
        else
        {
            return BadArgument("unknown option", argv[i]);
        }
    }
    return modes == 1;
}

void CollectCallback(net_addr_t *addr, net_querydata_t *data, unsigned int ping_time,
                     void *user_data)
{
    auto *servers = static_cast<std::vector<Server> *>(user_data);
    Server &server = servers->emplace_back();

    server.address = NET_AddrToString(addr);
    server.ping = ping_time;
    server.data = *data;
    server.version = data->version;
    server.description = data->description;
}

// The first answer is all a query of one address waits for.
void CollectOneCallback(net_addr_t *addr, net_querydata_t *data, unsigned int ping_time,
                        void *user_data)
{
    CollectCallback(addr, data, ping_time, user_data);
    NET_Query_ExitLoop();
}

std::string JsonString(const std::string &s)
{
    std::string out = "\"";

    for (unsigned char c : s)
    {
        if (c == '"' || c == '\\')
        {
            out += '\\';
            out += static_cast<char>(c);
        }
        else if (c < 0x20)
        {
            char escape[8];
            snprintf(escape, sizeof(escape), "\\u%04x", c);
            out += escape;
        }
        else
        {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

void PrintJson(const std::vector<Server> &servers)
{
    printf("[");
    for (size_t i = 0; i < servers.size(); ++i)
    {
        const Server &s = servers[i];
        const char *protocol = NET_ProtocolName(s.data.protocol);
        const bool known_mode = s.data.gamemode != indetermined;

        printf("%s\n  {\"address\": %s, \"ping\": %u, \"version\": %s, \"server_state\": %d, "
               "\"num_players\": %d, \"max_players\": %d, \"gamemode\": %d, \"gamemission\": %d, "
               "\"game\": %s, \"description\": %s, \"protocol\": %s}",
               i > 0 ? "," : "", JsonString(s.address).c_str(), s.ping,
               JsonString(s.version).c_str(), s.data.server_state, s.data.num_players,
               s.data.max_players, s.data.gamemode, s.data.gamemission,
               known_mode ? JsonString(GameDescription(s.data.gamemode, s.data.gamemission)).c_str()
                          : "null",
               JsonString(s.description).c_str(),
               protocol != nullptr ? JsonString(protocol).c_str() : "null");
    }
    printf("%s]\n", servers.empty() ? "" : "\n");
}

int RunJson(const Options &options)
{
    std::vector<Server> servers;

    switch (options.mode)
    {
    case Options::LAN:
        NET_StartLANQuery();
        NET_Query_QueryLoop(CollectCallback, &servers);
        break;
    case Options::MASTER:
        if (!NET_StartMasterQuery())
        {
            return 1;
        }
        NET_Query_QueryLoop(CollectCallback, &servers);
        break;
    case Options::ADDRESS:
        if (NET_StartAddressQuery(options.address) == nullptr)
        {
            fprintf(stderr, "pelmy-query: host '%s' not found\n", options.address);
            return 1;
        }
        NET_Query_QueryLoop(CollectOneCallback, &servers);
        if (servers.empty())
        {
            fprintf(stderr, "pelmy-query: no response from '%s'\n", options.address);
            return 1;
        }
        break;
    }
    FreeTargets();
    PrintJson(servers);
    return 0;
}

void RunConsole(const Options &options)
{
    switch (options.mode)
    {
    case Options::LAN:
        NET_LANQuery();
        break;
    case Options::MASTER:
        NET_MasterQuery();
        break;
    case Options::ADDRESS:
        NET_QueryAddress(options.address);
        break;
    }
}

// The argument list the engine reads (-port, -nogui) for the life of the
// object, with the caller's back afterwards.
class ScopedArgs
{
  public:
    ScopedArgs(int argc, char **argv) : old_argc_(myargc), old_argv_(myargv)
    {
        // a fatal error is reported on standard error only, never in a window
        static char nogui[] = "-nogui";
        args_.assign(argv, argv + argc);
        args_.insert(args_.begin() + 1, nogui);
        args_.push_back(nullptr);
        myargc = argc + 1;
        myargv = args_.data();
    }
    ~ScopedArgs()
    {
        myargc = old_argc_;
        myargv = old_argv_;
    }
    ScopedArgs(const ScopedArgs &) = delete;
    ScopedArgs &operator=(const ScopedArgs &) = delete;

  private:
    int old_argc_;
    char **old_argv_;
    std::vector<char *> args_;
};

} // namespace

int QueryToolMain(int argc, char **argv)
{
    Options options;

    if (argc == 2 && (!strcmp(argv[1], "--help") || !strcmp(argv[1], "-h")))
    {
        fputs(usage, stdout);
        return 0;
    }
    if (!ParseOptions(argc, argv, &options))
    {
        fputs(usage, stderr);
        return 2;
    }

    ScopedArgs args(argc, argv);
    if (options.json)
    {
        return RunJson(options);
    }
    RunConsole(options);
    return 0;
}
