#ifndef NETNS_SUPPORT_H
#define NETNS_SUPPORT_H

// Tests that broadcast run only inside a pair of network namespaces made
// for the test and joined by a veth pair on a private subnet: the client
// in one (10.213.7.1), a fake server in the other (10.213.7.2).

#include <memory>
#include <string>
#include <vector>

#include <sys/types.h>

#include "test_support.h"

namespace netns
{

// The ip command of iproute2, or null when there is none.
const char *IpCommand();

// Why the namespaces cannot be made here, or empty when they can.
std::string WhyNoNamespaces();

// A child process whose standard output goes to a file that is read back.
class Child
{
  public:
    explicit Child(const std::vector<std::string> &argv, const std::vector<std::string> &env = {});
    ~Child();
    Child(const Child &) = delete;
    Child &operator=(const Child &) = delete;

    // Waits until the output holds a line equal to line; false after 5 s or
    // when the child has ended without it.
    bool WaitFor(const std::string &line);

    // Ends the child and returns all of its output.
    std::string Stop();

  private:
    TempDir dir_;
    std::string out_;
    pid_t pid_;
};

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

    // argv run by "ip netns exec" in the client's or the server's namespace.
    std::vector<std::string> InClient(const std::vector<std::string> &argv) const;
    std::vector<std::string> InServer(const std::vector<std::string> &argv) const;

    const std::string &client() const { return client_; }
    const std::string &server() const { return server_; }

  private:
    std::string client_, server_;
    bool made_client_ = false, made_server_ = false;
};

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

  private:
    std::string name_, etc_dir_;
    bool made_ = false;
};

} // namespace netns

#endif
