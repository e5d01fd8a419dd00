/*
 * Builds throwaway network namespaces by running the ip command, and runs code or whole programs
 * inside them. Constructors only choose names, Make() creates what they name, and destructors
 * delete the namespaces that were really created. A parent test checks WhyNoNamespaces() first,
 * makes a pair, then starts its own executable again in the client namespace, with an environment
 * variable naming the server one. That child reads the variable and can open sockets on the server
 * side through InNamespace().
 */
#include "netns_support.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace netns
{

const char *IpCommand()
{
    for (const char *path : {"/usr/sbin/ip", "/sbin/ip", "/usr/bin/ip", "/bin/ip"})
    {
        if (access(path, X_OK) == 0)
        {
            return path;
        }
    }
    return nullptr;
}

std::string WhyNoNamespaces()
{
    if (geteuid() != 0)
    {
        return "LAN broadcast tests need root to create network namespaces";
    }
    // The null test comes first because the argument list turns IpCommand() into a string, which
    // must not be built from null. Running the list also shows that this ip supports netns.
    if (IpCommand() == nullptr || RunProcess({IpCommand(), "netns", "list"}).status != 0)
    {
        return "LAN broadcast tests need `ip netns` (iproute2)";
    }
    return "";
}

NamespacePair::NamespacePair()
{
    // The process id keeps concurrent test runs apart and the counter keeps pairs within one
    // process apart, as in pelmy-1234-0-c and pelmy-1234-0-s.
    static int counter = 0;
    const std::string base = "pelmy-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
    client_ = base + "-c";
    server_ = base + "-s";
}

NamespacePair::~NamespacePair()
{
    if (made_client_)
    {
        Ip({"netns", "del", client_});
    }
    if (made_server_)
    {
        Ip({"netns", "del", server_});
    }
}

bool NamespacePair::Make()
{
    if (!Ip({"netns", "add", client_}))
    {
        return false;
    }
    // Set as soon as the add succeeds, so that a failure in a later step still leaves the
    // destructor knowing what to delete.
    made_client_ = true;
    if (!Ip({"netns", "add", server_}))
    {
        return false;
    }
    made_server_ = true;
    if (!Ip({"-n", client_, "link", "add", "veth0", "type", "veth", "peer", "name", "veth1",
             "netns", server_}) ||
        !Ip({"-n", client_, "addr", "add", "10.213.7.1/24", "dev", "veth0"}) ||
        !Ip({"-n", server_, "addr", "add", "10.213.7.2/24", "dev", "veth1"}))
    {
        return false;
    }
    for (const std::string &ns : {client_, server_})
    {
        if (!Ip({"-n", ns, "link", "set", "lo", "up"}) ||
            !Ip({"-n", ns, "link", "set", ns == client_ ? "veth0" : "veth1", "up"}))
        {
            return false;
        }
    }
    // the limited broadcast needs a route to leave by
    return Ip({"-n", client_, "route", "add", "default", "dev", "veth0"});
}

bool NamespacePair::Ip(std::vector<std::string> args)
{
    args.insert(args.begin(), IpCommand());
    ProcessResult r = RunProcess(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return r.status == 0;
}

std::vector<std::string> NamespacePair::InClient(const std::vector<std::string> &argv) const
{
    std::vector<std::string> all = {IpCommand(), "netns", "exec", client_};
    all.insert(all.end(), argv.begin(), argv.end());
    return all;
}

bool InNamespace(const std::string &ns, const std::function<void()> &fn)
{
    // A network namespace belongs to a thread, so this opens the calling thread's own entry; the
    // descriptor is the way back after fn().
    const int own = open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
    const int other = open(("/run/netns/" + ns).c_str(), O_RDONLY | O_CLOEXEC);
    const bool entered = own >= 0 && other >= 0 && setns(other, CLONE_NEWNET) == 0;
    EXPECT_TRUE(entered) << "cannot enter the network namespace " << ns << ": " << strerror(errno);
    if (entered)
    {
        fn();
        EXPECT_EQ(setns(own, CLONE_NEWNET), 0) << strerror(errno);
    }
    for (int fd : {own, other})
    {
        if (fd >= 0)
        {
            close(fd);
        }
    }
    return entered;
}

void RunChildInNamespaces(const std::string &child_test,
                          const std::function<void(NamespacePair &)> &prepare)
{
    const std::string why = WhyNoNamespaces();
    if (!why.empty())
    {
        GTEST_SKIP() << why;
    }
    NamespacePair namespaces;
    ASSERT_TRUE(namespaces.Make());
    if (prepare)
    {
        prepare(namespaces);
    }
    // The link is resolved here in the parent, because /proc/self/exe followed by ip would name ip
    // itself.
    ProcessResult r =
        RunProcess(namespaces.InClient({std::filesystem::read_symlink("/proc/self/exe").string(),
                                        "--gtest_filter=" + child_test}),
                   {"PELMY_CHILD_SERVER_NS=" + namespaces.server()});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    // A filter that matches nothing, or a child that skips, also exits with 0, so the summary must
    // show that one test really passed.
    EXPECT_NE(r.out.find("[  PASSED  ] 1 test."), std::string::npos) << r.out;
}

const char *ServerNamespaceOfChild()
{
    return getenv("PELMY_CHILD_SERVER_NS");
}

ResolverNamespace::ResolverNamespace()
{
    static int counter = 0;
    name_ = "pelmy-" + std::to_string(getpid()) + "-dns" + std::to_string(counter++);
    etc_dir_ = "/etc/netns/" + name_;
}

ResolverNamespace::~ResolverNamespace()
{
    if (made_)
    {
        NamespacePair::Ip({"netns", "del", name_});
    }
    // With an error_code, remove_all reports a failed removal there instead of throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(etc_dir_, ignored);
}

bool ResolverNamespace::Make(const std::string &resolv_conf)
{
    std::filesystem::create_directories(etc_dir_);
    std::ofstream(etc_dir_ + "/resolv.conf") << resolv_conf;
    if (!NamespacePair::Ip({"netns", "add", name_}))
    {
        return false;
    }
    made_ = true;
    return NamespacePair::Ip({"-n", name_, "link", "set", "lo", "up"});
}

std::vector<std::string> ResolverNamespace::In(const std::vector<std::string> &argv) const
{
    std::vector<std::string> all = {IpCommand(), "netns", "exec", name_};
    all.insert(all.end(), argv.begin(), argv.end());
    return all;
}

} // namespace netns
