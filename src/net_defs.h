#ifndef NET_DEFS_H
#define NET_DEFS_H

#include <cstddef>
#include <cstdint>

#include "pelmytype.h"

// Definitions shared by every module of the network client: packets,
// addresses, transports, and the records and packet types of the game's
// network protocol.

#define NET_MAXPLAYERS 8

// The port game servers and the master server listen on.
#define DEFAULT_PORT 2342

// Longest player name or address text in the lobby state, with its NUL.
#define MAXPLAYERNAME 30

typedef uint8_t sha1_digest_t[20];
typedef uint8_t prng_seed_t[16];

// A growable byte buffer with a read cursor (len <= alloced, pos <= len).
// The record and its buffer come from the zone (PU_STATIC).
typedef struct
{
    uint8_t *data;
    size_t len;
    size_t alloced;
    unsigned int pos;
} net_packet_t;

typedef struct _net_module_s net_module_t;

// An address of a remote end. Only its transport creates one, at most one
// per remote end, so addresses compare by pointer.
typedef struct
{
    net_module_t *module;
    int refcount;
    void *handle;
} net_addr_t;

// The operations every transport provides.
struct _net_module_s
{
    // Prepares to send and receive as a client, on any local port.
    boolean (*InitClient)(void);

    // Prepares to send and receive on the configured port.
    boolean (*InitServer)(void);

    // Sends the packet's len bytes.
    void (*SendPacket)(net_addr_t *addr, net_packet_t *packet);

    // Delivers one waiting packet, if there is one, without blocking.
    boolean (*RecvPacket)(net_addr_t **addr, net_packet_t **packet);

    // Printable form of the address, bounded by buffer_len.
    void (*AddrToString)(net_addr_t *addr, char *buffer, int buffer_len);

    // Destroys an address record.
    void (*FreeAddress)(net_addr_t *addr);

    // Looks a textual address up; null when it does not resolve.
    net_addr_t *(*ResolveAddress)(const char *addr);
};

#define NET_MAX_MODULES 16

// A group of transports that sends, receives and resolves through each.
typedef struct
{
    net_module_t *modules[NET_MAX_MODULES];
    int num_modules;
} net_context_t;

typedef enum
{
    NET_PACKET_TYPE_SYN,
    NET_PACKET_TYPE_ACK,
    NET_PACKET_TYPE_REJECTED,
    NET_PACKET_TYPE_KEEPALIVE,
    NET_PACKET_TYPE_WAITING_DATA,
    NET_PACKET_TYPE_GAMESTART,
    NET_PACKET_TYPE_GAMEDATA,
    NET_PACKET_TYPE_GAMEDATA_ACK,
    NET_PACKET_TYPE_DISCONNECT,
    NET_PACKET_TYPE_DISCONNECT_ACK,
    NET_PACKET_TYPE_RELIABLE_ACK,
    NET_PACKET_TYPE_GAMEDATA_RESEND,
    NET_PACKET_TYPE_CONSOLE_MESSAGE,
    NET_PACKET_TYPE_QUERY,
    NET_PACKET_TYPE_QUERY_RESPONSE,
    NET_PACKET_TYPE_LAUNCH,
    NET_PACKET_TYPE_NAT_HOLE_PUNCH,
} net_packet_type_t;

typedef enum
{
    NET_MASTER_PACKET_TYPE_ADD,
    NET_MASTER_PACKET_TYPE_ADD_RESPONSE,
    NET_MASTER_PACKET_TYPE_QUERY,
    NET_MASTER_PACKET_TYPE_QUERY_RESPONSE,
    NET_MASTER_PACKET_TYPE_GET_METADATA,
    NET_MASTER_PACKET_TYPE_GET_METADATA_RESPONSE,
    NET_MASTER_PACKET_TYPE_SIGN_START,
    NET_MASTER_PACKET_TYPE_SIGN_START_RESPONSE,
    NET_MASTER_PACKET_TYPE_SIGN_END,
    NET_MASTER_PACKET_TYPE_SIGN_END_RESPONSE,
    NET_MASTER_PACKET_TYPE_NAT_HOLE_PUNCH,
    NET_MASTER_PACKET_TYPE_NAT_HOLE_PUNCH_ALL,
} net_master_packet_type_t;

typedef enum
{
    NET_PROTOCOL_VELANTRIC_GORV_0,
    NET_NUM_PROTOCOLS,
    NET_PROTOCOL_UNKNOWN,
} net_protocol_t;

// What a server says about itself. Read from a packet, the strings point
// into the packet's buffer.
typedef struct
{
    const char *version;
    int server_state; // 0 while waiting for players, else a game is running
    int num_players;
    int max_players;
    int gamemode;    // a GameMode_t
    int gamemission; // a GameMission_t
    const char *description;
    net_protocol_t protocol;
} net_querydata_t;

// What a client announces when it joins.
typedef struct
{
    int gamemode;
    int gamemission;
    int lowres_turn;
    int drone;
    int max_players;
    int is_harlune; // runs on the free replacement data set
    sha1_digest_t wad_sha1sum;
    sha1_digest_t deh_sha1sum;
    int player_class;
} net_connect_data_t;

// The settings of a game about to start (num_players never exceeds 8).
typedef struct
{
    int ticdup;
    int extratics;
    int deathmatch;
    int episode;
    int nomonsters;
    int fast_monsters;
    int respawn_monsters;
    int map;
    int skill;
    int gameversion;
    int lowres_turn;
    int new_sync;
    int timelimit;
    int loadgame;
    int random;
    int num_players;
    int consoleplayer;
    int player_classes[NET_MAXPLAYERS];
} net_gamesettings_t;

// One player's input for one tic.
typedef struct
{
    signed char forwardmove;
    signed char sidemove;
    short angleturn;
    uint8_t chatchar;
    uint8_t buttons;
    uint8_t consistancy;
    uint8_t buttons2;
    int inventory;
    uint8_t lookfly;
    uint8_t arti;
    int lookdir;
} ticcmd_t;

// Bits of net_ticdiff_t.diff: which fields of cmd are carried.
enum
{
    NET_TICDIFF_FORWARD = 1 << 0,
    NET_TICDIFF_SIDE = 1 << 1,
    NET_TICDIFF_TURN = 1 << 2,
    NET_TICDIFF_BUTTONS = 1 << 3,
    NET_TICDIFF_CONSISTANCY = 1 << 4,
    NET_TICDIFF_CHATCHAR = 1 << 5,
    NET_TICDIFF_LOOKFLY = 1 << 6,   // lookfly and arti
    NET_TICDIFF_INVENTORY = 1 << 7, // buttons2 and inventory
};

typedef struct
{
    unsigned int diff;
    ticcmd_t cmd;
} net_ticdiff_t;

typedef struct
{
    int latency;
    unsigned int seq; // not carried on the wire
    boolean playeringame[NET_MAXPLAYERS];
    net_ticdiff_t cmds[NET_MAXPLAYERS];
} net_full_ticcmd_t;

// The lobby state a server reports while it waits for players.
typedef struct
{
    int num_players;
    int num_drones;
    int ready_players;
    int max_players;
    int is_controller;
    int consoleplayer;
    char player_names[NET_MAXPLAYERS][MAXPLAYERNAME];
    char player_addrs[NET_MAXPLAYERS][MAXPLAYERNAME];
    sha1_digest_t wad_sha1sum;
    sha1_digest_t deh_sha1sum;
    int is_harlune;
} net_waitdata_t;

#endif
