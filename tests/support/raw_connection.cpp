/*
 * Speaks over a blocking TCP socket, so a test decides exactly which bytes go out and when. The
 * constructor connects, and the socket stays owned by the object until its destructor closes it.
 */
#include "support/raw_connection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

RawConnection::RawConnection(int port, const char* from)
    : sock_(::socket(AF_INET, SOCK_STREAM, 0)) {
    if (from) {
        sockaddr_in local{};
        local.sin_family = AF_INET;
        ::inet_pton(AF_INET, from, &local.sin_addr);
        // The local port is 0, so the kernel chooses it. If the address cannot be bound,
        // connected() stays false.
        if (::bind(sock_, reinterpret_cast<const sockaddr*>(&local), sizeof(local)) != 0)
            return;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(sock_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    // After this wait recv() fails, so readReply() returns what it has and readToEnd() returns
    // false.
    const timeval patience{kPatience.count(), 0};
    ::setsockopt(sock_, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof(patience));
}

RawConnection::~RawConnection() {
    ::close(sock_);
}

// MSG_NOSIGNAL keeps a closed connection from ending the test process with SIGPIPE.
void RawConnection::send(const std::string& bytes) {
    ::send(sock_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

void RawConnection::finishSending() {
    ::shutdown(sock_, SHUT_WR);
}

std::string RawConnection::readReply(std::size_t bodyBytes) {
    std::string reply;
    char buffer[4096];
    for (;;) {
        // Searched from the start each time, as the blank line may arrive split between two reads.
        // Found at 40 with a 5-byte body, the reply is complete at 49 bytes.
        const std::size_t head = reply.find("\r\n\r\n");
        if (head != std::string::npos && reply.size() >= head + 4 + bodyBytes)
            return reply;
        const ssize_t got = ::recv(sock_, buffer, sizeof(buffer), 0);
        if (got <= 0)
            return reply;
        reply.append(buffer, static_cast<size_t>(got));
    }
}

bool RawConnection::readToEnd(std::string& received) {
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::recv(sock_, buffer, sizeof(buffer), 0);
        if (got == 0)
            return true;
        // A reset also ends it: the server closed with bytes of ours unread.
        if (got < 0)
            return errno == ECONNRESET;
        received.append(buffer, static_cast<size_t>(got));
    }
}
