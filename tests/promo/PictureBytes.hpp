#pragma once
#include <cstdint>
#include <string>

// Headers of pictures as the promotion server would send them (the rest of the file is padding; only
// the header is read before a picture is kept).
inline std::string PngBytes(std::uint32_t w, std::uint32_t h, std::size_t size = 64) {
    std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (std::uint32_t v : {w, h})
        for (int s = 24; s >= 0; s -= 8)
            b.push_back(static_cast<char>((v >> s) & 0xff));
    b += std::string("\x08\x06\0\0\0", 5);
    if (b.size() < size) b.resize(size, '\0');
    return b;
}

inline std::string JpegBytes(unsigned w, unsigned h, std::size_t size = 64) {
    std::string b("\xFF\xD8", 2);
    b += std::string("\xFF\xE0\0\x10JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 18);  // APP0
    b += std::string("\xFF\xC0\0\x11\x08", 5);                               // frame header
    for (unsigned v : {h, w}) {
        b.push_back(static_cast<char>((v >> 8) & 0xff));
        b.push_back(static_cast<char>(v & 0xff));
    }
    b += std::string("\x03\x01\x22\0\x02\x11\x01\x03\x11\x01", 10);
    if (b.size() < size) b.resize(size, '\0');
    return b;
}
