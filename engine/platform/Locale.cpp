/*
 * Reduces the system's ordered locale list to one language code and one country code.
 * PreferredLocales supplies the list, from g_override when that is set and from SDL otherwise.
 * DeviceLanguage and DeviceCountry each walk it until an entry gives a result, so the two answers
 * can come from different entries.
 */
#include "engine/platform/Locale.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace engine {

namespace {
// An engaged but empty list still counts as an override: SDL is not asked, the language becomes
// "en" and the country "".
std::optional<std::vector<LocaleId>> g_override;

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool AllAlpha(std::string_view s) {
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

// Splits "zh_Hant_TW.UTF-8@x" into its parts, dropping the encoding and modifier.
std::vector<std::string> Parts(std::string_view tag) {
    tag = tag.substr(0, tag.find_first_of(".@"));
    std::vector<std::string> out;
    std::string cur;
    for (char c : tag) {
        if (c == '-' || c == '_') {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    // Pushed even when empty, so the result has at least one element and parts[0] is valid for an
    // empty tag.
    out.push_back(cur);
    return out;
}
}  // namespace

std::string Locale::Normalize(std::string_view language, std::string_view country) {
    auto parts = Parts(language);
    std::string lang = Lower(parts[0]);
    // Drops names that are not language codes, such as "C" (one letter) and "POSIX" (five).
    if (lang.size() < 2 || lang.size() > 3 || !AllAlpha(lang)) return "";
    std::string script, region;
    // Tells parts apart by length: four letters are a script, two or three characters a region.
    // The first of each kind wins, so parts inside the language tag beat those in the country.
    auto take = [&](std::string_view p) {
        if (p.size() == 4 && AllAlpha(p) && script.empty())
            script = Lower(p);
        else if ((p.size() == 2 || p.size() == 3) && region.empty())
            region = Lower(p);
    };
    for (std::size_t i = 1; i < parts.size(); ++i)
        take(parts[i]);
    for (auto& p : Parts(country))
        take(p);

    if (lang == "iw") return "he";
    if (lang == "in") return "id";
    if (lang == "ji") return "yi";
    if (lang == "no" || lang == "nn" || lang == "nb") return "nb";
    if (lang == "tl" || lang == "fil") return "fil";
    if (lang == "zh" || lang == "zho" || lang == "chi") {
        if (script == "hant") return "zh-Hant";
        if (script == "hans") return "zh-Hans";
        if (region == "tw" || region == "hk" || region == "mo") return "zh-Hant";
        return "zh-Hans";
    }
    return lang;
}

std::vector<LocaleId> Locale::PreferredLocales() {
    if (g_override) return *g_override;
    std::vector<LocaleId> out;
    SDL_Locale* list = SDL_GetPreferredLocales();
    if (!list) return out;
    // SDL ends the list with an entry whose language is null. The country may be null too, and a
    // std::string must not be built from that.
    for (SDL_Locale* l = list; l->language; ++l)
        out.push_back({l->language, l->country ? l->country : ""});
    SDL_free(list);
    return out;
}

std::string Locale::DeviceLanguage() {
    for (auto& l : PreferredLocales())
        if (auto n = Normalize(l.language, l.country); !n.empty()) return n;
    return "en";
}

std::string Locale::DeviceCountry() {
    for (auto& l : PreferredLocales()) {
        std::string c = l.country;
        if (c.empty()) {
            // A language tag may carry its region ("pt_BR").
            auto parts = Parts(l.language);
            // Starts after the language itself. "zh_Hant_TW" skips the four-letter "Hant" and
            // yields "TW".
            for (std::size_t i = 1; i < parts.size() && c.empty(); ++i)
                if (parts[i].size() == 2 && AllAlpha(parts[i])) c = parts[i];
        }
        if (c.empty() || !AllAlpha(c)) continue;
        for (char& ch : c)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        return c;
    }
    return "";
}

void Locale::SetPreferredLocales(std::optional<std::vector<LocaleId>> locales) {
    g_override = std::move(locales);
}

}  // namespace engine
