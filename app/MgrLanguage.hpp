#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core.hpp"

enum class LanguageType {
    Chinese = 0,
    ChineseTraditional = 1,
    Japanese = 2,
    Korean = 3,
    Spanish = 4,
    Russian = 5,
    French = 6,
    German = 7,
    Danish = 8,
    English = 9,
    Polish = 10,
    Finnish = 11,
    Norwegian = 12,
    Portuguese = 13,
    Swedish = 14,
    Thai = 15,
    Turkish = 16,
    Itanlian = 17,
    Indonesian = 18,
    Vietnamese = 19,
    Ukrainian = 20,
    Arabic = 21,
    Dutch = 22,
    Persian = 23,
    Hindi = 24,
    Malay = 25
};
inline constexpr int kLanguageCount = 26;

// System: follow the device language; Player: the one last set in the game (test build switch).
enum class LanguageSource { System = 0, Player = 1 };

// Decides the language of the game's texts (on the child "MgrLanguage" of the "App" template).
// An edition enables a subset of the 26 languages with the bit mask selectLanguage; whenever the wanted
// language is not enabled, English is used.
class MgrLanguage : public engine::Component {
public:
    std::array<std::string, kLanguageCount> languages = DisplayNames();  // display names by value
    std::array<std::string, kLanguageCount> tlanguages = Abbreviations();
    std::vector<std::string> _CurrentSupportLanguageList;  // member names of the enabled languages
    std::uint32_t selectLanguage = 0;                      // bit k enables the language of value k
    LanguageType languageType = LanguageType::Chinese;     // the current language
    LanguageSource type = LanguageSource::System;          // App sets it from the export model

    // The language to use now; also stored in languageType.
    LanguageType GetLanguage();
    // False for values outside the 26 languages.
    bool IsLanguageEnabled(LanguageType language) const;
    // Logs "设置默认系统语音" with the device language and falls back to English.
    void UseDefaultLanguage();
    void SetLanguage(LanguageType language) { languageType = language; }
    void SetLanguage(int language) { languageType = static_cast<LanguageType>(language); }

    // The language of a device locale given as an ISO code ("zh-Hans", "zh_TW", "nb", "in-ID");
    // none for English and the languages the game has no row for.
    static std::optional<LanguageType> FromDeviceLanguage(std::string_view isoCode);
    static const char* MemberName(LanguageType language);

    // The device's language as an ISO code ("zh-Hans", "nb", "en").
    static std::string DeviceLanguage();

    static std::array<std::string, kLanguageCount> DisplayNames();
    static std::array<std::string, kLanguageCount> Abbreviations();

protected:
    void Awake() override;

private:
    std::string logText_;
};
