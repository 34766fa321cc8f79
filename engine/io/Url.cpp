/*
 * Splits an address into scheme, host, path and query with curl's URL parser, and builds file
 * addresses from paths. Checks on the raw text run before and after curl parses it, because curl
 * is more lenient than the rules here. Errors travel as an empty result plus an optional text in
 * `why`.
 */
#include "engine/io/Url.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace engine {

namespace {
struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
struct TextDeleter {
    void operator()(char* p) const { curl_free(p); }
};

std::nullopt_t Fail(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return std::nullopt;
}

// One part of a parsed address; false only when curl refuses it (a missing part reads as empty).
bool Part(CURLU* u, CURLUPart which, unsigned flags, std::string& out, std::string* why) {
    char* raw = nullptr;
    const CURLUcode rc = curl_url_get(u, which, &raw, flags);
    // Takes ownership before the result code is looked at, so each way out frees the text with
    // curl_free.
    std::unique_ptr<char, TextDeleter> owned(raw);
    if (rc == CURLUE_OK) {
        out = raw ? raw : "";
        return true;
    }
    if (rc == CURLUE_NO_HOST || rc == CURLUE_NO_QUERY) {
        out.clear();
        return true;
    }
    Fail(why, curl_url_strerror(rc));
    return false;
}
}  // namespace

std::optional<UrlParts> SplitUrl(std::string_view url, std::string* why) {
    if (url.empty()) return Fail(why, "empty address");
    // The cast keeps bytes of 0x80 and up, as in UTF-8, from counting as negative where char is
    // signed, which would refuse them here.
    if (std::any_of(url.begin(), url.end(),
                    [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; }))
        return Fail(why, "a space or control character in the address");
    const auto sep = url.find("://");
    if (sep == std::string_view::npos || sep == 0) return Fail(why, "no scheme");

    std::unique_ptr<CURLU, UrlDeleter> u(curl_url());
    if (!u) return Fail(why, "out of memory");
    // curl needs a terminating zero, which a string_view does not promise.
    const std::string text(url);
    if (CURLUcode rc = curl_url_set(u.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME);
        rc != CURLUE_OK)
        return Fail(why, curl_url_strerror(rc));

    UrlParts p;
    if (!Part(u.get(), CURLUPART_SCHEME, 0, p.scheme, why)) return std::nullopt;
    // curl reads the scheme from the same place; a mismatch means it guessed or skipped something.
    std::string written(url.substr(0, sep));
    std::transform(written.begin(), written.end(), written.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (written != p.scheme) return Fail(why, "no scheme");
    const std::string_view rest = url.substr(sep + 3);
    if (p.scheme == "file") {
        if (rest.empty() || (rest.front() != '/' && rest.rfind("localhost/", 0) != 0))
            return Fail(why, "a file address names no absolute path on this machine");
    } else if (rest.empty() || rest.front() == '/') {
        return Fail(why, "no host part in the address");
    }
    if (!Part(u.get(), CURLUPART_HOST, 0, p.host, why)) return std::nullopt;
    if (!Part(u.get(), CURLUPART_QUERY, 0, p.query, why)) return std::nullopt;
    // Only the path is decoded, "%20" to a space; the query stays encoded, so an escaped "&" is
    // not taken for a separator.
    if (!Part(u.get(), CURLUPART_PATH, CURLU_URLDECODE, p.path, why)) return std::nullopt;
    if (p.path.empty()) p.path = "/";
    return p;
}

std::string FileUrl(const std::filesystem::path& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "file://";
    for (unsigned char c : std::filesystem::absolute(path).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace engine
