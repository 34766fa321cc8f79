#pragma once
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Writes a zip archive with stored (uncompressed) entries: enough to make real bundle files in tests.
class ZipWriter {
public:
    ZipWriter& Add(std::string name, std::string bytes);
    // The archive's bytes.
    std::string Build() const;
    // Writes the archive to a file (making its folder); false on failure.
    bool Write(const std::filesystem::path& file) const;

private:
    std::vector<std::pair<std::string, std::string>> entries_;
};

// A small valid WAV file: 16-bit mono silence of the given length.
std::string MakeWav(float seconds, int sampleRate = 22050);

}  // namespace engine
