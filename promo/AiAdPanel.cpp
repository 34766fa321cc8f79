/*
 * Downloads the icon bar's configuration, chooses the apps to show and brings the bar into view.
 * AdTopShow runs from Start: it sets the server address, fetches and parses the document, gets an
 * ordered id list from Candidates and turns its first MaxNum ids into UnitList. If that yields one
 * unit per icon, each AiAdIcon loads its own picture through promo::LoadPicture while the bar
 * slides in, and IE_ShakeAni later asks the icons in turn to wiggle. An icon ignores wiggles and
 * taps until its picture has arrived.
 */
#include "promo/AiAdPanel.hpp"

#include <algorithm>

#include "app/App.hpp"
#include "app/MgrAudio.hpp"
#include "app/MgrData.hpp"
#include "app/MgrTool.hpp"
#include "engine/Anim.hpp"
#include "engine/Physics.hpp"
#include "engine/UI.hpp"
#include "engine/platform/Network.hpp"
#include "engine/render/Texture.hpp"
#include "promo/AdButton.hpp"
#include "promo/PromoShared.hpp"
#include "screens/Detection.hpp"

namespace {

int OwnAppId() {
    App* app = App::Instance();
    return app ? app->_AppID : 0;
}

// Brings as many random picks to the front as the list has entries.
void Reorder(std::vector<int>& list) {
    AdButton::TrimAndShuffle(list, static_cast<int>(list.size()));
}

}  // namespace

void AiAdIcon::Start() {
    ItemTexture = gameObject().GetComponent<engine::UITexture>();
    IconAnimator = gameObject().GetComponent<engine::Animator>();
}

void AiAdIcon::StartLoad(const AdUnitMessage& message) {
    StartRoutine("Load", Load(message));
}

// The message is taken by value because the routine outlives the call that started it, and a retry
// passes it on again.
engine::Routine AiAdIcon::Load(AdUnitMessage message) {
    UnitMessage = message;
    std::shared_ptr<engine::Texture> picture;
    std::string error;
    co_await promo::LoadPicture(*this, AdCacheKind::AIAD, AiAdPanel::AdUrl, message.iconName + ".png",
                                &picture, &error);
    if (!picture) {
        engine::Log::Info(error);
        ++RetryCount;
        // RetryCount is raised before the test, so the first attempt can be followed by three
        // retries. LoadPicture deletes a cached file that does not decode, which lets a retry
        // reach the server.
        if (RetryCount <= 3) StartRoutine("Load", Load(message));
        co_return;
    }
    if (ItemTexture) {
        ItemTexture->texture = std::move(picture);
        ItemTexture->SetColor(engine::Color::White());
        ItemTexture->width = 82;
        ItemTexture->height = 82;
    }
    // The touch area is set to the same 82 by 82 units as the picture.
    if (auto* box = gameObject().GetComponent<engine::BoxCollider2D>()) box->SetSize({82, 82});
    if (_Empty) engine::Destroy(*_Empty);
    if (_Loading) engine::Destroy(*_Loading);
    // Wiggle and OnClick test these references, so clearing them opens both at once, whenever the
    // destruction itself takes effect.
    _Empty = nullptr;
    _Loading = nullptr;
    // The tap handler is added only after a successful load, which ends the retries, so one
    // StartLoad adds it at most once.
    engine::UIEventListener::Get(gameObject()).onClick.Add(*this, [this](engine::GameObject& obj) {
        OnClick(obj);
    });
}

void AiAdIcon::Wiggle() {
    if (_Empty || !UnitMessage || _Loading) return;
    if (IconAnimator) IconAnimator->Play("Rotetion");
}

void AiAdIcon::OnClick(engine::GameObject&) {
    if (!UnitMessage || _Loading) return;
    if (MgrAudio* audio = App::Audio()) audio->PlayOneShot("button_press", 1, 1);
    // The links are matched by position, so their order must stay that of the StoreLinks fields:
    // apple, google, amazon, huawei.
    promo::OpenStoreLink(
        {UnitMessage->AppleAdd, UnitMessage->GoogleAdd, UnitMessage->AmazonAdd, UnitMessage->HuaWeiAdd});
}

void AiAdPanel::Start() {
    StartRoutine("AdTopShow", AdTopShow());
}

