/*
 * Filters links by scheme and passes accepted ones on. Open asks IsAllowed first, then gives the
 * link to the custom handler if one is set and to SDL_OpenURL otherwise. The scheme set, the
 * handler and the recorded links are shared by the whole process, so a change to them affects each
 * later Open.
 */
#include "engine/platform/UrlOpener.hpp"

#include <SDL.h>

#include <cctype>
#include <cstdio>
#include <set>

#include "engine/core/Log.hpp"
#include "engine/io/Url.hpp"

namespace engine {

namespace {
std::set<std::string, std::less<>>& Schemes() {
    static std::set<std::string, std::less<>> s{"http", "https"};
    return s;
}
std::vector<std::string>& Recorded() {
    static std::vector<std::string> r;
    return r;
}
UrlOpener::Handler& CustomHandler() {
    static UrlOpener::Handler h;
    return h;
}

// Compares exact lower-case text, which is why AllowScheme lowers its argument before asking.
bool Never(std::string_view scheme) {
    return scheme == "javascript" || scheme == "vbscript" || scheme == "file" || scheme == "data" ||
           scheme == "about" || scheme == "blob";
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The scheme of a scheme name followed by ':' (RFC 3986: a letter, then letters, digits, '+', '-', '.').
std::string SchemeOf(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return "";
    if (!std::isalpha(static_cast<unsigned char>(url[0]))) return "";
    for (std::size_t i = 1; i < colon; ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return "";
    }
    return Lower(url.substr(0, colon));
}
}  // namespace

bool UrlOpener::IsAllowed(std::string_view url) {
    // The same splitter as web requests and bundles: a link they would not read is not opened either.
    const auto parts = SplitUrl(url);
    // Never is checked here as well as in AllowScheme, so its schemes stay refused whatever the
    // set contains.
    return parts && !Never(parts->scheme) && Schemes().contains(parts->scheme);
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        Log::Warning("Refused to open link \"" + std::string(url) + "\"");
        return false;
    }
    // SDL needs a null-terminated string, which a string_view does not guarantee.
    const std::string link(url);
    if (auto& h = CustomHandler()) return h(link);
    if (SDL_OpenURL(link.c_str()) != 0) {
        Log::Warning("Cannot open link \"" + link + "\": " + SDL_GetError());
        return false;
    }
    return true;
}

void UrlOpener::AllowScheme(std::string_view scheme) {
    const std::string s = Lower(scheme);
    // The round trip through SchemeOf accepts only a bare, well-formed name. "market" comes back
    // unchanged, while "market:" comes back as "market" and "1x" as "", so both are refused.
    if (s.empty() || Never(s) || SchemeOf(s + ":") != s) {
        Log::Warning("Link scheme \"" + std::string(scheme) + "\" cannot be allowed");
        return;
    }
    Schemes().insert(s);
}

void UrlOpener::ResetSchemes() {
    Schemes() = {"http", "https"};
}

void UrlOpener::SetHandler(Handler fn) {
    CustomHandler() = std::move(fn);
}

void UrlOpener::RecordOnly() {
    // Each call starts a fresh list. Replacing the handler later stops the recording but keeps
    // what was recorded.
    Recorded().clear();
    SetHandler([](const std::string& link) {
        Recorded().push_back(link);
        // Said even when a release run has switched the log off.
        if (Log::Enabled())
            Log::Info("Opened link: " + link);
        else
            std::fprintf(stderr, "Opened link: %s\n", link.c_str());
        return true;
    });
}

const std::vector<std::string>& UrlOpener::recorded() {
    // This is the live list, not a copy: later links extend it and RecordOnly empties it.
    return Recorded();
}

}  // namespace engine
