#pragma once
#include <memory>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/io/WebRequest.hpp"

namespace engine {

// Runs every WebRequest over one libcurl multi stack, polled once per frame on the main thread (after
// the per-frame callbacks, before routines resume, so a routine waiting on a request sees it that frame).
// Requests made during a frame start at the next poll. One per engine (Boot installs it); requests still
// running when it goes are cancelled.
class WebModule : public Module {
public:
    WebModule();
    ~WebModule() override;

    static WebModule* Current();
    void OnUpdate() override;
    // Requests started or waiting to start.
    std::size_t activeCount() const { return requests_.size(); }

private:
    friend class WebRequest;
    void Enqueue(std::shared_ptr<WebRequest> r);
    void Start(WebRequest& r);
    void ReadLocal(WebRequest& r, const std::string& path);
    void Finish(WebRequest& r, int curlResult);
    void Complete(WebRequest& r);

    void* multi_ = nullptr;  // CURLM*
    std::vector<std::shared_ptr<WebRequest>> requests_;
};

}  // namespace engine
