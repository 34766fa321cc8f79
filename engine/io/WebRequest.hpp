#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

namespace engine {

// One web request, run by the WebModule: made here, started at the next frame's poll, finished on the
// main thread. Settings take effect only before the start, so set them right after making the request.
//
// Success means a 2xx answer with the whole body; otherwise error() says why: curl's text (timeout,
// truncated body, refused redirect), "HTTP <code>" for any other status, the size cap, or a bad address.
// Only http and https go through curl; a redirect may not leave https for plain http. An explicit
// "file://" address (see FileUrl) is read from disk with the same interface (status 200 when read, 404
// when missing), and the size cap holds for it as well; text with no scheme is an error, never a path.
//
//     auto r = WebRequest::Get(url, {{"id", "7"}});
//     r->SetOwner(*this);
//     co_await r->Wait();
//     if (r->succeeded()) Use(r->body());
class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;
    enum class Kind { Get, PostForm, Download };

    static constexpr float kConnectTimeout_sec = 10;
    static constexpr float kTotalTimeout_sec = 60;
    static constexpr long kLowSpeedLimit_bytesPerSec = 32;  // slower than this for kLowSpeedTime_sec aborts
    static constexpr float kLowSpeedTime_sec = 20;
    static constexpr std::size_t kDefaultMaxBodyBytes = 16u << 20;

    // A GET of `url` with the query appended, url-encoded ("?a=1&b=x%20y").
    static std::shared_ptr<WebRequest> Get(std::string url, const Fields& query = {});
    // A POST of the fields as application/x-www-form-urlencoded.
    static std::shared_ptr<WebRequest> PostForm(std::string url, const Fields& fields);
    // A GET whose body goes to `filePath`: written to a temporary file beside it and renamed into place
    // only on success, so a failed or interrupted download never leaves a (partial) file there.
    static std::shared_ptr<WebRequest> Download(std::string url, std::filesystem::path filePath);
    // "k=v&k2=v2" with keys and values percent-encoded.
    static std::string EncodeFields(const Fields& fields);

    // The request is cancelled as soon as the owner is destroyed: it delivers nothing, no callback runs.
    WebRequest& SetOwner(const Object& owner);
    WebRequest& SetTimeouts(float connect_sec, float total_sec);
    WebRequest& SetLowSpeedLimit(long bytesPerSec, float time_sec);
    // A body (or download) larger than this fails with "Body larger than <n> bytes".
    WebRequest& SetMaxBodyBytes(std::size_t bytes);
    // A failure is logged as a warning unless the caller reports failures itself.
    WebRequest& SetQuiet(bool quiet = true);
    // Called once on the main thread when the request finishes (not when cancelled).
    WebRequest& OnDone(std::function<void(const WebRequest&)> fn);
    // Stops the transfer; the request reads as done and cancelled, with nothing delivered.
    void Cancel();

    Kind kind() const { return kind_; }
    const std::string& url() const { return url_; }
    const std::filesystem::path& filePath() const { return filePath_; }
    bool isDone() const { return done_; }
    bool cancelled() const { return cancelled_; }
    bool succeeded() const { return done_ && !cancelled_ && error_.empty(); }
    long status() const { return status_; }              // 0 until an answer arrived
    const std::string& error() const { return error_; }  // empty on success
    const std::string& body() const { return body_; }    // empty for downloads
    std::size_t bytesReceived() const { return received_; }

    // Awaitable from a routine: resumes in the first frame after the request finished.
    Until Wait();

    ~WebRequest();
    struct Transfer;

private:
    WebRequest(Kind kind, std::string url);
    static std::shared_ptr<WebRequest> Make(Kind kind, std::string url);
    friend class WebModule;

    Kind kind_;
    std::string url_;
    std::string postBody_;
    std::filesystem::path filePath_;
    std::shared_ptr<Life> owner_;
    float connect_sec_ = kConnectTimeout_sec, total_sec_ = kTotalTimeout_sec;
    long lowSpeed_bytesPerSec_ = kLowSpeedLimit_bytesPerSec;
    float lowSpeed_sec_ = kLowSpeedTime_sec;
    std::size_t maxBody_ = kDefaultMaxBodyBytes;
    bool quiet_ = false;
    std::function<void(const WebRequest&)> onDone_;

    bool started_ = false, done_ = false, cancelled_ = false;
    long status_ = 0;
    std::string error_, body_;
    std::size_t received_ = 0;
    std::unique_ptr<Transfer> transfer_;
};

}  // namespace engine
