/*
 * Runs a server query from the command line. ParseOptions fills an options_t or yields an exit
 * status; then QueryToolMain sets up the engine's arguments and RunSearch starts the query, runs
 * the engine's loop and closes the output. During the loop PrintServer is called back with the
 * answers and prints them in the chosen format. A search_t carries the answer count, the first
 * write error and the table's state between these steps, and the exit status is worked out from it
 * at the end.
 */
#include "query_tool.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <getopt.h>

#include "console_table.h"
#include "d_mode.h"
#include "i_system.h"
#include "m_argv.h"
#include "m_json.h"
#include "net_io.h"
#include "net_query.h"
#include "net_querytext.h"
#include "net_sdl.h"
#include "net_structrw.h"
#include "version.h"

namespace
{

const char usage[] =
    "Usage: pelmy-query [OPTION...] ADDRESS | --lan | --master\n"
    "Asks game servers what they are playing and prints one line for each, as it answers:\n"
    "  ADDRESS              one server: host, or host:port (the port defaults to 2342)\n"
    "  --lan                every server on the local network, found by broadcast\n"
    "  --master             every server the master server lists (PELMY_MASTER_SERVER)\n"
    "  --format FORMAT      table (the default), json (an array) or ndjson (one object a line)\n"
    "  --json               the same as --format json\n"
    "  --no-header          the table's rows only\n"
    "  --timeout SECONDS    end the search after this long, whatever has not answered\n"
    "  -port N              the port of broadcasts and of addresses without one\n"
    "  --help, --version    this text, the version\n"
    "Exit status: 0 when a server answered, 1 when none did, 2 for bad arguments,\n"
    "3 when a name could not be resolved, 4 when the output could not be written.\n";

// These are the exit statuses the usage text promises to scripts, so the two must change together.
// The option parsing functions return them too, with kProceed lying outside their range.
enum status_t
{
    STATUS_ANSWERED = 0,
    STATUS_NO_ANSWER = 1,
    STATUS_USAGE = 2,
    STATUS_NOT_RESOLVED = 3,
    STATUS_WRITE_FAILED = 4,
};

// Not a status: the options were read and the search may start.
constexpr int kProceed = -1;

enum class search_mode_t
{
    NONE,
    ADDRESS,
    LAN,
    MASTER,
};

enum class format_t
{
    TABLE,
    JSON,
    NDJSON,
};

// The defaults stand for options not given. The address and port point into argv and are not
// copied, so the argument list must outlive this.
struct options_t
{
    search_mode_t mode = search_mode_t::NONE;
    const char *address = nullptr;
    format_t format = format_t::TABLE;
    bool header = true;
    const char *port = nullptr;
    unsigned int timeout_ms = UINT_MAX;
};

// What the search has printed so far.
struct search_t
{
    const options_t *options;
    int answered = 0;
    int write_error = 0; // errno of the first failed write
    console_table_t table = {};
};

// The values getopt_long_only returns for options without a short form.
enum
{
    // Starting at 256 keeps these apart from the character codes getopt returns, such as 'h', ':'
    // and '?'.
    OPT_FORMAT = 256,
    OPT_JSON,
    OPT_LAN,
    OPT_MASTER,
    OPT_NO_HEADER,
    OPT_PORT,
    OPT_TIMEOUT,
    OPT_VERSION,
};

// With getopt_long_only a single dash also introduces a long option, which is why -port and --port
// both work. The row of zeros ends the table.
constexpr struct option long_options[] = {
    {"format", required_argument, nullptr, OPT_FORMAT},
    {"help", no_argument, nullptr, 'h'},
    {"json", no_argument, nullptr, OPT_JSON},
    {"lan", no_argument, nullptr, OPT_LAN},
    {"master", no_argument, nullptr, OPT_MASTER},
    {"no-header", no_argument, nullptr, OPT_NO_HEADER},
    {"port", required_argument, nullptr, OPT_PORT},
    {"timeout", required_argument, nullptr, OPT_TIMEOUT},
    {"version", no_argument, nullptr, OPT_VERSION},
    {nullptr, 0, nullptr, 0},
};

// A bad argument: names it on standard error, then the usage.
int BadArgument(const char *what, const char *arg)
{
    fprintf(stderr, "pelmy-query: %s: '%s'\n%s", what, arg, usage);
    return STATUS_USAGE;
}

int BadUsage(const char *what)
{
    fprintf(stderr, "pelmy-query: %s\n%s", what, usage);
    return STATUS_USAGE;
}

// Seconds (a decimal number) as milliseconds, at least 1; 0 when the text
// is not a number of seconds above 0 and below a day.
unsigned int ParseTimeout(const char *text)
{
    char *end;
    // strtod sets errno only on failure, so a value left from earlier would make a good number
    // look out of range.
    errno = 0;
    double seconds = strtod(text, &end);

    if (end == text || *end != '\0' || errno != 0 || !std::isfinite(seconds) || seconds <= 0 ||
        seconds > 86400)
    {
        return 0;
    }
    // 1.5 gives 1500. 0.0001 rounds to 0 and is raised to 1, because 0 is the caller's sign of bad
    // text. The largest input, 86400, gives 86400000, which fits an unsigned int.
    return std::max(1u, static_cast<unsigned int>(std::lround(seconds * 1000)));
}

// Every way of choosing a target passes through here, so a second choice is refused even when it
// repeats the first, as in --lan --lan or two addresses.
int SetMode(options_t *options, search_mode_t mode, const char *address)
{
    if (options->mode != search_mode_t::NONE)
    {
        return BadUsage("give one address, --lan or --master, not more");
    }
    options->mode = mode;
    options->address = address;
    return kProceed;
}

int ParseFormat(const char *text, options_t *options)
{
    const struct
    {
        const char *name;
        format_t format;
    } formats[] = {
        {"table", format_t::TABLE}, {"json", format_t::JSON}, {"ndjson", format_t::NDJSON}};

    // The match is exact and case-sensitive: JSON in capitals is refused.
    for (const auto &f : formats)
    {
        if (!strcmp(text, f.name))
        {
            options->format = f.format;
            return kProceed;
        }
    }
    return BadArgument("The format must be table, json or ndjson", text);
}

// One option getopt_long_only returned; kProceed or the status to end with.
int ApplyOption(int opt, int argc, char **argv, options_t *options)
{
    switch (opt)
    {
    case 'h':
        // Returning a status here ends the parsing at once, so arguments after --help are not
        // checked and no target is needed.
        fputs(usage, stdout);
        return STATUS_ANSWERED;
    case OPT_VERSION:
        puts("pelmy-query (" PACKAGE_STRING ")");
        return STATUS_ANSWERED;
    case OPT_FORMAT:
        return ParseFormat(optarg, options);
    case OPT_JSON:
        // This writes the same field as --format, so the later of the two on the command line
        // wins.
        options->format = format_t::JSON;
        return kProceed;
    case OPT_NO_HEADER:
        options->header = false;
        return kProceed;
    case OPT_LAN:
        return SetMode(options, search_mode_t::LAN, nullptr);
    case OPT_MASTER:
        return SetMode(options, search_mode_t::MASTER, nullptr);
    case OPT_PORT:
        if (NET_SDL_ParsePort(optarg) == 0)
        {
            return BadArgument("The port must be a number from 1 to 65535", optarg);
        }
        options->port = optarg;
        return kProceed;
    case OPT_TIMEOUT:
        options->timeout_ms = ParseTimeout(optarg);
        if (options->timeout_ms == 0)
        {
            return BadArgument("The time-out must be a number of seconds above 0, at most 86400",
                               optarg);
        }
        return kProceed;
    // The colon that opens the option string makes getopt return ':' for a missing value, with the
    // option's code in optopt. That sets it apart from an unknown option, which returns '?' and
    // lands in the default case.
    case ':':
        return BadArgument(optopt == OPT_PORT ? "a port number must follow" : "a value must follow",
                           argv[optind - 1]);
    default:
    {
        // a short option's letter, or a long option already passed over
        std::string name = optopt != 0 ? std::string("-") + static_cast<char>(optopt)
                                       : std::string(argv[std::min(optind, argc) - 1]);
        return BadArgument("unknown option", name.c_str());
    }
    }
}

int ParseOptions(int argc, char **argv, options_t *options)
{
    int opt;

    // our own messages name the option as typed; from the start, whatever
    // was parsed before in this process
    opterr = 0;
    // Zero rather than one makes the GNU getopt reset its internal scanning state as well as its
    // position.
    optind = 0;
    while ((opt = getopt_long_only(argc, argv, ":h", long_options, nullptr)) != -1)
    {
        if (int status = ApplyOption(opt, argc, argv, options); status != kProceed)
        {
            return status;
        }
    }
    // What remains from optind on are the plain arguments. Each one goes through SetMode, so an
    // address next to --lan or a second address ends in the usage message.
    for (int i = optind; i < argc; ++i)
    {
        if (const char *problem = NET_SDL_AddressProblem(argv[i]); problem != nullptr)
        {
            return BadArgument(problem, argv[i]);
        }
        if (int status = SetMode(options, search_mode_t::ADDRESS, argv[i]); status != kProceed)
        {
            return status;
        }
    }
    if (options->mode == search_mode_t::NONE)
    {
        return BadUsage("give an address, --lan or --master");
    }
    return kProceed;
}

// Builds one object on a single line, which ndjson depends on. The raw mode and mission numbers
// are always given, while game and protocol become null when they have no name. Text fields go
// through M_JsonString, which supplies their quotes.
std::string JsonObject(net_addr_t *addr, const net_querydata_t *data, unsigned int ping)
{
    const char *protocol = NET_ProtocolName(data->protocol);
    const bool known_mode = data->gamemode != indetermined;
    const std::string game =
        known_mode ? M_JsonString(GameDescription(data->gamemode, data->gamemission)) : "null";
    char numbers[256];

    // The fixed text takes 83 characters and five 32-bit numbers at most 55 more, so the buffer
    // has room to spare. The text ends in a comma and space because the game field follows
    // directly.
    snprintf(numbers, sizeof(numbers),
             "\"server_state\": %d, \"num_players\": %d, \"max_players\": %d, \"gamemode\": %d, "
             "\"gamemission\": %d, ",
             data->server_state, data->num_players, data->max_players, data->gamemode,
             data->gamemission);
    return "{\"address\": " + M_JsonString(NET_AddrToString(addr)) +
           ", \"ping\": " + std::to_string(ping) + ", \"version\": " + M_JsonString(data->version) +
           ", " + numbers + "\"game\": " + game +
           ", \"description\": " + M_JsonString(data->description) +
           ", \"protocol\": " + (protocol != nullptr ? M_JsonString(protocol) : "null") + "}";
}

// Sends what is buffered; on the first failure the search ends.
void Flush(search_t *search)
{
    // The stream's error flag stays set, so later calls would see the same failure again; testing
    // write_error keeps the first errno. EIO stands in when errno is 0, since a write_error of 0
    // means no failure.
    if ((fflush(stdout) != 0 || ferror(stdout)) && search->write_error == 0)
    {
        search->write_error = errno != 0 ? errno : EIO;
        NET_Query_ExitLoop();
    }
}

// The callback for the query loop; user_data must be the search_t that RunSearch passed. Flushing
// after each server lets a reader on a pipe see it at once.
void PrintServer(net_addr_t *addr, net_querydata_t *data, unsigned int ping, void *user_data)
{
    auto *search = static_cast<search_t *>(user_data);
    const options_t &options = *search->options;

    switch (options.format)
    {
    case format_t::TABLE:
        NET_QueryPrintCallback(addr, data, ping, &search->table);
        break;
    case format_t::JSON:
        // The separator goes before each object, since nobody knows yet whether another will
        // follow. The first object adds a newline after the opening bracket, the second a comma
        // and a newline, so no comma is left trailing.
        printf("%s\n  %s", search->answered == 0 ? "" : ",", JsonObject(addr, data, ping).c_str());
        break;
    case format_t::NDJSON:
        printf("%s\n", JsonObject(addr, data, ping).c_str());
        break;
    }
    // Counted only after printing, because the JSON case takes a count of 0 to mean the first
    // object.
    ++search->answered;
    Flush(search);
    // the first answer is all a query of one address waits for
    if (options.mode == search_mode_t::ADDRESS)
    {
        NET_Query_ExitLoop();
    }
}

// Starts the search; false (with a message) when a name does not resolve.
bool StartSearch(const options_t &options)
{
    // Progress lines share standard output with the results, so they appear only in a table with
    // its header; in JSON they would break the parsing.
    const bool table_header = options.format == format_t::TABLE && options.header;

    switch (options.mode)
    {
    case search_mode_t::LAN:
        NET_StartLANQuery();
        if (table_header)
        {
            printf("\nSearching for servers on local LAN ...\n");
        }
        return true;
    case search_mode_t::MASTER:
        // the engine says why
        if (!NET_StartMasterQuery())
        {
            return false;
        }
        if (table_header)
        {
            printf("\nSearching for servers on Internet ...\n");
        }
        return true;
    case search_mode_t::ADDRESS:
    // ParseOptions has already refused a command line without a target, so NONE does not get this
    // far.
    case search_mode_t::NONE:
        break;
    }
    if (NET_StartAddressQuery(options.address) == nullptr)
    {
        fprintf(stderr, "pelmy-query: host '%s' not found\n", options.address);
        return false;
    }
    if (table_header)
    {
        printf("\nQuerying '%s'...\n", options.address);
    }
    return true;
}

// What follows the last server: the array's end, the table's count.
void PrintEnd(const search_t &search)
{
    const options_t &options = *search.options;

    // With no answers this completes the opening bracket to an empty array, so the output is still
    // valid JSON.
    if (options.format == format_t::JSON)
    {
        printf("%s]\n", search.answered > 0 ? "\n" : "");
    }
    else if (options.format == format_t::TABLE && options.header &&
             options.mode != search_mode_t::ADDRESS)
    {
        printf("\n%i server(s) found.\n", search.answered);
    }
}

// Order matters here: the search is started before the array is opened, so a name that does not
// resolve leaves no lone bracket on standard output.
int RunSearch(const options_t &options)
{
    search_t search = {&options};
    // without a header the table starts as if it were out
    search.table.printed_header = !options.header;

    if (!StartSearch(options))
    {
        return STATUS_NOT_RESOLVED;
    }
    if (options.format == format_t::JSON)
    {
        printf("[");
    }
    // Sends the opening text before the wait. If that write already fails, the loop is skipped and
    // the error reported below.
    Flush(&search);
    if (search.write_error == 0)
    {
        NET_Query_QueryLoopFor(PrintServer, &search, options.timeout_ms);
        PrintEnd(search);
        Flush(&search);
    }
    FreeTargets();

    // Tested before the answer count: a server may have answered, but a failed write means the
    // caller did not receive the full output.
    if (search.write_error != 0)
    {
        fprintf(stderr, "pelmy-query: cannot write the output: %s\n", strerror(search.write_error));
        return STATUS_WRITE_FAILED;
    }
    if (search.answered == 0)
    {
        // Only a query of one address gets a message here; the other searches leave it to the
        // table's count, the empty array and the exit status.
        if (options.mode == search_mode_t::ADDRESS)
        {
            fprintf(stderr, "pelmy-query: no response from '%s'\n", options.address);
        }
        return STATUS_NO_ANSWER;
    }
    return STATUS_ANSWERED;
}

// What the engine reads from the command line, for the life of the
// object: a fatal error goes to standard error only, never into a window,
// and the port as the transport expects it, however it was typed. The
// caller's argument list and message prefix come back afterwards.
class EngineCommandLine
{
  public:
    // The initialisers save the caller's state before the body replaces it.
    EngineCommandLine(char *program, const char *port)
        : old_argc_(myargc), old_argv_(myargv), old_prefix_(I_MessagePrefix())
    {
        // The argument list takes pointers to writable characters, and static storage keeps these
        // two strings valid after the constructor returns.
        static char nogui[] = "-nogui";
        static char port_option[] = "-port";
        std::vector<char *> args = {program, nogui};
        if (port != nullptr)
        {
            args.push_back(port_option);
            args.push_back(const_cast<char *>(port));
        }
        M_ReplaceArgumentList(args);
        I_SetMessagePrefix("pelmy-query: ");
    }
    ~EngineCommandLine()
    {
        myargc = old_argc_;
        myargv = old_argv_;
        I_SetMessagePrefix(old_prefix_.c_str());
    }
    // A copy would put the saved state back a second time, perhaps over newer settings.
    EngineCommandLine(const EngineCommandLine &) = delete;
    EngineCommandLine &operator=(const EngineCommandLine &) = delete;

  private:
    int old_argc_;
    char **old_argv_;
    std::string old_prefix_;
};

} // namespace

int QueryToolMain(int argc, char **argv)
{
    options_t options;

    if (int status = ParseOptions(argc, argv, &options); status != kProceed)
    {
        // Help and version text may still sit in the buffer, so a full disk or closed output shows
        // up only at this flush. Bad arguments skip it because their messages went to standard
        // error.
        if (status == STATUS_ANSWERED && (fflush(stdout) != 0 || ferror(stdout)))
        {
            fprintf(stderr, "pelmy-query: cannot write the output: %s\n", strerror(errno));
            return STATUS_WRITE_FAILED;
        }
        return status;
    }

    // This must be a named object: it lasts until RunSearch has returned, and its destructor then
    // restores the caller's arguments and prefix.
    EngineCommandLine command_line(argv[0], options.port);
    return RunSearch(options);
}
