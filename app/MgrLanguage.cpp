/*
 * Chooses the language of the game, either the player's or the device's, and limits it to the
 * languages enabled in the bits of selectLanguage. One table holds the names of all languages; its
 * row number, the LanguageType value and the bit number are the same number. Device codes are
 * split into language and remainder before they are mapped, and English is the answer when nothing
 * else fits.
 */
#include "app/MgrLanguage.hpp"

#include <algorithm>
#include <cctype>
#include <map>

#include "app/App.hpp"
#include "engine/platform/Locale.hpp"

namespace {

struct LanguageRow {
    const char* member;
    const char* display;
    const char* abbreviation;
};
// The row order must follow LanguageType. A row put in the middle would shift the names of all
// later languages against their values and bits. A missing row would leave null pointers, which
// DisplayNames and Abbreviations cannot turn into strings.
constexpr LanguageRow kRows[kLanguageCount] = {
    {"Chinese", "简体中文", "CN"},
    {"ChineseTraditional", "繁体中文", "HK"},
    {"Japanese", "日语", "JA"},
    {"Korean", "韩语", "KO"},
    {"Spanish", "西班牙语", "ES"},
    {"Russian", "俄语", "RU"},
    {"French", "法语", "FR"},
    {"German", "德语", "DE"},
    {"Danish", "丹麦语", "DA"},
    {"English", "英语", "EN"},
    {"Polish", "波兰语", "PL"},
    {"Finnish", "芬兰语", "FI"},
    {"Norwegian", "挪威语", "NO"},
    {"Portuguese", "葡萄牙语", "PT"},
    {"Swedish", "瑞典语", "SE"},
    {"Thai", "泰语", "TH"},
    {"Turkish", "土耳其语", "TR"},
    {"Itanlian", "意大利语", "IT"},
    {"Indonesian", "印尼语", "ID"},
    {"Vietnamese", "越南语", "VN"},
    {"Ukrainian", "乌克兰语", "UK"},
    {"Arabic", "阿拉伯语", "SA"},
    {"Dutch", "荷兰语", "NL"},
    {"Persian", "波斯语(暂不支持)", "FA(暂不支持)"},
    {"Hindi", "印地语(暂不支持)", "HI(暂不支持)"},
    {"Malay", "马来文(暂不支持)", "MY(暂不支持)"},
};

// "zh_TW.UTF-8" -> {"zh", "tw"}; "zh-Hant-HK" -> {"zh", "hant-hk"}.
std::pair<std::string, std::string> SplitLocale(std::string_view code) {
    std::string s(code);
    // Drops the encoding or modifier first, so "de_DE@euro" gives {"de", "de"}. A code without a
    // region, such as "fr", gives an empty second part.
    if (auto cut = s.find_first_of(".@"); cut != std::string::npos) s.resize(cut);
    std::replace(s.begin(), s.end(), '_', '-');
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    auto dash = s.find('-');
    if (dash == std::string::npos) return {s, ""};
    return {s.substr(0, dash), s.substr(dash + 1)};
}

// Compares whole parts between dashes, so "hant-hk" has the part "hk" but not "han".
bool HasPart(const std::string& rest, std::string_view part) {
    std::size_t pos = 0;
    while (pos <= rest.size()) {
        auto next = rest.find('-', pos);
        std::string_view piece(rest.data() + pos, (next == std::string::npos ? rest.size() : next) - pos);
        if (piece == part) return true;
        if (next == std::string::npos) break;
        pos = next + 1;
    }
    return false;
}

}  // namespace

std::array<std::string, kLanguageCount> MgrLanguage::DisplayNames() {
    std::array<std::string, kLanguageCount> out;
    for (int i = 0; i < kLanguageCount; ++i)
        out[i] = kRows[i].display;
    return out;
}

std::array<std::string, kLanguageCount> MgrLanguage::Abbreviations() {
    std::array<std::string, kLanguageCount> out;
    for (int i = 0; i < kLanguageCount; ++i)
        out[i] = kRows[i].abbreviation;
    return out;
}

