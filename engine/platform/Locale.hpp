#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One of the user's preferred locales as the system reports it (language as given, country may be
// empty).
struct LocaleId {
    std::string language;
    std::string country;
    bool operator==(const LocaleId&) const = default;
};

// The device's language and country.
class Locale {
public:
    // The user's locales, most preferred first (SDL_GetPreferredLocales; on desktop Linux from
    // LANGUAGE and LANG).
    static std::vector<LocaleId> PreferredLocales();
    // An ISO 639 language code, lower case, for a system language and country: old and alternative
    // codes folded (iw → he, in → id, ji → yi, no/nn/nb → nb, tl → fil), Chinese split by script
    // ("zh-Hans" for CN, SG and no region, "zh-Hant" for TW, HK and MO; a script in either part wins).
    // The language may carry its own region or script ("pt_BR", "zh-Hant"). "" when it is no language.
    static std::string Normalize(std::string_view language, std::string_view country = "");
    // The first preferred locale that normalizes to a language; "en" when none does.
    static std::string DeviceLanguage();
    // The upper-case region of the first preferred locale that has one; "" when none has.
    static std::string DeviceCountry();

    // Test seam: replaces what the system reports (nullopt goes back to the system).
    static void SetPreferredLocales(std::optional<std::vector<LocaleId>> locales);
};

}  // namespace engine
