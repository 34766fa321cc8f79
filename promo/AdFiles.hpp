#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Names and bytes of promotion pictures. Picture names come from the promotion server, so they pass
// through here before they become a request path or a file in the cache, and downloaded bytes are
// checked before they are kept.
namespace promo {

inline constexpr std::size_t kMaxPictureBytes = 1024 * 1024;  // a picture must be smaller
inline constexpr int kMaxPictureSide = 2048;                  // pixels, checked in the header

// The cache file name of a server picture name, or nothing when the name is not one we keep.
// A query part ("?t=3") is cut off: "btn.png?t=3" and "btn?t=3.png" are both kept as "btn.png".
// Accepted: 1 to 64 of [A-Za-z0-9_-], then ".png" or ".jpg"; a query of at most 64 of
// [A-Za-z0-9_.=&-]. Anything else (a folder, "..", another type) is refused.
std::optional<std::string> CacheFileName(std::string_view serverName);

// True when a name has nothing before its first "." (an app without that picture).
bool IsNoPicture(std::string_view serverName);

// Bytes worth keeping as the picture `cacheName`: under the size cap, a PNG or JPEG matching the
// name's extension, and a header no larger than kMaxPictureSide either way. Nothing is decoded.
bool IsAcceptablePicture(std::string_view bytes, std::string_view cacheName);

// The same check on a file in the cache (a missing or unreadable file fails).
bool IsAcceptablePictureFile(const std::filesystem::path& file);

}  // namespace promo
