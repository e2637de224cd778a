#pragma once
// A connection to a server on this machine that is sent lines of text and never waited on. The
// frame loop polls it once a frame; every call returns at once, whatever the server does: a
// server that is not there is tried again every few seconds, one that stops reading or sends
// anything at all or hangs up costs nothing but the lines it misses. Nothing it receives is
// looked at (what comes in is thrown away, so a chatty server cannot fill our buffers).
#include <string>

namespace engine {

class LineClient {
public:
    LineClient() = default;
    LineClient(const LineClient&) = delete;
    LineClient& operator=(const LineClient&) = delete;
    ~LineClient() { Close(); }

    // Connects to 127.0.0.1:`port` from the next Poll on; 0 stops and closes.
    void SetPort(int port);
    int port() const { return port_; }
    // Queues one line; the line end (CR LF) is added. While no connection is up or being made the
    // line is dropped: a server that comes later must not get old commands. Beyond a few
    // kilobytes waiting (a server that does not read) new lines are dropped too.
    void Send(const std::string& line);
    // Once a frame: starts or finishes a connection, or tries again `retrySeconds` after a
    // failure; writes what the socket takes; throws away what came in. `now` is in seconds.
    void Poll(double now);
    void Close();

    bool connected() const { return state_ == State::Connected; }
    bool connecting() const { return state_ == State::Connecting; }
    size_t pendingBytes() const { return pending_.size(); }
    int attempts() const { return attempts_; }

    double retrySeconds = 3.0;
    static constexpr size_t kMaxPending = 4096;

private:
    enum class State { Off, Waiting, Connecting, Connected };
    void StartConnect(double now);
    void Fail(double now);
    void Flush(double now);
    void Drain(double now);
    int fd_ = -1;
    int port_ = 0;
    State state_ = State::Off;
    double nextAttempt_ = 0;
    int attempts_ = 0;
    std::string pending_;
};

}  // namespace engine
