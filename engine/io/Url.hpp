#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// An absolute address split into its parts; the path has its percent escapes decoded.
struct UrlParts {
    std::string scheme;  // lower case
    std::string host;    // empty for a local file
    std::string path;    // decoded; "/" when the address has none
    std::string query;   // still encoded, without the '?'
};

// The one address splitter of the engine (web requests, bundles and the link opener agree through
// it), on libcurl's URL parser. An address is "scheme://authority/path...": no spaces or control
// characters, a non-empty authority for every scheme but "file", and for "file" an empty host or
// "localhost" (a path alone, or "file:relative", is not an address). Nothing (and why, in `why`)
// when the text is not such an address, or when a percent escape decodes to a NUL byte.
std::optional<UrlParts> SplitUrl(std::string_view url, std::string* why = nullptr);

// The "file://" address of a local path, with the characters that need it percent-encoded.
std::string FileUrl(const std::filesystem::path& path);

}  // namespace engine
