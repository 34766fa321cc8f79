#pragma once
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// A real HTTP server on 127.0.0.1 (port chosen by the system) for tests that talk to a server. Add the
// routes with server(), then Start(); every request's target (path and query) is recorded.
class HttpServer {
public:
    HttpServer();
    ~HttpServer();
    httplib::Server& server() { return svr_; }
    void Start();
    std::string Url(const std::string& route = "") const;
    std::vector<std::string> Requests() const;  // targets in arrival order
    void ClearRequests();
    // For handlers that stall: sleeps until the server stops or `most` passes.
    void WaitForStop(std::chrono::milliseconds most);

private:
    httplib::Server svr_;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
};

}  // namespace engine
