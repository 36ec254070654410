#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kelvora {

/// What the server sends for a path, byte for byte.
struct Reply {
    static Reply with(int code, const std::string& body);
    static Reply ok(const std::string& body) { return with(200, body); }
    static Reply redirect(const std::string& location);
    /// Announces the whole body, sends half of it and hangs up.
    static Reply cutShort(const std::string& body);
    /// Sends half of the body, and the rest only when the server is told to resume.
    static Reply stalled(const std::string& body);
    /// A body whose length is not announced.
    static Reply unmeasured(const std::string& body);

    std::string bytes;
    std::string afterStall = {};
};

/// A real HTTP server on a free loopback port. A path without a reply answers 404.
class TestServer {
public:
    TestServer();
    ~TestServer();

    std::string url(const std::string& path = {}) const;
    void serve(const std::string& path, Reply reply);
    /// Lets every stalled reply finish, now and from now on.
    void resume();

    /// The paths that were asked for, in order.
    std::vector<std::string> requests() const;
    /// Answers whether the path was asked for within a generous time.
    bool awaitRequest(const std::string& path) const;

private:
    void acceptConnections();
    void answer(int connection);

    int listener;
    int port = 0;
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::map<std::string, Reply> replies;
    std::vector<std::string> asked;
    bool resumed = false;
    std::jthread acceptor;
};

} // namespace kelvora
