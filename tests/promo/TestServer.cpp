/*
 * Runs a small HTTP server inside the test process. One thread accepts connections on a loopback
 * socket, and each connection gets a thread of its own that reads the request, looks up its path
 * and sends the prepared bytes. A reply is composed in full beforehand, so a deliberately broken
 * one is sent like any other. One mutex guards the replies, the paths asked for and the resumed
 * flag, and one condition variable announces changes to the last two.
 */
#include "tests/promo/TestServer.h"

#include <fmt/core.h>

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace kelvora {
namespace {

// A proxy that the environment names must not come between the tests and their own server.
const bool proxyBypassed = setenv("no_proxy", "*", 1) == 0;

// Each field has to bring its own line end, since the format adds only the blank line that closes
// the head.
std::string head(int code, const std::string& fields) {
    return fmt::format("HTTP/1.1 {} Status\r\nConnection: close\r\n{}\r\n", code, fields);
}

/// The path of the request, or an empty text when the client hung up first.
std::string readPath(int connection) {
    std::string request;
    // Reading byte by byte stops exactly at the blank line, so the loop never waits for bytes that
    // the client does not send.
    for (char byte = 0; !request.ends_with("\r\n\r\n"); request += byte) {
        if (recv(connection, &byte, 1, 0) != 1)
            return {};
    }
    // In "GET /a HTTP/1.1" the path starts at 4 and the next space is at 6, which gives "/a".
    const std::size_t start = request.find(' ') + 1;
    return request.substr(start, request.find(' ', start) - start);
}

// A client that has hung up is no concern of the server's.
void sendAll(int connection, const std::string& bytes) {
    // Without MSG_NOSIGNAL, a client that hung up would end the whole test process with SIGPIPE.
    send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

} // namespace

Reply Reply::with(int code, const std::string& body) {
    return {head(code, fmt::format("Content-Length: {}\r\n", body.size())) + body};
}

Reply Reply::redirect(const std::string& location) {
    return {head(302, fmt::format("Location: {}\r\nContent-Length: 0\r\n", location))};
}

Reply Reply::cutShort(const std::string& body) {
    return {stalled(body).bytes};
}

Reply Reply::stalled(const std::string& body) {
    const std::string whole = ok(body).bytes;
    // The half held back is rounded up: of 5 bytes, 2 go out and 3 wait. An empty body holds
    // nothing back, so it neither stalls nor falls short.
    const std::size_t cut = whole.size() - (body.size() + 1) / 2;
    return {whole.substr(0, cut), whole.substr(cut)};
}

Reply Reply::unmeasured(const std::string& body) {
    return {head(200, "") + body};
}

TestServer::TestServer() : listener(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    // The port is still 0 here, so the system picks a free one, and getsockname writes it into the
    // address.
    if (!proxyBypassed || bind(listener, generic, size) != 0 || listen(listener, SOMAXCONN) != 0 ||
        getsockname(listener, generic, &size) != 0)
        throw std::system_error(errno, std::generic_category(), "cannot listen on loopback");
    port = ntohs(address.sin_port);
    acceptor = std::jthread([this] { acceptConnections(); });
}

TestServer::~TestServer() {
    // The order matters: stalled answers must be released first, or the join would wait for them
    // forever. The shutdown then makes the blocked accept fail, and the descriptor is closed only
    // once no thread uses it.
    resume();
    shutdown(listener, SHUT_RDWR);
    acceptor.join();
    close(listener);
}

std::string TestServer::url(const std::string& path) const {
    return fmt::format("http://127.0.0.1:{}{}", port, path);
}

void TestServer::serve(const std::string& path, Reply reply) {
    const std::lock_guard lock(mutex);
    replies[path] = std::move(reply);
}

void TestServer::resume() {
    const std::lock_guard lock(mutex);
    resumed = true;
    changed.notify_all();
}

std::vector<std::string> TestServer::requests() const {
    const std::lock_guard lock(mutex);
    return asked;
}

bool TestServer::awaitRequest(const std::string& path) const {
    std::unique_lock lock(mutex);
    // The condition is checked before waiting, so a request that came earlier counts too.
    return changed.wait_for(lock, std::chrono::seconds(30),
                            [&] { return std::ranges::count(asked, path) > 0; });
}

void TestServer::acceptConnections() {
    // These threads join when the vector goes, so the acceptor ends only after every answer has.
    std::vector<std::jthread> answering;
    for (int connection; (connection = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
        answering.emplace_back([this, connection] {
            answer(connection);
            close(connection);
        });
    }
}

void TestServer::answer(int connection) {
    const std::string path = readPath(connection);
    if (path.empty())
        return;
    std::unique_lock lock(mutex);
    // A copy, since serve may replace the entry while the bytes are being sent without the lock.
    const Reply reply = replies.contains(path) ? replies[path] : Reply::with(404, "Not found");
    // Noted before anything is sent, so a client that has its reply finds its path in requests(),
    // even after a 404.
    asked.push_back(path);
    changed.notify_all();
    lock.unlock();

    sendAll(connection, reply.bytes);
    if (reply.afterStall.empty())
        return;
    lock.lock();
    changed.wait(lock, [this] { return resumed; });
    lock.unlock();
    sendAll(connection, reply.afterStall);
}

} // namespace kelvora
