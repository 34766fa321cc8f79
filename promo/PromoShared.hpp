#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "app/MgrData.hpp"
#include "engine/Core.hpp"

namespace engine {
class Texture;
}

// What the promotion button, view and icon panel share: where a picture is read from, the picture
// load itself, and the opening of a store page.
namespace promo {

// LocalDownloadUrl + "<kind>/Texture/" + the cache name when that file is in the cache, else
// serverRoot + "Texture/" + the server name. Empty when the name is not one we keep.
std::string PictureAddress(AdCacheKind kind, const std::string& serverRoot, std::string_view serverName);

// One picture load for `owner` (cancelled with it): the address above, at most kMaxPictureBytes, the
// header checked before any decoding, and at most kDecodesPerFrame decodes in one frame across all
// loads. On success *out holds the picture; otherwise *error says why. A cached file that does not
// decode is removed, so the next attempt asks the server.
inline constexpr int kDecodesPerFrame = 2;
engine::Routine LoadPicture(const engine::Object& owner, AdCacheKind kind, std::string serverRoot,
                            std::string serverName, std::shared_ptr<engine::Texture>* out,
                            std::string* error);

// The store links of one promoted app.
struct StoreLinks {
    std::string apple, google, amazon, huawei;
};

// True for an https address on the running edition's store host (from "Jsons/Links", key "stores").
bool IsStoreLink(std::string_view url);

// A promotion tap: opens the edition's link through the URL opener, behind the number gate when the
// game asks for one (App::_UseKidLock). The Apple edition opens nothing here: with the gate on, the
// gate shows and passing it does nothing. A link that is not on the edition's store host does nothing.
void OpenStoreLink(const StoreLinks& links);

}  // namespace promo
