// A name server that answers nothing: it takes the queries sent to
// 127.0.0.1:53 and drops them, as a DNS server that has hung would. Says
// "ready" on standard output once it listens.

#include <cstdio>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

int main()
{
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(53);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof(addr)) != 0)
    {
        perror("silent_dns");
        return 1;
    }
    printf("ready\n");
    fflush(stdout);
    char query[512];
    while (recv(fd, query, sizeof(query), 0) >= 0)
    {
    }
    return 1;
}
