/*
 * Turns server picture names into flat cache file names and checks picture bytes by their headers.
 * CacheFileName settles the extension, and IsAcceptablePicture later uses it to choose the PNG or
 * JPEG check, so name and content have to agree. IsAcceptablePictureFile reads a cached file into
 * memory and puts it through the same check. The functions keep no state and report refusal by
 * their return value.
 */
#include "promo/AdFiles.hpp"

#include <algorithm>
#include <cstdint>
#include <fstream>

namespace promo {
namespace {

bool IsStemChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// The match is case-sensitive, so ".PNG" counts as no extension. The views returned point at
// literals and stay valid after name is gone.
std::string_view Extension(std::string_view name) {
    if (EndsWith(name, ".png")) return ".png";
    if (EndsWith(name, ".jpg")) return ".jpg";
    return {};
}

unsigned Byte(std::string_view b, std::size_t i) {
    // Plain char may be signed, and 0x89 would then turn negative and spoil both the comparisons
    // and the shifts.
    return static_cast<unsigned char>(b[i]);
}

// Does no bounds check; the caller must make sure that i + 3 lies inside b.
std::uint32_t Be32(std::string_view b, std::size_t i) {
    return (Byte(b, i) << 24) | (Byte(b, i + 1) << 16) | (Byte(b, i + 2) << 8) | Byte(b, i + 3);
}

unsigned Be16(std::string_view b, std::size_t i) {
    return (Byte(b, i) << 8) | Byte(b, i + 1);
}

bool SideOk(std::uint32_t w, std::uint32_t h) {
    return w >= 1 && h >= 1 && w <= static_cast<std::uint32_t>(kMaxPictureSide) &&
           h <= static_cast<std::uint32_t>(kMaxPictureSide);
}

// PNG: the signature, then the IHDR chunk with width and height.
bool PngOk(std::string_view b) {
    static constexpr unsigned char kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 8 signature bytes plus a whole IHDR chunk: 4 length, 4 type, 13 data and 4 checksum, 33 in
    // all. This covers every read below.
    if (b.size() < 33) return false;
    for (std::size_t i = 0; i < 8; ++i)
        if (Byte(b, i) != kSig[i]) return false;
    if (b.substr(12, 4) != "IHDR") return false;
    return SideOk(Be32(b, 16), Be32(b, 20));
}

// JPEG: walk the marker segments up to the first frame header and read its size.
bool JpegOk(std::string_view b) {
    if (b.size() < 4 || Byte(b, 0) != 0xFF || Byte(b, 1) != 0xD8) return false;
    std::size_t i = 2;
    while (i + 4 <= b.size()) {
        if (Byte(b, i) != 0xFF) return false;
        unsigned marker = Byte(b, i + 1);
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            i += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return false;  // end or scan before any frame header
        // The length counts its own two bytes but not the marker, so the next segment starts at i
        // + 2 + len. A value under 2 is impossible.
        unsigned len = Be16(b, i + 2);
        if (len < 2 || i + 2 + len > b.size()) return false;
        // C4, C8 and CC lie in the frame header range but are not frame headers, so they are
        // stepped over like other segments.
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // With len at least 7 the last byte read, i + 8, is within the segment. Height comes
            // before width: i + 5 and i + 7.
            if (len < 7) return false;
            return SideOk(Be16(b, i + 7), Be16(b, i + 5));
        }
        i += 2 + len;
    }
    return false;
}

}  // namespace

// Callers append the extension to a configured name, so an empty name arrives as ".png" and is
// caught by the dot.
bool IsNoPicture(std::string_view serverName) {
    return serverName.empty() || serverName.front() == '.';
}

// For "btn?t=3.png" the base is "btn" and the query "t=3.png"; the base has no extension, so the
// query supplies it and the result is "btn.png".
std::optional<std::string> CacheFileName(std::string_view serverName) {
    std::string_view base = serverName, query;
    if (auto q = serverName.find('?'); q != std::string_view::npos) {
        base = serverName.substr(0, q);
        query = serverName.substr(q + 1);
    }
    // "btn?t=3.png": the extension stands after the query.
    std::string_view ext = Extension(base);
    std::string_view stem = ext.empty() ? base : base.substr(0, base.size() - ext.size());
    if (ext.empty()) {
        ext = Extension(query);
        if (ext.empty()) return std::nullopt;
    }
    // Dots and slashes are not stem characters, so "a/b.png" and "..png" (stem ".") are both
    // refused.
    if (stem.empty() || stem.size() > 64 || !std::all_of(stem.begin(), stem.end(), IsStemChar))
        return std::nullopt;
    if (query.size() > 64 || !std::all_of(query.begin(), query.end(), [](char c) {
            return IsStemChar(c) || c == '.' || c == '=' || c == '&';
        }))
        return std::nullopt;
    return std::string(stem) + std::string(ext);
}

bool IsAcceptablePicture(std::string_view bytes, std::string_view cacheName) {
    // Exactly 1048576 bytes is already too large.
    if (bytes.size() >= kMaxPictureBytes) return false;
    std::string_view ext = Extension(cacheName);
    if (ext == ".png") return PngOk(bytes);
    if (ext == ".jpg") return JpegOk(bytes);
    return false;
}

bool IsAcceptablePictureFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    auto size = std::filesystem::file_size(file, ec);
    // The size is tested before the buffer is allocated, so a huge file costs no memory.
    if (ec || size >= kMaxPictureBytes) return false;
    std::ifstream in(file, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) return false;
    return IsAcceptablePicture(bytes, file.filename().string());
}

}  // namespace promo
