// The split timer's connection against real servers on this machine: lines arrive in order with
// their line ends; a server that is missing, never reads, chatters or hangs up never makes a
// poll wait and never ends the process.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "platform/net/line_client.h"

namespace {

// A listening socket on a free port of 127.0.0.1.
struct TestServer {
    int listener = -1;
    int peer = -1;
    int port = 0;
    explicit TestServer(int receiveBuffer = 0) {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        if (receiveBuffer > 0) ::setsockopt(listener, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(listener, 4);
        socklen_t length = sizeof a;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &length);
        port = ntohs(a.sin_port);
    }
    ~TestServer() {
        if (peer >= 0) ::close(peer);
        if (listener >= 0) ::close(listener);
    }
    bool Accept() {
        pollfd p{listener, POLLIN, 0};
        if (::poll(&p, 1, 2000) <= 0) return false;
        peer = ::accept(listener, nullptr, nullptr);
        return peer >= 0;
    }
    // Everything received within a short while.
    std::string Received() {
        std::string text;
        char buffer[1024];
        pollfd p{peer, POLLIN, 0};
        while (::poll(&p, 1, 200) > 0) {
            ssize_t n = ::recv(peer, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            text.append(buffer, static_cast<size_t>(n));
        }
        return text;
    }
};

// Polls (one frame of 1/60 s each) until the client is connected, or gives up.
bool PollUntilConnected(engine::LineClient& client, double& now) {
    for (int frame = 0; frame < 200 && !client.connected(); ++frame) {
        client.Poll(now);
        now += 1.0 / 60;
        if (!client.connected()) ::usleep(1000);
    }
    return client.connected();
}

// Points the client at the server and polls until the server has taken the connection.
bool ConnectTo(TestServer& server, engine::LineClient& client, double& now) {
    client.SetPort(server.port);
    return PollUntilConnected(client, now) && server.Accept();
}

int FreePortWithNobodyListening() {
    TestServer gone;
    int port = gone.port;
    return port;  // the listener closes here
}

TEST(LineClient, SendsEachLineWithCarriageReturnAndLineFeedInOrder) {
    TestServer server;
    engine::LineClient client;
    double now = 0;
    ASSERT_TRUE(ConnectTo(server, client, now));
    for (const char* line : {"starttimer", "split", "pause", "resume", "split", "reset"}) client.Send(line);
    client.Poll(now);
    EXPECT_EQ(server.Received(), "starttimer\r\nsplit\r\npause\r\nresume\r\nsplit\r\nreset\r\n");
}

TEST(LineClient, WithNobodyListeningItDropsLinesAndRetriesOnlyEveryFewSeconds) {
    engine::LineClient client;
    client.SetPort(FreePortWithNobodyListening());
    double now = 100;
    for (int frame = 0; frame < 60; ++frame, now += 1.0 / 60) {  // one second of frames
        client.Poll(now);
        client.Send("split");
        ::usleep(500);
    }
    EXPECT_FALSE(client.connected());
    EXPECT_EQ(client.pendingBytes(), 0u) << "a later server must not get old commands";
    EXPECT_EQ(client.attempts(), 1);
    client.Poll(now + client.retrySeconds);
    EXPECT_EQ(client.attempts(), 2);
}

TEST(LineClient, AServerThatComesLaterIsFoundAtTheNextTry) {
    int port = FreePortWithNobodyListening();
    engine::LineClient client;
    client.SetPort(port);
    double now = 0;
    client.Poll(now);
    client.Poll(now + 0.1);
    ASSERT_FALSE(client.connected());
    // The same port, now with a listener (a fresh socket may take it again at once).
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    if (::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(listener);
        GTEST_SKIP() << "the port was taken by another program meanwhile";
    }
    ::listen(listener, 1);
    now += client.retrySeconds + 0.1;
    EXPECT_TRUE(PollUntilConnected(client, now));
    ::close(listener);
}

// A server that never reads: the kernel's buffers fill, and then the lines wait in ours, up to
// a bound; every poll still returns.
TEST(LineClient, AServerThatNeverReadsLeavesABoundedQueue) {
    TestServer server(4096);
    engine::LineClient client;
    double now = 0;
    ASSERT_TRUE(ConnectTo(server, client, now));
    // The kernel's buffers grow with the traffic, so how much fills them varies: send until our
    // own queue holds something, up to far more than any buffer.
    const std::string line(1000, 'x');
    size_t most = 0;
    for (int frame = 0; frame < 200000 && client.pendingBytes() == 0; ++frame) {
        client.Send(line);
        client.Poll(now);
        most = std::max(most, client.pendingBytes());
    }
    EXPECT_TRUE(client.connected());
    EXPECT_GT(client.pendingBytes(), 0u) << "the server's window should have filled";
    for (int frame = 0; frame < 100; ++frame) {
        client.Send(line);
        client.Poll(now);
        most = std::max(most, client.pendingBytes());
    }
    EXPECT_LE(most, engine::LineClient::kMaxPending);
}

TEST(LineClient, GarbageFromTheServerIsThrownAwayAndLinesStillArrive) {
    TestServer server;
    engine::LineClient client;
    double now = 0;
    ASSERT_TRUE(ConnectTo(server, client, now));
    std::string garbage(64 * 1024, '\0');
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>(i * 131 + 7);
    ::send(server.peer, garbage.data(), garbage.size(), MSG_NOSIGNAL);
    for (int frame = 0; frame < 30; ++frame) client.Poll(now);
    client.Send("split");
    client.Poll(now);
    EXPECT_TRUE(client.connected());
    EXPECT_EQ(server.Received(), "split\r\n");
}

// Sending to a closed connection would raise SIGPIPE and end the process, were it not refused.
TEST(LineClient, AServerThatHangsUpAtOnceIsLeftAndTriedAgainLater) {
    TestServer server;
    engine::LineClient client;
    double now = 0;
    ASSERT_TRUE(ConnectTo(server, client, now));
    ::close(server.peer);
    server.peer = -1;
    for (int frame = 0; frame < 100 && client.connected(); ++frame) {
        client.Send("split");
        client.Poll(now);
        ::usleep(1000);
    }
    EXPECT_FALSE(client.connected());
    int attempts = client.attempts();
    client.Poll(now + 0.5);
    EXPECT_EQ(client.attempts(), attempts) << "no new try before the retry time";
    client.Poll(now + client.retrySeconds + 0.01);
    EXPECT_EQ(client.attempts(), attempts + 1);
}

TEST(LineClient, PortZeroOrOutOfRangeStaysOff) {
    for (int port : {0, -1, 65536, 1 << 20}) {
        engine::LineClient client;
        client.SetPort(port);
        client.Poll(0);
        EXPECT_EQ(client.attempts(), 0) << port;
        EXPECT_EQ(client.port(), 0) << port;
    }
}

}  // namespace
