#include "platform/net/line_client.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

void LineClient::SetPort(int port) {
    if (port == port_ && state_ != State::Off) return;
    Close();
    port_ = port > 0 && port <= 65535 ? port : 0;
    state_ = port_ ? State::Waiting : State::Off;
    nextAttempt_ = 0;  // the first try is at the next poll
}

void LineClient::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    pending_.clear();
    if (state_ != State::Off) state_ = State::Waiting;
}

void LineClient::Send(const std::string& line) {
    if (state_ != State::Connected && state_ != State::Connecting) return;
    if (pending_.size() + line.size() + 2 > kMaxPending) return;
    pending_ += line;
    pending_ += "\r\n";
}

void LineClient::Fail(double now) {
    Close();
    nextAttempt_ = now + retrySeconds;
}

void LineClient::StartConnect(double now) {
    ++attempts_;
    // Non-blocking from the start, so not even the connect can wait.
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return Fail(now);
    int one = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);  // a split is due now, not in 40 ms
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port_));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        state_ = State::Connected;
    } else if (errno == EINPROGRESS) {
        state_ = State::Connecting;
    } else {
        Fail(now);
    }
}

void LineClient::Poll(double now) {
    if (state_ == State::Off) return;
    if (state_ == State::Waiting) {
        if (now < nextAttempt_) return;
        StartConnect(now);
        if (state_ == State::Waiting) return;
    }
    if (state_ == State::Connecting) {
        pollfd p{fd_, POLLOUT, 0};
        int ready = ::poll(&p, 1, 0);  // a zero timeout: look, never wait
        if (ready < 0 && errno != EINTR) return Fail(now);
        if (ready <= 0) return;  // still connecting
        int error = 0;
        socklen_t length = sizeof error;
        if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) return Fail(now);
        state_ = State::Connected;
    }
    Drain(now);
    if (state_ == State::Connected) Flush(now);
}

void LineClient::Drain(double now) {
    // Replies are not needed; reading them only tells us when the server has hung up.
    char scratch[4096];
    for (int rounds = 0; rounds < 4; ++rounds) {
        ssize_t n = ::recv(fd_, scratch, sizeof scratch, MSG_DONTWAIT);
        if (n > 0) continue;
        if (n == 0) return Fail(now);  // the server closed
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return;
        return Fail(now);
    }
}

void LineClient::Flush(double now) {
    while (!pending_.empty()) {
        // MSG_NOSIGNAL: a server that has gone must not end the game with SIGPIPE.
        ssize_t n = ::send(fd_, pending_.data(), pending_.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n > 0) {
            pending_.erase(0, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;  // full: the rest next frame
        return Fail(now);
    }
}

}  // namespace engine
