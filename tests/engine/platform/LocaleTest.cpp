/*
 * Checks how language and country pairs from the system become the engine's language codes, first
 * through Normalize alone, then through the device queries. Those queries are fed either a preset
 * list or the LANG variable. Both outlast a test, so each is put back afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/Locale.hpp"

namespace engine {
namespace {

TEST(LocaleTest, NormalizesSystemLanguages) {
    struct Case {
        const char* language;
        const char* country;
        const char* expected;
    };
    // A script that is spelled out beats the country: zh_Hans with HK stays zh-Hans. A bare zh
    // takes its script from the country, and CN, SG or none give zh-Hans. Older codes are
    // replaced, such as iw by he.
    const Case cases[] = {
        {"zh", "CN", "zh-Hans"},    {"zh", "SG", "zh-Hans"},
        {"zh", "", "zh-Hans"},      {"zh", "TW", "zh-Hant"},
        {"zh", "HK", "zh-Hant"},    {"zh", "MO", "zh-Hant"},
        {"zh-Hant", "", "zh-Hant"}, {"zh_Hans", "HK", "zh-Hans"},
        {"zh", "Hant", "zh-Hant"},  {"zh_TW.UTF-8", "", "zh-Hant"},
        {"nb", "NO", "nb"},         {"nn", "", "nb"},
        {"no", "", "nb"},           {"in", "ID", "id"},
        {"id", "", "id"},           {"iw", "IL", "he"},
        {"he", "", "he"},           {"ji", "", "yi"},
        {"tl", "PH", "fil"},        {"EN", "us", "en"},
        {"pt_BR", "", "pt"},        {"en_US.UTF-8", "", "en"},
        {"it", "IT", "it"},         {"C", "", ""},
        {"POSIX", "", ""},          {"", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Locale::Normalize(c.language, c.country), c.expected) << c.language << " / " << c.country;
}

class DeviceLocaleTest : public ::testing::Test {
protected:
    // Passing nullopt removes the preset list, which differs from an empty list: that one stands
    // for no preference and yields en.
    void TearDown() override { Locale::SetPreferredLocales(std::nullopt); }
};

TEST_F(DeviceLocaleTest, SkipsLocalesThatAreNoLanguage) {
    // C is no language and is passed over. The country comes from the entry that supplied the
    // language, so it is AT, not FR.
    Locale::SetPreferredLocales(std::vector<LocaleId>{{"C", ""}, {"de", "AT"}, {"fr", "FR"}});
    EXPECT_EQ(Locale::DeviceLanguage(), "de");
    EXPECT_EQ(Locale::DeviceCountry(), "AT");
    Locale::SetPreferredLocales(std::vector<LocaleId>{{"pt_br", ""}});
    EXPECT_EQ(Locale::DeviceLanguage(), "pt");
    EXPECT_EQ(Locale::DeviceCountry(), "BR");
    Locale::SetPreferredLocales(std::vector<LocaleId>{});
    EXPECT_EQ(Locale::DeviceLanguage(), "en");
    EXPECT_EQ(Locale::DeviceCountry(), "");
}

TEST_F(DeviceLocaleTest, ReadsTheSystemLocale) {
    const char* oldLang = std::getenv("LANG");
    const char* oldLanguage = std::getenv("LANGUAGE");
    // Copied at once, because setenv may invalidate the pointers getenv returned.
    const std::string keepLang = oldLang ? oldLang : "", keepLanguage = oldLanguage ? oldLanguage : "";
    ::setenv("LANG", "zh_TW.UTF-8", 1);
    ::unsetenv("LANGUAGE");
    // Read everything first, restore the environment, then check: a failing ASSERT returns early
    // and would skip a restore placed after it.
    auto locales = Locale::PreferredLocales();
    const std::string language = Locale::DeviceLanguage(), country = Locale::DeviceCountry();
    oldLang ? ::setenv("LANG", keepLang.c_str(), 1) : ::unsetenv("LANG");
    if (oldLanguage) ::setenv("LANGUAGE", keepLanguage.c_str(), 1);

    ASSERT_FALSE(locales.empty());
    // The list keeps the raw pair; turning it into zh-Hant happens in DeviceLanguage.
    EXPECT_EQ(locales[0], (LocaleId{"zh", "TW"}));
    EXPECT_EQ(language, "zh-Hant");
    EXPECT_EQ(country, "TW");
}

}  // namespace
}  // namespace engine
