/*
 * Builds requests, holds their settings and releases their curl resources. The factories go
 * through Make, which queues the request at once; setters and factories fill in the remaining
 * fields before the module's next poll reads them. A Transfer exists while curl works on the
 * request, and destroying it is the whole teardown, both on finishing and on Cancel.
 */
#include "engine/io/WebRequest.hpp"

#include <curl/curl.h>

#include <system_error>

#include "engine/io/WebModule.hpp"
#include "engine/io/detail/WebTransfer.hpp"

namespace engine {

bool WebRequest::Transfer::CloseOutput() {
    // Bodies kept in memory have no file, so there is nothing to flush.
    if (!out) return !writeFailed;
    const bool ok = std::fflush(out) == 0 && std::fclose(out) == 0;
    out = nullptr;
    return ok && !writeFailed;
}

WebRequest::Transfer::~Transfer() {
    // The handle leaves the multi stack before its cleanup, as curl requires, and the file is
    // closed before it is removed.
    if (easy) {
        if (multi) curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
    }
    if (out) std::fclose(out);
    if (!tempPath.empty()) {
        std::error_code ec;
        std::filesystem::remove(tempPath, ec);
    }
}

WebRequest::WebRequest(Kind kind, std::string url) : kind_(kind), url_(std::move(url)) {}
// Defined here because the header only declares Transfer, and destroying the unique_ptr needs the
// full type.
WebRequest::~WebRequest() = default;

std::shared_ptr<WebRequest> WebRequest::Make(Kind kind, std::string url) {
    std::shared_ptr<WebRequest> r(new WebRequest(kind, std::move(url)));
    if (auto* m = WebModule::Current()) {
        m->Enqueue(r);
    } else {
        r->done_ = true;
        r->error_ = "No web module running";
    }
    return r;
}

std::string WebRequest::EncodeFields(const Fields& fields) {
    std::string out;
    for (auto& [k, v] : fields) {
        // A field adds at least its '=', so every field after the first gets a separator, even
        // when the first is empty.
        if (!out.empty()) out += '&';
        char* ek = curl_easy_escape(nullptr, k.data(), static_cast<int>(k.size()));
        char* ev = curl_easy_escape(nullptr, v.data(), static_cast<int>(v.size()));
        if (ek) out += ek;
        out += '=';
        if (ev) out += ev;
        curl_free(ek);
        curl_free(ev);
    }
    return out;
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, const Fields& query) {
    if (!query.empty()) {
        // An address that already has a query is extended: "list?x=1" with y=2 becomes
        // "list?x=1&y=2".
        url += url.find('?') == std::string::npos ? '?' : '&';
        url += EncodeFields(query);
    }
    return Make(Kind::Get, std::move(url));
}

std::shared_ptr<WebRequest> WebRequest::PostForm(std::string url, const Fields& fields) {
    auto r = Make(Kind::PostForm, std::move(url));
    r->postBody_ = EncodeFields(fields);
    return r;
}

std::shared_ptr<WebRequest> WebRequest::Download(std::string url, std::filesystem::path filePath) {
    auto r = Make(Kind::Download, std::move(url));
    r->filePath_ = std::move(filePath);
    return r;
}

WebRequest& WebRequest::SetOwner(const Object& owner) {
    // Holds the owner's Life rather than the owner, so `alive` can still be read once the owner is
    // destroyed.
    owner_ = owner.life();
    return *this;
}

WebRequest& WebRequest::SetTimeouts(float connect_sec, float total_sec) {
    connect_sec_ = connect_sec;
    total_sec_ = total_sec;
    return *this;
}

WebRequest& WebRequest::SetLowSpeedLimit(long bytesPerSec, float time_sec) {
    lowSpeed_bytesPerSec_ = bytesPerSec;
    lowSpeed_sec_ = time_sec;
    return *this;
}

WebRequest& WebRequest::SetMaxBodyBytes(std::size_t bytes) {
    maxBody_ = bytes;
    return *this;
}

WebRequest& WebRequest::SetQuiet(bool quiet) {
    quiet_ = quiet;
    return *this;
}

WebRequest& WebRequest::OnDone(std::function<void(const WebRequest&)> fn) {
    onDone_ = std::move(fn);
    return *this;
}

void WebRequest::Cancel() {
    // A finished request keeps its result, and a second Cancel changes nothing.
    if (done_) return;
    // Goes first because the transfer points into body_ and received_.
    transfer_.reset();
    done_ = cancelled_ = true;
    status_ = 0;
    error_ = "Cancelled";
    body_.clear();
    received_ = 0;
    onDone_ = nullptr;
}

Until WebRequest::Wait() {
    // The captured pointer keeps the request alive while the routine waits, even if the caller
    // drops its own. A cancelled request ends the wait too.
    return Until{[self = shared_from_this()] { return self->isDone(); }};
}

}  // namespace engine
