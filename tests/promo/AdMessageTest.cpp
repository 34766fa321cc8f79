/*
 * Parses the two kinds of ad document from JSON text and checks what comes out. The rule the tests
 * pin down has two levels: a bad or absent field falls back to its default and the rest is still
 * read, while a text without the right list of messages, or one that is too long, gives no
 * document at all. Each parser returns an optional-like result that has to be checked before its
 * fields are read.
 */
#include "promo/AdMessage.hpp"

#include <gtest/gtest.h>

namespace {

// Also used cut short further down, as an example of broken JSON. The key "Unknown" is there to
// show that extra keys do no harm.
const char* kFull = R"({
  "Type": 2, "BGColor": {"r": 255, "g": 0, "b": 51, "a": 255}, "PosterNum": 3, "AppMaxNum": 12,
  "GoogleMaxNum": 5, "AmazonMaxNum": 6, "HuaWeiMaxNum": 7, "OthersMaxNum": 8,
  "PosterList": [11, 12], "GoogleList": [11], "AppleList": [12], "AmazonList": [], "HuaWeiList": [13],
  "OthersList": [14],
  "ADItemMessages": [
    {"AppID": 11, "SortID": 1, "Version": 4, "RandomAd": true, "RandomAdPoster": false,
     "IconChineseName": "小车", "IconEnglishName": "Cars", "GoogleAdd": "https://store.example/cars",
     "TitleButtonTexNameEn": "btn_en", "TitleButtonTexNameCn": "btn_cn", "BigAdTexName": "poster",
     "IconAdTexName": "icon", "BigAdTexHeightEn": 300, "BigAdTexHeightCn": 310,
     "IconAdTexHeightEn": 90, "IconAdTexHeightCn": 91, "Unknown": "ignored"}
  ]
})";

TEST(AdMessage, ReadsEveryFieldOfTheDocument) {
    auto m = promo::ParseAdMessage(kFull);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Type, 2);
    // Colour parts come as 0 to 255 and are divided by 255, so 51 becomes 0.2.
    EXPECT_EQ(m->BGColor, (engine::Color{1, 0, 0.2f, 1}));
    EXPECT_EQ(m->PosterNum, 3);
    EXPECT_EQ(m->AppMaxNum, 12);
    EXPECT_EQ(m->HuaWeiMaxNum, 7);
    EXPECT_EQ(m->OthersMaxNum, 8);
    EXPECT_EQ(m->PosterList, (std::vector<int>{11, 12}));
    EXPECT_EQ(m->HuaWeiList, (std::vector<int>{13}));
    ASSERT_EQ(m->ADItemMessages.size(), 1u);
    const AdItemMessage& a = m->ADItemMessages[0];
    EXPECT_EQ(a.AppID, 11);
    EXPECT_EQ(a.Version, 4);
    EXPECT_TRUE(a.RandomAd);
    EXPECT_FALSE(a.RandomAdPoster);
    EXPECT_EQ(a.IconChineseName, "小车");
    EXPECT_EQ(a.GoogleAdd, "https://store.example/cars");
    EXPECT_EQ(a.TitleButtonTexNameCn, "btn_cn");
    EXPECT_EQ(a.BigAdTexName, "poster");
    EXPECT_EQ(a.IconAdTexHeightCn, 91);
}

TEST(AdMessage, AMissingKeyOrAWrongTypeLeavesTheDefault) {
    auto m = promo::ParseAdMessage(R"({"PosterNum": "7", "AppMaxNum": 2.5, "Type": 9999999999,
        "BGColor": {"r": 300, "g": -4, "b": "x"}, "PosterList": [1, "x", 2.5, 3, null],
        "GoogleList": "11", "ADItemMessages": [{"AppID": "11", "RandomAd": 1, "IconAdTexName": 5,
        "Version": 3}, {}]})");
    // None of the bad values in this text is enough to reject the document.
    ASSERT_TRUE(m);
    EXPECT_EQ(m->PosterNum, 0);
    EXPECT_EQ(m->AppMaxNum, 0);
    // 9999999999 does not fit a 32-bit int, so the default is kept rather than a cut-off number.
    EXPECT_EQ(m->Type, 0);
    // Out-of-range parts are clamped, 300 to 1 and -4 to 0, while the text "x" and the absent
    // alpha both fall back to 1.
    EXPECT_EQ(m->BGColor, (engine::Color{1, 0, 1, 1}));
    // In a list, bad entries are dropped one by one: of 1, "x", 2.5, 3 and null, only 1 and 3
    // remain.
    EXPECT_EQ(m->PosterList, (std::vector<int>{1, 3}));
    EXPECT_TRUE(m->GoogleList.empty());
    // The empty object still counts as a message, with every field at its default.
    ASSERT_EQ(m->ADItemMessages.size(), 2u);
    EXPECT_EQ(m->ADItemMessages[0].AppID, 0);
    // The number 1 is not taken as true; only a JSON boolean sets the flag.
    EXPECT_FALSE(m->ADItemMessages[0].RandomAd);
    EXPECT_EQ(m->ADItemMessages[0].IconAdTexName, "");
    EXPECT_EQ(m->ADItemMessages[0].Version, 3);
}

