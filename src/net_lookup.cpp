/*
 * Turns a host with an optional port into a numeric address, using a detached thread when a
 * resolver has to be asked. The constructor settles empty, numeric and in-place requests itself;
 * otherwise it starts Resolve, which stores its outcome in the shared record under the mutex and
 * writes a byte to the pipe. Poll copies that outcome into the object, after which the state no
 * longer changes.
 */
#include "net_lookup.h"

#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

// What the screen's thread and the worker share; the last of them to let
// go of it frees it, so either may finish first.
struct NameLookup::Shared
{
    // Runs when the last shared_ptr goes, so the worker cannot write to a descriptor already
    // closed by the other side.
    ~Shared()
    {
        for (int fd : pipe_fds)
        {
            if (fd >= 0)
            {
                close(fd);
            }
        }
    }

    std::mutex mutex;
    bool finished = false;
    bool found = false;
    std::string numeric, reason;
    int pipe_fds[2] = {-1, -1};
};

namespace
{

bool IsNumeric(const std::string &host)
{
    in_addr addr;
    return inet_pton(AF_INET, host.c_str(), &addr) == 1;
}

void Resolve(std::shared_ptr<NameLookup::Shared> shared, std::string host, net_resolver_t resolver)
{
    std::string numeric, reason;
    const bool found = resolver(host, &numeric, &reason);

    // Taken only after the resolver returns, so Poll can wait for these few assignments but not
    // for the lookup.
    std::lock_guard<std::mutex> lock(shared->mutex);
    shared->finished = true;
    shared->found = found;
    shared->numeric = std::move(numeric);
    shared->reason = std::move(reason);
    if (shared->pipe_fds[1] >= 0)
    {
        // the pipe is empty and non-blocking: one byte always fits
        [[maybe_unused]] ssize_t written = write(shared->pipe_fds[1], "", 1);
    }
}

} // namespace

bool NET_LookupHost(const std::string &host, std::string *numeric, std::string *reason)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo *found = nullptr;

    const int rc = getaddrinfo(host.c_str(), nullptr, &hints, &found);
    // With EAI_SYSTEM the cause is in errno; gai_strerror describes the other codes.
    if (rc != 0)
    {
        *reason = rc == EAI_SYSTEM ? strerror(errno) : gai_strerror(rc);
        return false;
    }
    char text[INET_ADDRSTRLEN];
    const auto *addr = reinterpret_cast<const sockaddr_in *>(found->ai_addr);
    inet_ntop(AF_INET, &addr->sin_addr, text, sizeof(text));
    freeaddrinfo(found);
    *numeric = text;
    return true;
}

NameLookup::NameLookup(const std::string &address, net_resolver_t resolver, bool in_place)
{
    const size_t colon = address.find(':');
    // Without a colon, npos makes substr take the whole text. "host:2342" splits into "host" and
    // ":2342", the colon kept so that the suffix can simply be appended to the result.
    host_ = address.substr(0, colon);
    port_suffix_ = colon == std::string::npos ? "" : address.substr(colon);

    if (host_.empty())
    {
        state_ = NET_LOOKUP_FAILED;
        reason_ = "No host name";
        return;
    }
    if (IsNumeric(host_))
    {
        state_ = NET_LOOKUP_DONE;
        address_ = address;
        return;
    }
    if (in_place)
    {
        state_ = resolver(host_, &address_, &reason_) ? NET_LOOKUP_DONE : NET_LOOKUP_FAILED;
        address_ += state_ == NET_LOOKUP_DONE ? port_suffix_ : "";
        return;
    }
    shared_ = std::make_shared<Shared>();
    if (pipe2(shared_->pipe_fds, O_CLOEXEC | O_NONBLOCK) != 0)
    {
        // Losing the pipe costs only the wake-up: fd() is then -1, the worker skips its write and
        // Poll still finds the result.
        shared_->pipe_fds[0] = shared_->pipe_fds[1] = -1;
    }
    // The thread gets copies of the host and the shared pointer, not this object, which may
    // therefore be destroyed first.
    std::thread(Resolve, shared_, host_, resolver).detach();
}

NameLookup::~NameLookup() = default;

net_lookup_state_t NameLookup::Poll()
{
    if (state_ != NET_LOOKUP_PENDING)
    {
        return state_;
    }
    std::lock_guard<std::mutex> lock(shared_->mutex);
    if (!shared_->finished)
    {
        return state_;
    }
    if (shared_->found)
    {
        state_ = NET_LOOKUP_DONE;
        address_ = shared_->numeric + port_suffix_;
    }
    else
    {
        state_ = NET_LOOKUP_FAILED;
        reason_ = shared_->reason;
    }
    return state_;
}

int NameLookup::fd() const
{
    return shared_ != nullptr ? shared_->pipe_fds[0] : -1;
}
