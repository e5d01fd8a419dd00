#ifndef NET_LOOKUP_H
#define NET_LOOKUP_H

// Looks a host name up on a worker thread, so that the screen stays live
// while a slow DNS server takes its time. The worker owns its copy of the
// request: a lookup given up is left to finish on its own, and its result
// is dropped.

#include <memory>
#include <string>

typedef enum
{
    NET_LOOKUP_PENDING,
    NET_LOOKUP_DONE,
    NET_LOOKUP_FAILED,
} net_lookup_state_t;

// How often, in ms, a main loop looks at a pending lookup: the worker does
// not wake it.
constexpr int NET_LOOKUP_CHECK_MS = 10;

// The resolver the worker runs: the IPv4 address of host in dotted form,
// or false with the reason. NET_LookupHost (getaddrinfo) unless replaced.
typedef bool (*net_resolver_t)(const std::string &host, std::string *numeric, std::string *reason);

bool NET_LookupHost(const std::string &host, std::string *numeric, std::string *reason);

class NameLookup
{
  public:
    // Starts looking up the host of "host" or "host:port". A numeric
    // address needs no worker: it is done at once; so is every lookup when
    // in_place (for tests that replace the resolver).
    explicit NameLookup(const std::string &address, net_resolver_t resolver = NET_LookupHost,
                        bool in_place = false);
    // Gives the lookup up without waiting for it.
    ~NameLookup();
    NameLookup(const NameLookup &) = delete;
    NameLookup &operator=(const NameLookup &) = delete;

    // Takes the worker's result when it has come.
    net_lookup_state_t Poll();

    // Readable once the result has come: for a main loop that sleeps on
    // descriptors. -1 when the lookup was done at once.
    int fd() const;

    // The host name as given, without the port.
    const std::string &host() const { return host_; }
    // Once DONE: the numeric address, followed by ":port" when one was
    // given.
    const std::string &address() const { return address_; }
    // Once FAILED: why, in the resolver's words.
    const std::string &reason() const { return reason_; }

    // What the lookup and its worker share; defined in net_lookup.cpp.
    struct Shared;

  private:
    std::string host_, port_suffix_, address_, reason_;
    net_lookup_state_t state_ = NET_LOOKUP_PENDING;
    std::shared_ptr<Shared> shared_;
};

#endif
