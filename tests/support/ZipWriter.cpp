/*
 * Builds zip archives and silent WAV files as byte strings in memory. Add queues entries, Build
 * lays them out with the little-endian Put helpers, and Write saves the result. Build keeps two
 * buffers: the local headers with their data, and the central directory, which is appended after
 * all entries and points back at them.
 */
#include "support/ZipWriter.hpp"

#include <cstdint>
#include <fstream>

namespace engine {

namespace {

std::uint32_t Crc32(const std::string& data) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : data) {
        crc ^= c;
        // Handles one bit per round, lowest first. The mask 0 - (crc & 1) is all ones when the low
        // bit is set and zero otherwise, so the polynomial is applied without a branch. Empty
        // input yields 0.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void Put16(std::string& out, std::uint32_t v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>((v >> 8) & 0xff);
}
// Low half first: 0x04034b50 becomes the bytes 50 4b 03 04, which start with "PK".
void Put32(std::string& out, std::uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

}  // namespace

ZipWriter& ZipWriter::Add(std::string name, std::string bytes) {
    entries_.emplace_back(std::move(name), std::move(bytes));
    return *this;
}

std::string ZipWriter::Build() const {
    std::string out, central;
    for (const auto& [name, bytes] : entries_) {
        // Taken before the header is written, as the central entry must hold the position where
        // the local header starts.
        const std::uint32_t offset = static_cast<std::uint32_t>(out.size());
        const std::uint32_t crc = Crc32(bytes);
        const auto size = static_cast<std::uint32_t>(bytes.size());
        Put32(out, 0x04034b50);  // local header
        Put16(out, 10);          // version needed
        Put16(out, 0);           // flags
        Put16(out, 0);           // stored
        Put16(out, 0);           // time
        // Packed as year since 1980, month and day: (0 << 9) | (1 << 5) | 1 = 0x21.
        Put16(out, 0x21);        // date (1980-01-01)
        Put32(out, crc);
        // Compressed size, then uncompressed size; they are equal because the data is stored.
        Put32(out, size);
        Put32(out, size);
        Put16(out, static_cast<std::uint32_t>(name.size()));
        Put16(out, 0);
        out += name;
        out += bytes;

        Put32(central, 0x02014b50);  // central directory entry
        Put16(central, 20);
        Put16(central, 10);
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, 0x21);
        Put32(central, crc);
        Put32(central, size);
        Put32(central, size);
        Put16(central, static_cast<std::uint32_t>(name.size()));
        Put16(central, 0);  // extra
        Put16(central, 0);  // comment
        Put16(central, 0);  // disk
        Put16(central, 0);  // internal attributes
        Put32(central, 0);  // external attributes
        Put32(central, offset);
        central += name;
    }
    // Measured before the directory is appended, so it marks where the directory begins.
    const auto centralOffset = static_cast<std::uint32_t>(out.size());
    out += central;
    Put32(out, 0x06054b50);  // end of central directory
    Put16(out, 0);
    Put16(out, 0);
    // Entries on this disk, then in total; the 16-bit fields hold at most 65535.
    Put16(out, static_cast<std::uint32_t>(entries_.size()));
    Put16(out, static_cast<std::uint32_t>(entries_.size()));
    Put32(out, static_cast<std::uint32_t>(central.size()));
    Put32(out, centralOffset);
    Put16(out, 0);
    return out;
}

bool ZipWriter::Write(const std::filesystem::path& file) const {
    std::error_code ec;
    // A failure here is not reported directly; it shows when the file cannot be opened, and the
    // result is false.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream f(file, std::ios::binary);
    const std::string bytes = Build();
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f);
}

std::string MakeWav(float seconds, int sampleRate) {
    // Fractions of a frame are dropped. Half a second at 22050 Hz gives 11025 frames, or 22050
    // bytes at two bytes each.
    const auto frames = static_cast<std::uint32_t>(seconds * static_cast<float>(sampleRate));
    const std::uint32_t dataSize = frames * 2;
    std::string out = "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36.
    Put32(out, 36 + dataSize);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    Put32(out, static_cast<std::uint32_t>(sampleRate) * 2);
    Put16(out, 2);
    Put16(out, 16);
    out += "data";
    Put32(out, dataSize);
    out.append(dataSize, '\0');
    return out;
}

}  // namespace engine
