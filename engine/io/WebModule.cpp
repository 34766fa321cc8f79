/*
 * Drives queued requests through one curl multi handle. A poll in OnUpdate cancels requests whose
 * owner is gone, starts the new ones, lets curl move bytes, and then hands finished transfers to
 * Finish. Start answers bad addresses and local files on the spot; these and the network path all
 * end in Complete, which marks the request done and runs its callback. The Transfer links curl to
 * a request: WriteBody fills it, and curl hands its address back when the transfer ends.
 */
#include "engine/io/WebModule.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cctype>
#include <cstdio>
#include <mutex>
#include <system_error>

#include "engine/core/Log.hpp"
#include "engine/io/Files.hpp"
#include "engine/io/Url.hpp"
#include "engine/io/detail/WebTransfer.hpp"

namespace engine {

namespace {
WebModule* g_current = nullptr;
std::once_flag g_curlInit;

CURLM* Multi(void* p) {
    return static_cast<CURLM*>(p);
}

// Seconds to whole milliseconds for curl: 0.5 becomes 500. Zero or a negative time becomes 0,
// which curl takes as no limit on the total time and as its built-in default for connecting.
long Millis(float sec) {
    return sec > 0 ? static_cast<long>(sec * 1000.f) : 0;
}

std::string CapText(std::size_t cap) {
    return "Body larger than " + std::to_string(cap) + " bytes";
}

// Stays in the target's folder so that the later rename doesn't cross file systems. The counter
// keeps two downloads to one target apart: "map.bin" gives "map.bin.part0", the next one
// "map.bin.part1".
std::filesystem::path TempPathFor(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    auto name = target.filename().string() + ".part" + std::to_string(counter++);
    return target.parent_path() / name;
}

// Curl's write callback: returning a count other than the one given makes curl abort the transfer.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<WebRequest::Transfer*>(user);
    const size_t n = size * count;
    // A chunk that would pass the cap is refused whole: with a cap of 100 and 90 received, 10 more
    // bytes fit and 11 don't. The flag lets Finish report the cap rather than curl's general write
    // error.
    if (*t.received + n > t.cap) {
        t.capExceeded = true;
        return 0;
    }
    if (t.out) {
        if (std::fwrite(data, 1, n, t.out) != n) {
            t.writeFailed = true;
            return 0;
        }
    } else {
        t.body->append(data, n);
    }
    *t.received += n;
    return n;
}
}  // namespace

WebModule::WebModule() {
    assert(!g_current && "one web module at a time");
    std::call_once(g_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    g_current = this;
}

WebModule::~WebModule() {
    // Cancelling takes each handle out of the multi stack, which has to happen before
    // curl_multi_cleanup. Callers may still hold the requests afterwards.
    for (auto& r : requests_)
        r->Cancel();
    requests_.clear();
    curl_multi_cleanup(Multi(multi_));
    if (g_current == this) g_current = nullptr;
}

WebModule* WebModule::Current() {
    return g_current;
}

void WebModule::Enqueue(std::shared_ptr<WebRequest> r) {
    requests_.push_back(std::move(r));
}

void WebModule::OnUpdate() {
    // Copy: finishing a request runs its callback, which may make new requests.
    auto live = requests_;
    for (auto& r : live) {
        // Tested for each entry because a callback run from Start can have cancelled a later
        // request in this list.
        if (r->done_) continue;
        if (r->owner_ && !r->owner_->alive) {
            r->Cancel();
            continue;
        }
        if (!r->started_) Start(*r);
    }
    int running = 0;
    // Doesn't wait for the network; WriteBody runs inside this call.
    curl_multi_perform(Multi(multi_), &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(Multi(multi_), &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        WebRequest::Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        if (!t || !t->request) continue;
        // An earlier callback of this poll may have destroyed the owner.
        if (t->request->owner_ && !t->request->owner_->alive)
            t->request->Cancel();
        else
            Finish(*t->request, msg->data.result);
    }
    // Requests added by callbacks during this poll aren't done and stay queued for the next one.
    std::erase_if(requests_, [](const auto& r) { return r->done_; });
}

void WebModule::Start(WebRequest& r) {
    r.started_ = true;
    std::string why;
    const auto parts = SplitUrl(r.url_, &why);
    if (!parts) {
        r.error_ = "Bad address (" + why + ")";
        Complete(r);
        return;
    }
    if (parts->scheme == "file") {
        ReadLocal(r, parts->path);
        return;
    }
    if (parts->scheme != "http" && parts->scheme != "https") {
        r.error_ = "Unsupported scheme \"" + parts->scheme + "\"";
        Complete(r);
        return;
    }
    // Curl keeps this heap address as its private data; moving the unique_ptr into the request
    // later doesn't change it.
    auto t = std::make_unique<WebRequest::Transfer>();
    t->request = &r;
    t->received = &r.received_;
    t->cap = r.maxBody_;
    if (r.kind_ != WebRequest::Kind::Download) t->body = &r.body_;
    if (r.kind_ == WebRequest::Kind::Download) {
        std::error_code ec;
        // The error code isn't tested: if the folder is still missing, the fopen below fails and
        // reports it.
        if (!r.filePath_.parent_path().empty())
            std::filesystem::create_directories(r.filePath_.parent_path(), ec);
        t->tempPath = TempPathFor(r.filePath_);
        t->out = std::fopen(t->tempPath.c_str(), "wb");
        if (!t->out) {
            t->tempPath.clear();
            r.error_ = "Cannot write " + r.filePath_.string();
            Complete(r);
            return;
        }
    }
    CURL* e = curl_easy_init();
    t->easy = e;
    curl_easy_setopt(e, CURLOPT_URL, r.url_.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // A secure request stays secure: a redirect from https to plain http is refused.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, parts->scheme == "https" ? "https" : "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 8L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Millis(r.connect_sec_));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Millis(r.total_sec_));
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, r.lowSpeed_bytesPerSec_);
    // Curl takes whole seconds here, so the time is rounded: 1.5 becomes 2, and less than 0.5
    // becomes 0, which turns the check off.
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, static_cast<long>(r.lowSpeed_sec_ + 0.5f));
    // Refuses a body early when the server announces a length over the cap; WriteBody catches
    // bodies that come without one.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBody_));
    if (r.kind_ == WebRequest::Kind::PostForm) {
        // The size has to be set before COPYPOSTFIELDS, which copies that many bytes; without it
        // curl would measure the text up to the first NUL.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.postBody_.size()));
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, r.postBody_.c_str());
    }
    if (curl_multi_add_handle(Multi(multi_), e) != CURLM_OK) {
        r.error_ = "Cannot start request";
        Complete(r);
        return;
    }
    // Set once the handle is in the stack, since ~Transfer takes it out of there when this is
    // non-null.
    t->multi = Multi(multi_);
    r.transfer_ = std::move(t);
}

