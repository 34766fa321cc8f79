// Fuzz target: a picture name from the promotion server becoming a cache file name. Whatever the name,
// the cache name is a plain file name in the cache folder: 1 to 64 of [A-Za-z0-9_-], then ".png" or
// ".jpg" - never a folder, never "..".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "promo/AdFiles.hpp"

namespace {
bool Plain(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view name(reinterpret_cast<const char*>(data), size);
    auto file = promo::CacheFileName(name);
    if (!file) return 0;
    const std::string& f = *file;
    if (f.size() < 5 || f.size() > 68) std::abort();
    const std::string_view ext = std::string_view(f).substr(f.size() - 4);
    if (ext != ".png" && ext != ".jpg") std::abort();
    for (std::size_t i = 0; i + 4 < f.size(); ++i)
        if (!Plain(f[i])) std::abort();
    // The same name asks for the same file every time.
    if (promo::CacheFileName(name) != file) std::abort();
    (void)promo::IsAcceptablePicture(name, f);
    return 0;
}
