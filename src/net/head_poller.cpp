/*
 * Watches sockets with poll on one thread until a request head is complete, then moves the
 * connection out through the ready callback. Other threads reach it only through incoming_ and
 * stopped_, under the mutex, and an eventfd that wakes poll; watched_ and the headless counts
 * belong to the poller's thread and need no lock. A connection leaves watched_ either handed on
 * with its socket open, or dropped, which reports and closes it. Both ways pass through leave,
 * which keeps the counts in step with the list.
 */
#include "net/head_poller.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kHeadEnd = "\r\n\r\n";
// The longest the thread sleeps without looking at its deadlines.
constexpr auto kLongestSleep = std::chrono::milliseconds(1000);
constexpr std::size_t kChunk = 4096;

void closeSocket(int sock) {
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
}

void prepare(int sock) {
    ::fcntl(sock, F_SETFL, ::fcntl(sock, F_GETFL) | O_NONBLOCK);
    // A reply goes in two writes, head and body: on a kept connection the
    // second would wait for an acknowledgement that the register delays.
    const int noDelay = 1;
    ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof(noDelay));
}

bool hasWholeHead(const std::string& arrived, std::size_t from) {
    return arrived.find(kHeadEnd, from) != std::string::npos;
}

}  // namespace

HeadPoller::HeadPoller(const Limits& limits, Ready ready, Dropped dropped)
    : limits_(limits),
      ready_(std::move(ready)),
      dropped_(std::move(dropped)),
      wakeFd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    // Started in the body, once the members that run uses are initialized.
    thread_ = std::thread([this] { run(); });
}

HeadPoller::~HeadPoller() {
    // The thread must be joined first, since it polls wakeFd_ until it ends.
    stop();
    ::close(wakeFd_);
}

void HeadPoller::adopt(int sock, const std::string& address) {
    prepare(sock);
    WaitingConnection connection;
    connection.sock = sock;
    connection.address = address;
    connection.since = Clock::now();
    keep(std::move(connection));
}

void HeadPoller::keep(WaitingConnection&& connection) {
    {
        std::lock_guard lock(mutex_);
        if (!stopped_) {
            incoming_.push_back(std::move(connection));
            // Moving may leave the number in place, so -1 marks the socket as handed over;
            // otherwise it would be closed below.
            connection.sock = -1;
        }
    }
    if (connection.sock >= 0)
        closeSocket(connection.sock);
    else
        wake();
}

void HeadPoller::stop() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock that keep takes, so nothing is queued after it: keep then closes the
        // socket itself.
        stopped_ = true;
    }
    wake();
    if (thread_.joinable())
        thread_.join();
}

void HeadPoller::wake() {
    const std::uint64_t one = 1;
    // Writes add up in the eventfd and one read clears them all, so several wakes may end in a
    // single turn.
    [[maybe_unused]] const ssize_t written = ::write(wakeFd_, &one, sizeof(one));
}

void HeadPoller::run() {
    std::vector<pollfd> polled;
    for (;;) {
        takeIncoming();
        {
            std::lock_guard lock(mutex_);
            if (stopped_)
                break;
        }
        // Slot 0 is the wake descriptor and the sockets follow in the order of watched_, so the
        // list must not change before the loop below has matched them up.
        polled.assign(1, pollfd{wakeFd_, POLLIN, 0});
        for (const WaitingConnection& connection : watched_)
            polled.push_back(pollfd{connection.sock, POLLIN, 0});
        const int ready = ::poll(polled.data(), polled.size(), pollTimeout());
        if (ready < 0 && errno != EINTR)
            break;
        if (polled.front().revents != 0) {
            std::uint64_t count = 0;
            [[maybe_unused]] const ssize_t got = ::read(wakeFd_, &count, sizeof(count));
        }
        const auto now = Clock::now();
        std::size_t index = 1;
        for (auto at = watched_.begin(); at != watched_.end(); ++index) {
            // Steps on before the entry can be erased. The index rises once per entry, erased or
            // not, and so stays with its slot.
            const auto current = at++;
            bool headComplete = false;
            if (polled[index].revents != 0 && !receive(*current, headComplete)) {
                drop(current);
            } else if (headComplete) {
                // Reads the address for the count, so it must run before the move.
                leave(*current);
                WaitingConnection handed = std::move(*current);
                watched_.erase(current);
                ready_(std::move(handed));
            } else if (now >= deadlineOf(*current)) {
                drop(current);
            }
        }
    }
    while (!watched_.empty())
        drop(watched_.begin());
    // More may have been queued since the loop last looked. A kept connection whose next head is
    // already complete is still handed on here; the others are dropped.
    takeIncoming();
    while (!watched_.empty())
        drop(watched_.begin());
}