void WebModule::ReadLocal(WebRequest& r, const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || !std::filesystem::is_regular_file(path, ec)) {
        r.status_ = 404;
        r.error_ = "Cannot read " + path;
    } else if (size > r.maxBody_) {
        r.status_ = 200;
        r.error_ = CapText(r.maxBody_);
    } else if (auto bytes = Files::ReadAll(path, r.maxBody_)) {
        r.status_ = 200;
        // Read before the body is moved out of `bytes` below.
        r.received_ = bytes->size();
        if (r.kind_ == WebRequest::Kind::Download) {
            if (!Files::WriteAtomic(r.filePath_, *bytes)) r.error_ = "Cannot write " + r.filePath_.string();
        } else {
            r.body_ = std::move(*bytes);
        }
    } else {
        r.status_ = 404;
        r.error_ = "Cannot read " + path;
    }
    Complete(r);
}

void WebModule::Finish(WebRequest& r, int curlResult) {
    auto& t = *r.transfer_;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status_);
    const auto res = static_cast<CURLcode>(curlResult);
    // Flushed and closed before the rename, so the target doesn't appear with bytes still
    // unwritten.
    const bool wrote = t.CloseOutput();
    // The most specific cause comes first: passing the cap also makes curl report a write error,
    // whose text would hide the reason.
    if (t.capExceeded || res == CURLE_FILESIZE_EXCEEDED) {
        r.error_ = CapText(r.maxBody_);
    } else if (res != CURLE_OK) {
        r.error_ = t.errorText[0] ? t.errorText : curl_easy_strerror(res);
    } else if (r.status_ < 200 || r.status_ > 299) {
        r.error_ = "HTTP " + std::to_string(r.status_);
    } else if (!wrote) {
        r.error_ = "Cannot write " + r.filePath_.string();
    }
    if (r.kind_ == WebRequest::Kind::Download && r.error_.empty()) {
        std::error_code ec;
        // Replaces an existing target. If it fails, tempPath stays set and ~Transfer removes the
        // temporary file.
        std::filesystem::rename(t.tempPath, r.filePath_, ec);
        if (ec)
            r.error_ = "Cannot write " + r.filePath_.string() + ": " + ec.message();
        else
            t.tempPath.clear();
    }
    // `t` refers to the transfer and is dead after this; error_ already holds its own copy of the
    // text.
    r.transfer_.reset();
    Complete(r);
}

void WebModule::Complete(WebRequest& r) {
    // Set first so that the callback sees a finished request and a Cancel made from it does
    // nothing.
    r.done_ = true;
    if (!r.error_.empty() && !r.quiet_) Log::Warning("Web request " + r.url_ + " failed: " + r.error_);
    // Moved out so that the callback runs once and whatever it captured, perhaps this very
    // request, is released on return.
    auto fn = std::move(r.onDone_);
    r.onDone_ = nullptr;
    if (fn) fn(r);
}

}  // namespace engine
