#include "app/MgrLanguage.hpp"

#include <gtest/gtest.h>

#include "support/TestWorld.hpp"

using engine::TestWorld;

namespace {

MgrLanguage& MakeLanguage(std::uint32_t mask, LanguageSource source) {
    engine::BuildBatch batch;  // fields first, then the creation step
    MgrLanguage& m = engine::GameObject::Create("MgrLanguage").AddComponent<MgrLanguage>();
    m.selectLanguage = mask;
    m.type = source;
    return m;
}

struct DeviceLanguage {
    explicit DeviceLanguage(std::string code) {
        MgrLanguage::SetDeviceLanguageSource([code] { return code; });
    }
    ~DeviceLanguage() { MgrLanguage::SetDeviceLanguageSource(nullptr); }
};

constexpr std::uint32_t Bit(LanguageType t) {
    return 1u << static_cast<int>(t);
}

}  // namespace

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
        const char* device;
        std::uint32_t mask;
        LanguageType expected;
        bool logsDefault;
    };
    const Case cases[] = {
        {"zh-Hans", Bit(LanguageType::Chinese), LanguageType::Chinese, false},
        {"zh-Hans", Bit(LanguageType::English), LanguageType::English, true},
        {"en-US", Bit(LanguageType::English), LanguageType::English, true},
        {"nb-NO", Bit(LanguageType::Norwegian), LanguageType::Norwegian, false},
        {"it", Bit(LanguageType::Itanlian) | Bit(LanguageType::English), LanguageType::Itanlian, false},
        {"fa-IR", ~0u, LanguageType::English, true},
        {"ja", 0, LanguageType::English, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        TestWorld world;
        DeviceLanguage device(c.device);
        MgrLanguage& m = MakeLanguage(c.mask, LanguageSource::System);
        EXPECT_EQ(m.GetLanguage(), c.expected);
        EXPECT_EQ(m.languageType, c.expected);
        bool logged = false;
        int sub = engine::Log::Subscribe([&](engine::LogLevel, const std::string& msg) {
            if (msg == std::string("设置默认系统语音") + c.device) logged = true;
        });
        m.GetLanguage();
        engine::Log::Unsubscribe(sub);
        EXPECT_EQ(logged, c.logsDefault);
    }
}

TEST(MgrLanguage, PlayerModeKeepsTheSetLanguageOnlyWhileItIsEnabled) {
    TestWorld world;
    MgrLanguage& m =
        MakeLanguage(Bit(LanguageType::Chinese) | Bit(LanguageType::English), LanguageSource::Player);
    m.SetLanguage(LanguageType::Chinese);
    EXPECT_EQ(m.GetLanguage(), LanguageType::Chinese);
    m.SetLanguage(LanguageType::German);
    EXPECT_EQ(m.GetLanguage(), LanguageType::English);
    EXPECT_EQ(m.languageType, LanguageType::English);
    // The test build's switch passes whole numbers; out-of-range ones fall back instead of shifting out.
    for (int bad : {-1, 26, 31, 32, 1000}) {
        m.SetLanguage(bad);
        EXPECT_FALSE(m.IsLanguageEnabled(static_cast<LanguageType>(bad)));
        EXPECT_EQ(m.GetLanguage(), LanguageType::English);
    }
    m.SetLanguage(0);
    EXPECT_EQ(m.GetLanguage(), LanguageType::Chinese);
}

TEST(MgrLanguage, CreationListsTheEnabledLanguagesInValueOrder) {
    TestWorld world;
    std::string logged;
    int sub = engine::Log::Subscribe([&](engine::LogLevel, const std::string& msg) { logged += msg; });
    MgrLanguage& m =
        MakeLanguage(Bit(LanguageType::English) | Bit(LanguageType::Chinese) | Bit(LanguageType::Itanlian),
                     LanguageSource::System);
    engine::Log::Unsubscribe(sub);
    EXPECT_EQ(m._CurrentSupportLanguageList, (std::vector<std::string>{"Chinese", "English", "Itanlian"}));
    EXPECT_NE(logged.find("简体中文,英语,意大利语,"), std::string::npos);
    EXPECT_EQ(m.languages[23], "波斯语(暂不支持)");
    EXPECT_EQ(m.tlanguages[14], "SE");
}
