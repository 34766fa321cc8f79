/*
 * Runs httplib's blocking listen loop on a background thread, while a hook placed before routing
 * logs each request's target. Server threads write that log and the test thread reads it, so it is
 * guarded by mutex_.
 */
#include "support/HttpServer.hpp"

namespace engine {

using namespace std::chrono_literals;

HttpServer::HttpServer() {
    svr_.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
        std::lock_guard lock(mutex_);
        requests_.push_back(req.target);
        // Unhandled lets the normal routes still answer the request.
        return httplib::Server::HandlerResponse::Unhandled;
    });
}

HttpServer::~HttpServer() {
    // Set before the join, which would otherwise wait for handlers still sleeping in WaitForStop.
    stopping_ = true;
    if (thread_.joinable()) {
        svr_.stop();
        thread_.join();
    }
}

void HttpServer::Start() {
    // Binding here, not on the thread, gives Url its port.
    port_ = svr_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { svr_.listen_after_bind(); });
    while (!svr_.is_running())
        std::this_thread::sleep_for(1ms);
}

std::string HttpServer::Url(const std::string& route) const {
    return "http://127.0.0.1:" + std::to_string(port_) + route;
}

std::vector<std::string> HttpServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void HttpServer::ClearRequests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

void HttpServer::WaitForStop(std::chrono::milliseconds most) {
    auto end = std::chrono::steady_clock::now() + most;
    while (!stopping_ && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(5ms);
}

}  // namespace engine
