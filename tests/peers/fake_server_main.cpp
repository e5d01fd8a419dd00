// A fake game server as a program of its own, for tests that run it in
// another network namespace:
//   fake_server [--port N] [--only-nth N] [--other-port] [--description TEXT] [--seconds S]
// Binds 0.0.0.0, prints "ready" once it listens, serves for S seconds
// (default 20) or until SIGTERM, then prints "queries N".

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

#include "fake_peers.h"

namespace
{

volatile sig_atomic_t stop = 0;

void OnTerm(int)
{
    stop = 1;
}

} // namespace

int main(int argc, char **argv)
{
    ServerBehaviour behaviour;
    int seconds = 20;

    behaviour.bind_host = "0.0.0.0";
    behaviour.port = 2342;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        const char *value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (arg == "--other-port")
        {
            behaviour.from_other_port = true;
        }
        else if (value != nullptr && arg == "--port")
        {
            behaviour.port = atoi(argv[++i]);
        }
        else if (value != nullptr && arg == "--only-nth")
        {
            behaviour.only_nth = atoi(argv[++i]);
        }
        else if (value != nullptr && arg == "--description")
        {
            behaviour.info.description = argv[++i];
        }
        else if (value != nullptr && arg == "--seconds")
        {
            seconds = atoi(argv[++i]);
        }
        else
        {
            fprintf(stderr, "fake_server: unknown argument %s\n", argv[i]);
            return 2;
        }
    }

    signal(SIGTERM, OnTerm);
    FakePeers peers;
    peers.AddServer(behaviour);
    peers.Start();
    printf("ready\n");
    fflush(stdout);

    for (int ms = 0; ms < seconds * 1000 && !stop; ms += 10)
    {
        usleep(10000);
    }
    printf("queries %d\n", peers.ServerQueries());
    return 0;
}