void HeadPoller::takeIncoming() {
    std::vector<WaitingConnection> taken;
    {
        std::lock_guard lock(mutex_);
        // Swapped out so that the lock is not held while admit runs callbacks or closes sockets.
        taken.swap(incoming_);
    }
    for (WaitingConnection& connection : taken)
        admit(std::move(connection));
}

void HeadPoller::admit(WaitingConnection&& connection) {
    if (connection.kept) {
        // The start of its next request may have come with the last one.
        if (hasWholeHead(connection.arrived, 0)) {
            ready_(std::move(connection));
            return;
        }
        if (!connection.arrived.empty())
            connection.headStarted = Clock::now();
        watched_.push_back(std::move(connection));
        return;
    }
    // With the default of 8, a ninth connection closes the oldest of its address only if that one
    // arrived at least a second earlier; otherwise both stay and the count goes past 8.
    if (headlessByAddress_[connection.address] >= limits_.headlessPerAddress)
        dropOldestHeadless(&connection.address, connection.since - limits_.grace);
    if (headless_ >= limits_.headlessInAll)
        dropOldestHeadless(nullptr, connection.since);
    ++headless_;
    ++headlessByAddress_[connection.address];
    watched_.push_back(std::move(connection));
}

void HeadPoller::dropOldestHeadless(const std::string* address, Clock::time_point arrivedBy) {
    // Entries are appended as they are admitted, so the first match stands for the oldest. If it
    // arrived too late, nothing is dropped.
    const auto oldest = std::find_if(
        watched_.begin(), watched_.end(), [address](const WaitingConnection& connection) {
            return !connection.kept && (!address || connection.address == *address);
        });
    if (oldest != watched_.end() && oldest->since <= arrivedBy)
        drop(oldest);
}

bool HeadPoller::receive(WaitingConnection& connection, bool& headComplete) {
    char chunk[kChunk];
    // The extra byte keeps the room above 0 when exactly headBytes are held; recv with no room
    // returns 0, which would look like a closed peer.
    const std::size_t room = limits_.headBytes + 1 - connection.arrived.size();
    const ssize_t got = ::recv(connection.sock, chunk, std::min(room, sizeof(chunk)), 0);
    if (got < 0)
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    if (got == 0)
        return false;
    if (connection.arrived.empty())
        connection.headStarted = Clock::now();
    // The end mark may be split between two reads, so the search steps back 3 bytes: with 100
    // bytes held it starts at 97.
    const std::size_t from = connection.arrived.size() >= kHeadEnd.size() - 1
                                 ? connection.arrived.size() - (kHeadEnd.size() - 1)
                                 : 0;
    connection.arrived.append(chunk, static_cast<std::size_t>(got));
    headComplete = hasWholeHead(connection.arrived, from);
    return headComplete || connection.arrived.size() <= limits_.headBytes;
}

Clock::time_point HeadPoller::deadlineOf(const WaitingConnection& connection) const {
    if (!connection.kept)
        return connection.since + limits_.headRead;
    if (connection.arrived.empty())
        return connection.since + limits_.idle;
    // Counted from the first byte, so a peer that sends slowly does not extend its time.
    return connection.headStarted + limits_.headRead;
}

int HeadPoller::pollTimeout() const {
    auto soonest = Clock::now() + kLongestSleep;
    for (const WaitingConnection& connection : watched_)
        soonest = std::min(soonest, deadlineOf(connection));
    const auto wait =
        std::chrono::duration_cast<std::chrono::milliseconds>(soonest - Clock::now()).count();
    // The cast cuts off part of a millisecond, and the 1 makes up for it: with 4.7 ms left, poll
    // waits 5 and not 4, which would wake it too early. The floor of 0 matters because a negative
    // timeout waits without end.
    return static_cast<int>(std::max<long long>(wait + 1, 0));
}

void HeadPoller::leave(const WaitingConnection& connection) {
    if (connection.kept)
        return;
    --headless_;
    if (--headlessByAddress_[connection.address] <= 0)
        headlessByAddress_.erase(connection.address);
}

void HeadPoller::drop(std::list<WaitingConnection>::iterator at) {
    leave(*at);
    // The callback sees the entry before its socket is closed, while the number still belongs to
    // this connection.
    dropped_(*at);
    closeSocket(at->sock);
    watched_.erase(at);
}
