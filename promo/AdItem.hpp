#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/Core.hpp"
#include "promo/AdMessage.hpp"

namespace engine {
class UILabel;
class UISprite;
class UITexture;
}  // namespace engine
class PosterMove;

// A tile of the promotion view's icon grid (AdItem) or one of its posters (AdPoster). Each loads its
// own picture, from the cache when it is there, else from the promotion server; a failed load is tried
// again at once, at most four times in the object's life. Until the picture shows, the placeholder
// and the loading mark stay and taps do nothing; then a tap opens the app's store page.
class AdItem : public engine::Component {
public:
    engine::Ref<engine::GameObject> _Empty;    // placeholder; removed when the picture arrives
    engine::Ref<engine::GameObject> _Loading;  // loading mark; while it exists, taps are ignored
    engine::Ref<engine::UILabel> _IconName;    // AdItem only: the app's name
    std::optional<AdItemMessage> ItemMessage;  // the app shown, from the start of the load
    engine::Ref<engine::UITexture> ItemTexture;
    int RetryCount = 0;

    void StartLoad(const AdItemMessage& message);
    engine::Routine Load(AdItemMessage message);
    void OnClick(engine::GameObject& obj);

protected:
    void Start() override;
    // The picture's file name, its size on screen, and whether the name label is filled.
    virtual std::string PictureName(const AdItemMessage& m) const { return m.IconAdTexName + ".png"; }
    virtual engine::Vec2 ShownSize() const { return {100, 100}; }
    virtual void Shown();
};

class AdPoster : public AdItem {
public:
    engine::Ref<PosterMove> Mover;  // the carousel of the poster's parent

    void OnDrag(engine::GameObject& obj, engine::Vec2 delta);

protected:
    void Start() override;
    std::string PictureName(const AdItemMessage& m) const override { return m.BigAdTexName + ".jpg"; }
    engine::Vec2 ShownSize() const override { return {556, 268}; }
    void Shown() override {}
};
