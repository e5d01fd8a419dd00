#ifndef NETNS_SUPPORT_H
#define NETNS_SUPPORT_H

// Tests that broadcast run only inside a pair of network namespaces made
// for the test and joined by a veth pair on a private subnet: the client
// in one (10.213.7.1), a fake server in the other (10.213.7.2), its
// sockets opened there by the client's process.

#include <functional>
#include <string>
#include <vector>

#include "test_support.h"

namespace netns
{

// The ip command of iproute2, or null when there is none.
const char *IpCommand();

// Why the namespaces cannot be made here, or empty when they can.
std::string WhyNoNamespaces();

// The two namespaces, made in Make() and deleted with the object.
class NamespacePair
{
  public:
    NamespacePair();
    ~NamespacePair();
    NamespacePair(const NamespacePair &) = delete;
    NamespacePair &operator=(const NamespacePair &) = delete;

    // Makes and joins the namespaces; false (with test failures) when a
    // step fails.
    bool Make();

    // Runs ip with the arguments; false (and a test failure) when it fails.
    static bool Ip(std::vector<std::string> args);

    // argv run by "ip netns exec" in the client's namespace.
    std::vector<std::string> InClient(const std::vector<std::string> &argv) const;

    const std::string &client() const { return client_; }
    const std::string &server() const { return server_; }

  private:
    std::string client_, server_;
    bool made_client_ = false, made_server_ = false;
};

// Runs fn with the calling thread in the named namespace, so that the
// sockets it opens belong there, and back in its own afterwards; false
// (with a test failure) when the namespace cannot be entered.
bool InNamespace(const std::string &ns, const std::function<void()> &fn);

// The parent half of a test in a pair of namespaces: makes them, lets
// prepare() change them, then runs this program again in the client's
// namespace for the one test child_test (a full name), which finds the
// server's namespace in ServerNamespaceOfChild(); its failures fail this
// test. Skips the test where namespaces cannot be made.
void RunChildInNamespaces(const std::string &child_test,
                          const std::function<void(NamespacePair &)> &prepare = nullptr);

// In the child of RunChildInNamespaces, the server's namespace; null in
// any other run, where the child tests skip.
const char *ServerNamespaceOfChild();

// One namespace with only its loopback, whose programs read their own
// resolver file (ip netns exec puts /etc/netns/NAME/resolv.conf over
// /etc/resolv.conf): a name server there can be made to answer nothing,
// and no lookup ever leaves the namespace.
class ResolverNamespace
{
  public:
    ResolverNamespace();
    ~ResolverNamespace();
    ResolverNamespace(const ResolverNamespace &) = delete;
    ResolverNamespace &operator=(const ResolverNamespace &) = delete;

    // Makes the namespace with a resolver file of these lines; false (with
    // test failures) when a step fails.
    bool Make(const std::string &resolv_conf);

    // argv run by "ip netns exec" in the namespace.
    std::vector<std::string> In(const std::vector<std::string> &argv) const;

    const std::string &name() const { return name_; }

  private:
    std::string name_, etc_dir_;
    bool made_ = false;
};

} // namespace netns

#endif