const char* MgrLanguage::MemberName(LanguageType language) {
    const int v = static_cast<int>(language);
    // A value outside the table gives an empty string, never null.
    return v >= 0 && v < kLanguageCount ? kRows[v].member : "";
}

void MgrLanguage::Awake() {
    logText_.clear();
    // Both results are cleared so that they are built afresh. The list holds enabled languages
    // only, so a position in it is not a LanguageType value: with just bits 0 and 9 set, English
    // is entry 1.
    _CurrentSupportLanguageList.clear();
    for (int v = 0; v < kLanguageCount; ++v) {
        if (!IsLanguageEnabled(static_cast<LanguageType>(v))) continue;
        logText_ += languages[v] + ",";
        _CurrentSupportLanguageList.emplace_back(kRows[v].member);
    }
    App::Log(logText_);
}

bool MgrLanguage::IsLanguageEnabled(LanguageType language) const {
    const int v = static_cast<int>(language);
    // The range is checked before the shift, since shifting by a negative or too large count is
    // undefined. A mask of 0x201 enables values 0 and 9, Chinese and English.
    if (v < 0 || v >= kLanguageCount) return false;
    return (selectLanguage >> v) & 1u;
}

void MgrLanguage::UseDefaultLanguage() {
    App::Log("设置默认系统语音" + DeviceLanguage());
    languageType = LanguageType::English;
}

// Also writes languageType, so a disabled player choice is replaced for good, and in device mode
// the device is asked again on every call. English is returned even if its own bit is not set.
LanguageType MgrLanguage::GetLanguage() {
    if (type == LanguageSource::Player) {
        if (!IsLanguageEnabled(languageType)) languageType = LanguageType::English;
        return languageType;
    }
    if (auto mapped = FromDeviceLanguage(DeviceLanguage()); mapped && IsLanguageEnabled(*mapped)) {
        languageType = *mapped;
        return languageType;
    }
    UseDefaultLanguage();
    return LanguageType::English;
}

std::optional<LanguageType> MgrLanguage::FromDeviceLanguage(std::string_view isoCode) {
    const auto [lang, rest] = SplitLocale(isoCode);
    if (lang == "zh") {
        // Script or region decides: "zh-Hant" and "zh_TW" are traditional, plain "zh" and "zh-CN"
        // are not.
        if (HasPart(rest, "hant") || HasPart(rest, "tw") || HasPart(rest, "hk") || HasPart(rest, "mo"))
            return LanguageType::ChineseTraditional;
        return LanguageType::Chinese;
    }
    // "en" has no entry, so "en-US" gives no value and GetLanguage reaches English through
    // UseDefaultLanguage. Persian, Hindi and Malay are left out too and end the same way.
    // Norwegian has three codes, and "in" is the old code for Indonesian.
    static const std::map<std::string, LanguageType, std::less<>> kByCode = {
        {"ja", LanguageType::Japanese},   {"ko", LanguageType::Korean},     {"es", LanguageType::Spanish},
        {"ru", LanguageType::Russian},    {"fr", LanguageType::French},     {"de", LanguageType::German},
        {"da", LanguageType::Danish},     {"pl", LanguageType::Polish},     {"fi", LanguageType::Finnish},
        {"nb", LanguageType::Norwegian},  {"nn", LanguageType::Norwegian},  {"no", LanguageType::Norwegian},
        {"pt", LanguageType::Portuguese}, {"sv", LanguageType::Swedish},    {"th", LanguageType::Thai},
        {"tr", LanguageType::Turkish},    {"it", LanguageType::Itanlian},   {"id", LanguageType::Indonesian},
        {"in", LanguageType::Indonesian}, {"vi", LanguageType::Vietnamese}, {"uk", LanguageType::Ukrainian},
        {"ar", LanguageType::Arabic},     {"nl", LanguageType::Dutch},
    };
    if (auto it = kByCode.find(lang); it != kByCode.end()) return it->second;
    return std::nullopt;
}

std::string MgrLanguage::DeviceLanguage() {
    return engine::Locale::DeviceLanguage();
}
