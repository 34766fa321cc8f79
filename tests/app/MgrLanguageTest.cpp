/*
 * Checks how MgrLanguage picks the game's language from a bit mask of enabled languages and a
 * source, either the device or the player. The first test covers the mapping from locale codes
 * alone; the others build a component with MakeLanguage and call GetLanguage, which also stores
 * its answer in languageType. Whatever the source, a language that is unknown or not enabled ends
 * as English. The log is part of the tested behaviour, so some tests subscribe to it and
 * unsubscribe before their local counters go away.
 */
#include "app/MgrLanguage.hpp"

#include <gtest/gtest.h>

#include "engine/platform/Locale.hpp"
#include "support/TestWorld.hpp"

using engine::TestWorld;

namespace {

// The batch ends when this function returns, so the component's creation step runs with the mask
// and source already in place. Without it the step would see the default fields, and the list of
// enabled languages built there would be wrong.
MgrLanguage& MakeLanguage(std::uint32_t mask, LanguageSource source) {
    engine::BuildBatch batch;  // fields first, then the creation step
    MgrLanguage& m = engine::GameObject::Create("MgrLanguage").AddComponent<MgrLanguage>();
    m.selectLanguage = mask;
    m.type = source;
    return m;
}

// Overrides the device's locale for the length of a scope. The destructor removes the override, so
// one case cannot leak its language into the next, even when a check leaves the scope early.
struct DeviceLanguage {
    DeviceLanguage(std::string language, std::string country) {
        engine::Locale::SetPreferredLocales(std::vector<engine::LocaleId>{{language, country}});
    }
    ~DeviceLanguage() { engine::Locale::SetPreferredLocales(std::nullopt); }
};

// The enum value is the bit's position: Chinese has value 0 and so gives mask 1. Valid only for
// values from 0 to 31, since a larger or negative shift of a 32-bit number is undefined.
constexpr std::uint32_t Bit(LanguageType t) {
    return 1u << static_cast<int>(t);
}

}  // namespace

