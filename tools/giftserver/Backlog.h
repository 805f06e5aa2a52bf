#pragma once
// cpp-httplib listens with a queue of 5 waiting connections, too few for a
// burst of players: beyond it, connections wait a second or more for the
// kernel to retry them. Linux takes a second listen() on the socket as a
// longer queue; this finds the listening socket on `port` and gives it one.
#include <netinet/in.h>
#include <sys/socket.h>

namespace giftserver {

inline void widen_backlog(int port) {
  for (int fd = 3; fd < 1024; ++fd) {
    sockaddr_in a{};
    socklen_t len = sizeof a;
    int listening = 0;
    socklen_t optlen = sizeof listening;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0 && a.sin_family == AF_INET &&
        ntohs(a.sin_port) == port && getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &optlen) == 0 && listening)
      listen(fd, SOMAXCONN);
  }
}

}  // namespace giftserver
