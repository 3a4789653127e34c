// A tiny HTTP server on 127.0.0.1 for tests of downloads: it answers canned responses
// by path, so no test ever reaches the network. Each connection gets one answer.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace px::test {

struct HttpReply {
    HttpReply(int status = 200, std::string body = {}, std::string extraHeaders = {}, int stallMs = 0)
        : status(status), body(std::move(body)), extraHeaders(std::move(extraHeaders)), stallMs(stallMs) {}
    int status = 200;
    std::string body;
    std::string extraHeaders;  // "Name: value\r\n" lines, e.g. a Location for redirects
    int stallMs = 0;           // wait this long after the headers before the body
};

class LoopbackHttpServer {
public:
    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    void add(const std::string& path, HttpReply reply);
    // "http://127.0.0.1:<port>" followed by path.
    std::string url(const std::string& path) const;
    // The request line and headers of the last request, for checks of what was sent.
    std::string lastRequest() const;

private:
    void serve();
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::map<std::string, HttpReply> replies_;
    std::string lastRequest_;
    std::thread thread_;
};

}  // namespace px::test