// Hyphen and underscore both separate the parts, and an encoding suffix is ignored. Chinese is the
// one language decided by more than its first part: Hant, TW, HK or MO gives the traditional form,
// anything else the simplified one. A code without a row gives no value instead of English, which
// leaves the fallback to the caller.
TEST(MgrLanguage, DeviceLocalesMapByIsoCode) {
    struct Case {
        const char* code;
        std::optional<LanguageType> expected;
    };
    const Case cases[] = {
        {"zh-Hans", LanguageType::Chinese},
        {"zh_CN", LanguageType::Chinese},
        {"zh", LanguageType::Chinese},
        {"zh-Hans-SG", LanguageType::Chinese},
        {"zh-Hant", LanguageType::ChineseTraditional},
        {"zh_TW.UTF-8", LanguageType::ChineseTraditional},
        {"zh-HK", LanguageType::ChineseTraditional},
        {"zh-Hant-MO", LanguageType::ChineseTraditional},
        {"ja_JP", LanguageType::Japanese},
        {"ko", LanguageType::Korean},
        {"es-MX", LanguageType::Spanish},
        {"ru", LanguageType::Russian},
        {"fr_CA", LanguageType::French},
        {"de", LanguageType::German},
        {"da", LanguageType::Danish},
        {"pl", LanguageType::Polish},
        {"fi", LanguageType::Finnish},
        {"nb", LanguageType::Norwegian},
        {"nn_NO", LanguageType::Norwegian},
        {"no", LanguageType::Norwegian},
        {"pt-BR", LanguageType::Portuguese},
        {"sv_SE", LanguageType::Swedish},
        {"th", LanguageType::Thai},
        {"tr", LanguageType::Turkish},
        {"it_IT", LanguageType::Itanlian},
        {"id", LanguageType::Indonesian},
        {"in", LanguageType::Indonesian},
        {"vi", LanguageType::Vietnamese},
        {"uk_UA", LanguageType::Ukrainian},
        {"ar", LanguageType::Arabic},
        {"nl_BE", LanguageType::Dutch},
        // No row: these reach English through the default.
        {"en_US", std::nullopt},
        {"fa", std::nullopt},
        {"hi", std::nullopt},
        {"ms", std::nullopt},
        {"", std::nullopt},
        // Display abbreviations are not locale codes: "SE" is Northern Sami, "CN" and "VN" are no languages.
        {"cn", std::nullopt},
        {"vn", std::nullopt},
        {"se", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(MgrLanguage::FromDeviceLanguage(c.code), c.expected);
    }
}

TEST(MgrLanguage, SystemModeFollowsTheDeviceWhenItsLanguageIsEnabled) {
    struct Case {
        const char* language;
        const char* country;
        std::uint32_t mask;
        LanguageType expected;
        const char* defaultLine;  // the fallback's log line, or null when the device language is used
    };
    // English has no row of its own in the mapping, so even an enabled English device gets there
    // through the fallback and logs its line. The "fa" case enables every bit and still falls
    // back, because no language is mapped to that code; "ja" fails for the opposite reason, an
    // empty mask.
    const Case cases[] = {
        {"zh", "CN", Bit(LanguageType::Chinese), LanguageType::Chinese, nullptr},
        {"zh", "TW", Bit(LanguageType::ChineseTraditional), LanguageType::ChineseTraditional, nullptr},
        {"zh", "CN", Bit(LanguageType::English), LanguageType::English, "设置默认系统语音zh-Hans"},
        {"en", "US", Bit(LanguageType::English), LanguageType::English, "设置默认系统语音en"},
        {"no", "NO", Bit(LanguageType::Norwegian), LanguageType::Norwegian, nullptr},
        {"in", "ID", Bit(LanguageType::Indonesian), LanguageType::Indonesian, nullptr},
        {"it", "", Bit(LanguageType::Itanlian) | Bit(LanguageType::English), LanguageType::Itanlian, nullptr},
        {"fa", "IR", ~0u, LanguageType::English, "设置默认系统语音fa"},
        {"ja", "JP", 0, LanguageType::English, "设置默认系统语音ja"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + "_" + c.country);
        TestWorld world;
        // Set before the component is created, so that its creation step also sees this case's
        // device language.
        DeviceLanguage device(c.language, c.country);
        MgrLanguage& m = MakeLanguage(c.mask, LanguageSource::System);
        int lines = 0;
        int sub = engine::Log::Subscribe([&](engine::LogLevel, const std::string& msg) {
            if (c.defaultLine && msg == c.defaultLine) ++lines;
            // When no fallback is expected, any line starting with the prefix is counted, whatever
            // code follows it. The count must then stay 0. rfind with position 0 is a starts-with
            // test.
            if (msg.rfind("设置默认系统语音", 0) == 0 && !c.defaultLine) ++lines;
        });
        EXPECT_EQ(m.GetLanguage(), c.expected);
        EXPECT_EQ(m.languageType, c.expected);
        m.GetLanguage();
        engine::Log::Unsubscribe(sub);
        EXPECT_EQ(lines, c.defaultLine ? 2 : 0);  // the fallback logs at every call
    }
}

TEST(MgrLanguage, PlayerModeKeepsTheSetLanguageOnlyWhileItIsEnabled) {
    TestWorld world;
    MgrLanguage& m =
        MakeLanguage(Bit(LanguageType::Chinese) | Bit(LanguageType::English), LanguageSource::Player);
    m.SetLanguage(LanguageType::Chinese);
    EXPECT_EQ(m.GetLanguage(), LanguageType::Chinese);
    // German is a valid language but its bit is not in the mask, so the choice is replaced by
    // English, and languageType is overwritten too.
    m.SetLanguage(LanguageType::German);
    EXPECT_EQ(m.GetLanguage(), LanguageType::English);
    EXPECT_EQ(m.languageType, LanguageType::English);
    // The test build's switch passes whole numbers; out-of-range ones fall back instead of shifting out.
    for (int bad : {-1, 26, 31, 32, 1000}) {
        m.SetLanguage(bad);
        EXPECT_FALSE(m.IsLanguageEnabled(static_cast<LanguageType>(bad)));
        EXPECT_EQ(m.GetLanguage(), LanguageType::English);
    }
    // Zero is the lowest valid value, Chinese, and must not be taken for "nothing chosen". It also
    // shows that the bad values before it did no lasting harm.
    m.SetLanguage(0);
    EXPECT_EQ(m.GetLanguage(), LanguageType::Chinese);
}

TEST(MgrLanguage, CreationListsTheEnabledLanguagesInValueOrder) {
    TestWorld world;
    std::string logged;
    // Subscribed before the component exists, because the list is logged during creation and a
    // later listener would miss it.
    int sub = engine::Log::Subscribe([&](engine::LogLevel, const std::string& msg) { logged += msg; });
    MgrLanguage& m =
        MakeLanguage(Bit(LanguageType::English) | Bit(LanguageType::Chinese) | Bit(LanguageType::Itanlian),
                     LanguageSource::System);
    engine::Log::Unsubscribe(sub);
    // The mask was put together with English first, yet the list follows the enum values, since a
    // mask keeps no order of its own.
    EXPECT_EQ(m._CurrentSupportLanguageList, (std::vector<std::string>{"Chinese", "English", "Itanlian"}));
    EXPECT_NE(logged.find("简体中文,英语,意大利语,"), std::string::npos);
    EXPECT_EQ(m.languages[23], "波斯语(暂不支持)");
    // These are abbreviations for display. The same letters in lower case are refused as a device
    // code in the first test.
    EXPECT_EQ(m.tlanguages[14], "SE");
}
