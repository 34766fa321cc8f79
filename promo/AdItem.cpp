/*
 * Loads and shows one promoted app's picture per tile and opens its store page on a tap. StartLoad
 * runs the coroutine Load, which takes the picture's name and size from virtual methods, so
 * AdPoster reuses it with other values. Load restarts itself after a failure and adds the tap
 * handler only after a success.
 */
#include "promo/AdItem.hpp"

#include "app/App.hpp"
#include "app/MgrAudio.hpp"
#include "app/MgrLanguage.hpp"
#include "engine/Physics.hpp"
#include "engine/UI.hpp"
#include "promo/AdView.hpp"
#include "promo/PosterMove.hpp"
#include "promo/PromoShared.hpp"

void AdItem::Start() {
    ItemTexture = gameObject().GetComponent<engine::UITexture>();
}

void AdPoster::Start() {
    // The base Start finds ItemTexture; without it Load would have no widget to fill.
    AdItem::Start();
    if (engine::Transform* parent = transform().parent())
        Mover = parent->gameObject().GetComponent<PosterMove>();
    engine::UIEventListener::Get(gameObject())
        .onDrag.Add(*this, [this](engine::GameObject& obj, engine::Vec2 delta) { OnDrag(obj, delta); });
}

void AdItem::StartLoad(const AdItemMessage& message) {
    StartRoutine("Load", Load(message));
}

// Takes the message by value, so the coroutine keeps its own copy while it is suspended.
engine::Routine AdItem::Load(AdItemMessage message) {
    ItemMessage = message;
    if (_IconName) {
        MgrLanguage* language = App::Language();
        const bool chinese = language && language->GetLanguage() == LanguageType::Chinese;
        _IconName->text = chinese ? message.IconChineseName : message.IconEnglishName;
    }
    std::shared_ptr<engine::Texture> picture;
    std::string error;
    co_await promo::LoadPicture(*this, AdCacheKind::AD, AdView::AdUrlRoot, PictureName(message), &picture,
                                &error);
    if (!picture) {
        ++RetryCount;
        // The count is not reset: failures 1 to 3 start another load, and the fourth gives up with
        // the placeholder still in place.
        if (RetryCount <= 3) StartRoutine("Load", Load(message));
        co_return;
    }
    if (ItemTexture) {
        ItemTexture->texture = std::move(picture);
        ItemTexture->SetColor(engine::Color::White());
        ItemTexture->width = ShownSize().x;
        ItemTexture->height = ShownSize().y;
    }
    if (_Empty) engine::Destroy(*_Empty);
    if (_Loading) engine::Destroy(*_Loading);
    // OnClick ignores taps while this is set, so it has to be cleared before the tile can respond.
    _Loading = nullptr;
    Shown();
    engine::UIEventListener::Get(gameObject()).onClick.Add(*this, [this](engine::GameObject& obj) {
        OnClick(obj);
    });
}

void AdItem::Shown() {
    // The tile's tap area takes the picture's size.
    if (auto* box = gameObject().GetComponent<engine::BoxCollider2D>()) {
        box->SetSize(ShownSize());
        // Moves the box down by half its height: a 100 high tile gets -50, so its top edge sits at
        // the object's origin.
        box->SetOffset({0, -ShownSize().y / 2});
    }
}

void AdItem::OnClick(engine::GameObject&) {
    if (!ItemMessage || _Loading) return;
    if (MgrAudio* audio = App::Audio()) audio->PlayOneShot("button_press", 1, 1);
    promo::OpenStoreLink(
        {ItemMessage->AppleAdd, ItemMessage->GoogleAdd, ItemMessage->AmazonAdd, ItemMessage->HuaWeiAdd});
}

void AdPoster::OnDrag(engine::GameObject&, engine::Vec2 delta) {
    // A drag during a running slide is dropped, so one long swipe does not queue several.
    if (!Mover || Mover->isMove) return;
    // Small movements do nothing: a delta of 25 slides by -1, -25 by +1, and 20 is still ignored.
    if (delta.x > 20)
        Mover->Slide(-1);
    else if (delta.x < -20)
        Mover->Slide(+1);
}
