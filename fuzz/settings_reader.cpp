// Fuzz target: the settings reader. Any text either loads as a store or is refused; a loaded store reads
// every key as every type without trouble and writes a text that loads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/io/Settings.hpp"
#include "engine/io/detail/SettingsText.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!engine::detail::ReadSettingsText(text)) return 0;
    for (const char* key : {"a", "b", "k", "FirstRun", "Volume", "scene1LandState", "RateInterval"}) {
        (void)engine::Settings::GetString(key, "d");
        (void)engine::Settings::GetInt(key, -1);
        (void)engine::Settings::GetFloat(key, -1);
        (void)engine::Settings::HasKey(key);
    }
    const std::string once = engine::detail::SettingsText();
    if (!engine::detail::ReadSettingsText(once)) std::abort();
    if (engine::detail::SettingsText() != once) std::abort();
    return 0;
}