// The order of the result matters, since AdTopShow takes ids from its front. General mode uses one
// list for all games and editions; otherwise the lists come from the unit whose AppID is this
// game's, and without such a unit the result is empty.
std::vector<int> AiAdPanel::Candidates(const AiAdMessage& m) {
    std::vector<int> ids;
    if (m._GeneralMode) {
        const bool smart = m._GeneralAdType == 0;
        ids = smart ? m._GeneralSmartAdList : m._GeneralFixedAdList;
        const int own = OwnAppId();
        for (std::size_t i = 0; i < ids.size(); ++i)
            if (ids[i] == own) ids.erase(std::find(ids.begin(), ids.end(), own));
        // Only smart lists are shuffled; fixed lists keep the configured order.
        if (smart) Reorder(ids);
        return ids;
    }
    App* app = App::Instance();
    const ExportType edition = app ? app->_ExportType : ExportType::GoogleFree;
    const bool smart = m.Type == 0;
    bool found = false;
    for (const AdUnitMessage& u : m.ADUnitMessages) {
        if (u.AppID != OwnAppId()) continue;
        // The loop goes on after a match, so if several units carry this game's id, the last one
        // decides.
        found = true;
        switch (edition) {
            case ExportType::GoogleFree:
            case ExportType::GooglePaid:
                ids = smart ? u.GoogleSmartAdList : u.GoogleFixedAdList;
                break;
            case ExportType::AmazonFree:
            case ExportType::AmazonPaid:
                ids = smart ? u.AmazonSmartAdList : u.AmazonFixedAdList;
                break;
            case ExportType::HuaWeiFree:
            case ExportType::HuaWeiPaid:
                ids = smart ? u.HuaWeiSmartAdList : u.HuaWeiFixedAdList;
                break;
            case ExportType::ApplePay:
                ids = smart ? u.AppleSmartAdList : u.AppleFixedAdList;
                break;
        }
    }
    if (found && smart) Reorder(ids);
    return ids;
}

engine::Routine AiAdPanel::AdTopShow() {
    Detection::InvokeIfWideScreen([this] {
        if (_Ad) _Ad->transform().SetLocalPosition({240, -61.1f, 0});
    });
    if (!engine::Network::IsReachable()) co_return;
    MgrData* data = App::Data();
    // Set before any icon starts loading, because AiAdIcon::Load builds its picture address from
    // this static root.
    if (data) AdUrl = data->GetAdTopServerUrl();
    co_await engine::Seconds{0.1f};
    const std::string address = AdUrl + "AdTopConfig.json";
    auto request = engine::WebRequest::Get(address);
    request->SetOwner(*this);
    request->SetMaxBodyBytes(promo::kMaxDocumentBytes);
    request->SetQuiet();
    request->SetTimeouts(5, data ? data->AdRequestTimeout_sec : 15);
    co_await request->Wait();
    if (request->succeeded()) _AiAdMessage = promo::ParseAiAdMessage(request->body());
    engine::Log::Info("AIAD :" + address);
    // A failed request or an unreadable document ends here, with the bar not slid in.
    if (!_AiAdMessage) co_return;
    MaxNum = _AiAdMessage->MaxNum;
    if (_BG)
        if (auto* bg = _BG->GetComponent<engine::UITexture>()) bg->SetColor(_AiAdMessage->BGColor);
    appIds = Candidates(*_AiAdMessage);
    // Guards the indexing below: with MaxNum = 3 and only two candidates, appIds[2] would be out
    // of range.
    if (MaxNum < 0 || static_cast<int>(appIds.size()) < MaxNum) co_return;
    for (int i = 0; i < MaxNum; ++i)
        for (const AdUnitMessage& u : _AiAdMessage->ADUnitMessages)
            if (u.AppID == appIds[static_cast<std::size_t>(i)]) UnitList.push_back(u);
    engine::Log::Info("AIAD :" + std::to_string(UnitList.size()));
    // An id without a unit adds nothing and an id with two units adds both, so the count can
    // differ from MaxNum. It must be 3 because the loop below indexes UnitList by icon.
    if (UnitList.size() != 3) co_return;
    for (std::size_t i = 0; i < _Icons.size(); ++i)
        if (_Icons[i]) _Icons[i]->StartLoad(UnitList[i]);
    engine::Ref<AiAdPanel> self(*this);
    // The wiggling waits 1.5 s, and the Ref covers a panel destroyed in the meantime. The slide
    // does not depend on the tool.
    if (MgrTool* tool = App::Tool())
        tool->DelayCall(1.5f, [self] {
            if (self) self->StartRoutine("IE_ShakeAni", self->IE_ShakeAni());
        });
    if (_TweenPosition) {
        _TweenPosition->SetEnabled(true);
        _TweenPosition->PlayForward();
    }
}

engine::Routine AiAdPanel::IE_ShakeAni() {
    for (;;) {
        for (auto& icon : _Icons) {
            if (icon) icon->Wiggle();
            // The wait also follows a missing icon, so the rhythm stays the same. Icons wiggle at
            // 0, 0.6 and 1.2 s, and the next round begins at 3.8 s.
            co_await engine::Seconds{0.6f};
        }
        co_await engine::Seconds{2.f};
    }
}
