#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"

// The two promotion documents: "AdConfig.json" (the promotion button and view) and "AdTopConfig.json"
// (the icon panel). Both come from the promotion server, so they are read field by field: a missing key
// or a value of the wrong type leaves that field at its default, and nothing here throws.

struct AdItemMessage {
    int AppID = 0;
    int SortID = 0;
    int Version = 0;
    bool RandomAd = false;        // takes part in the icon list
    bool RandomAdPoster = false;  // takes part in the button and the poster row
    std::string IconChineseName, IconEnglishName;
    std::string AppleAdd, GoogleAdd, AmazonAdd, HuaWeiAdd, OthersAdd;  // store links
    std::string TitleButtonTexNameEn, TitleButtonTexNameCn;            // + ".png"
    std::string BigAdTexName;                                          // + ".jpg"
    std::string IconAdTexName;                                         // + ".png"
    int BigAdTexHeightEn = 0, BigAdTexHeightCn = 0;
    int IconAdTexHeightEn = 0, IconAdTexHeightCn = 0;
};

struct AdMessage {
    int Type = 0;
    engine::Color BGColor = engine::Color::White();
    int PosterNum = 0;
    int AppMaxNum = 0;
    int GoogleMaxNum = 0, AmazonMaxNum = 0, HuaWeiMaxNum = 0, OthersMaxNum = 0;
    std::vector<int> PosterList;
    std::vector<int> GoogleList, AppleList, AmazonList, HuaWeiList, OthersList;
    std::vector<AdItemMessage> ADItemMessages;
};

struct AdUnitMessage {
    int AppID = 0;
    int SortID = 0;
    int Version = 0;
    std::string ChineseName, EnglishName;
    std::string AppleAdd, GoogleAdd, AmazonAdd, HuaWeiAdd;
    std::string iconName;  // + ".png"
    std::vector<int> AppleSmartAdList, AppleFixedAdList, GoogleSmartAdList, GoogleFixedAdList,
        AmazonSmartAdList, AmazonFixedAdList, HuaWeiSmartAdList, HuaWeiFixedAdList;
};

struct AiAdMessage {
    int Type = 0;  // 0: the smart lists of this game's unit; otherwise the fixed lists
    engine::Color BGColor = engine::Color::White();
    int MaxNum = 0;
    bool _GeneralMode = false;
    int _GeneralAdType = 0;
    std::vector<int> _GeneralFixedAdList, _GeneralSmartAdList;
    std::vector<AdUnitMessage> ADUnitMessages;
};

namespace promo {

// Largest promotion document accepted, from the server or the cache.
inline constexpr std::size_t kMaxDocumentBytes = 256 * 1024;

// The document, or nothing when the text is too large, is not JSON, or is not of the document's shape
// (an object whose "ADItemMessages" / "ADUnitMessages" is a list of objects).
std::optional<AdMessage> ParseAdMessage(std::string_view text);
std::optional<AiAdMessage> ParseAiAdMessage(std::string_view text);

}  // namespace promo