TEST(AdMessage, TextsNotOfTheDocumentsShapeGiveNoDocument) {
    // The list must be present, be an array and hold objects. The last text has a valid shape and
    // fails only because its padding takes it past kMaxDocumentBytes.
    const std::string cases[] = {
        "",
        "[]",
        "null",
        "<html><body>Not found</body></html>",
        std::string(kFull).substr(0, 120),
        R"({"ADItemMessages": 5})",
        R"({"ADItemMessages": [1, 2]})",
        R"({"Type": 1})",
        R"({"ADItemMessages": [], "pad": ")" + std::string(promo::kMaxDocumentBytes, 'x') + "\"}",
    };
    for (const std::string& text : cases) {
        // Shortened because the padded text is as long as the document limit.
        SCOPED_TRACE(text.substr(0, 60));
        EXPECT_FALSE(promo::ParseAdMessage(text));
    }
    // An empty list is enough for a document; all other keys may be absent.
    EXPECT_TRUE(promo::ParseAdMessage(R"({"ADItemMessages": []})"));
}

TEST(AiAdMessage, ReadsTheUnitsAndTheirLists) {
    auto m = promo::ParseAiAdMessage(R"({"Type": 0, "MaxNum": 3, "_GeneralMode": true, "_GeneralAdType": 1,
        "_GeneralFixedAdList": [4], "_GeneralSmartAdList": [5, 6], "BGColor": {"r": 0, "g": 0, "b": 0, "a": 0},
        "ADUnitMessages": [{"AppID": 7, "SortID": 2, "Version": 1, "ChineseName": "鸭", "EnglishName": "Ducks",
        "HuaWeiAdd": "https://store.example/d", "iconName": "duck", "Icon": "never read",
        "GoogleSmartAdList": [1, 2], "GoogleFixedAdList": [3], "AppleSmartAdList": [8],
        "HuaWeiFixedAdList": [9], "AmazonSmartAdList": [10]}]})");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->MaxNum, 3);
    EXPECT_TRUE(m->_GeneralMode);
    EXPECT_EQ(m->_GeneralAdType, 1);
    EXPECT_EQ(m->_GeneralSmartAdList, (std::vector<int>{5, 6}));
    // Here alpha is given as 0 and must be kept, unlike an absent alpha, which becomes 1.
    EXPECT_EQ(m->BGColor, engine::Color::Clear());
    ASSERT_EQ(m->ADUnitMessages.size(), 1u);
    const AdUnitMessage& u = m->ADUnitMessages[0];
    EXPECT_EQ(u.AppID, 7);
    EXPECT_EQ(u.iconName, "duck");
    EXPECT_EQ(u.HuaWeiAdd, "https://store.example/d");
    EXPECT_EQ(u.GoogleSmartAdList, (std::vector<int>{1, 2}));
    EXPECT_EQ(u.GoogleFixedAdList, (std::vector<int>{3}));
    EXPECT_EQ(u.HuaWeiFixedAdList, (std::vector<int>{9}));
    EXPECT_EQ(u.AmazonSmartAdList, (std::vector<int>{10}));
    EXPECT_FALSE(promo::ParseAiAdMessage("[]"));
    // This very text is a valid document for ParseAdMessage; each parser insists on its own list
    // key, so one kind cannot be read as the other.
    EXPECT_FALSE(promo::ParseAiAdMessage(R"({"ADItemMessages": []})"));
}

}  // namespace
