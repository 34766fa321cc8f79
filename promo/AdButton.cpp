/*
 * Runs a promotion button in rounds of choosing an app, loading its picture and sliding it in. A
 * round starts from Start, from Update's timer or from StartShowNextAd, and runs in the coroutine
 * ShowNextAd, which fetches the configuration if needed, calls ChooseApp and applies the picture.
 * isShow and ShowTimer hold the loop's state; a round spans several waits, so isShow is tested
 * again after them. The parsed configuration and the lists built from it are static members of
 * AdView, so they outlive a single button.
 */
#include "promo/AdButton.hpp"

#include <algorithm>

#include "app/App.hpp"
#include "app/MgrAudio.hpp"
#include "app/MgrData.hpp"
#include "app/MgrLanguage.hpp"
#include "app/MgrTool.hpp"
#include "engine/UI.hpp"
#include "engine/anim/TweenPosition.hpp"
#include "engine/platform/Network.hpp"
#include "engine/render/Texture.hpp"
#include "promo/AdView.hpp"
#include "promo/PromoShared.hpp"
#include "screens/Detection.hpp"
#include "screens/QuitApp.hpp"

namespace {

// Falls back to 0 without an App, so the filters in ChooseApp then compare against id 0.
int OwnAppId() {
    App* app = App::Instance();
    return app ? app->_AppID : 0;
}

ExportType Edition() {
    App* app = App::Instance();
    return app ? app->_ExportType : ExportType::GoogleFree;
}

}  // namespace

void AdButton::Start() {
    if (_LoopShow) {
        // One past the interval (5.6 gives 6.6), so the first Update starts a round instead of
        // waiting a full interval.
        ShowTimer = ShowInterval + 1;
        isShow = true;
    } else {
        StartRoutine("ShowNextAd", ShowNextAd());
    }
    AddClick();
}

// Clearing first keeps exactly one handler, however often this runs: Start calls it, and
// ReenableClick calls it after every tap.
void AdButton::AddClick() {
    if (!_Button) return;
    auto& click = engine::UIEventListener::Get(*_Button).onClick;
    click.Clear();
    click.Add(*this, [this](engine::GameObject& obj) { OnClick(obj); });
}

// Each cycle slides the old picture out, then starts the next round 0.3 seconds later. The timer
// restarts at the slide out, so the interval includes that pause and the loading time.
void AdButton::Update() {
    if (!_LoopShow || !isShow) return;
    if (ShowTimer > ShowInterval) {
        ShowTimer = 0;
        if (_Tween) {
            _Tween->animationCurve = _DownAni;
            _Tween->PlayReverse();
        }
        // The delayed call can run after this button is destroyed, so it holds a Ref and tests it
        // rather than using a bare this.
        engine::Ref<AdButton> self(*this);
        if (MgrTool* tool = App::Tool())
            tool->DelayCall(
                0.3f,
                [self] {
                    if (self) self->ShowNextIfShown();
                },
                true);
    } else {
        ShowTimer += engine::Time::deltaTime();
    }
}

// A tap or Hide within the 0.3 second delay clears isShow, and the round is then dropped.
void AdButton::ShowNextIfShown() {
    if (isShow) StartRoutine("ShowNextAd", ShowNextAd());
}

void AdButton::StartShowNextAd() {
    StartRoutine("ShowNextAd", ShowNextAd());
}

void AdButton::Hide() {
    isShow = false;
    if (_Tween) {
        _Tween->animationCurve = _DownAni;
        _Tween->PlayReverse();
    }
    // Leaves the timer already run out, so the first Update after Resume starts a new round at
    // once.
    ShowTimer = ShowInterval + 1;
}

void AdButton::TrimAndShuffle(std::vector<int>& list, int keep) {
    // A negative count from the server becomes 0; otherwise the loop below would go on erasing
    // from an empty list.
    keep = std::max(keep, 0);
    while (static_cast<int>(list.size()) > keep)
        list.erase(list.begin() + engine::Random::RangeExclusive(0, static_cast<int>(list.size())));
    if (list.empty()) return;
    // More picks than entries shuffle no further; a huge count from the server costs nothing.
    const int picks = std::min(keep, static_cast<int>(list.size()));
    // Each step moves one random entry to the front: {7, 8, 9} with at = 2 becomes {9, 7, 8}. The
    // length never changes, and the same entry may be picked more than once.
    for (int i = 0; i < picks; ++i) {
        const int at = engine::Random::RangeExclusive(0, static_cast<int>(list.size()));
        const int id = list[static_cast<std::size_t>(at)];
        list.erase(list.begin() + at);
        list.insert(list.begin(), id);
    }
}

// Type 0 uses the server's fixed order; any other type draws at random from the flagged records.
// No result means ShowNextAd loads no picture in this round.
std::optional<int> AdButton::ChooseApp() {
    if (!AdView::Message) return std::nullopt;
    const AdMessage& m = *AdView::Message;
    const int own = OwnAppId();
    if (m.Type == 0) {
        if (m.PosterList.empty()) return std::nullopt;
        // The first listed app wins unless it is this one: with own id 5, {5, 12} gives 12 and {5}
        // gives nothing.
        if (m.PosterList.front() != own) return m.PosterList.front();
        if (m.PosterList.size() > 1) return m.PosterList[1];
        return std::nullopt;
    }
    AdView::_PosterMaxNum = m.PosterNum;
    std::vector<int> posters;
    for (const AdItemMessage& item : m.ADItemMessages)
        if (item.RandomAdPoster && item.AppID != own) posters.push_back(item.AppID);
    // Fewer than four poster slots: nothing is picked and the lists stay as they were.
    if (AdView::_PosterMaxNum < 4) return std::nullopt;
    TrimAndShuffle(posters, AdView::_PosterMaxNum);
    // The button shows the first entry of the same shuffled list that is stored here, so the two
    // agree.
    AdView::RandomPosterList = posters;
    std::optional<int> chosen;
    if (!posters.empty()) chosen = posters.front();

    int maxNum = m.AppMaxNum;
    // A pointer to member lets the filter below read the link of the current store. The Apple
    // values are the starting point, which is why the ApplePay case changes nothing.
    std::string AdItemMessage::*link = &AdItemMessage::AppleAdd;
    switch (Edition()) {
        case ExportType::GoogleFree:
        case ExportType::GooglePaid:
            maxNum = m.GoogleMaxNum, link = &AdItemMessage::GoogleAdd;
            break;
        case ExportType::AmazonFree:
        case ExportType::AmazonPaid:
            maxNum = m.AmazonMaxNum, link = &AdItemMessage::AmazonAdd;
            break;
        case ExportType::HuaWeiFree:
        case ExportType::HuaWeiPaid:
            maxNum = m.HuaWeiMaxNum, link = &AdItemMessage::HuaWeiAdd;
            break;
        case ExportType::ApplePay:
            break;
    }
    AdView::_MaxNum = maxNum;
    std::vector<int> icons;
    // An app without a link for this store is left out, since a tap on its icon would have nowhere
    // to go.
    for (const AdItemMessage& item : m.ADItemMessages)
        if (item.RandomAd && !(item.*link).empty()) icons.push_back(item.AppID);
    if (auto it = std::find(icons.begin(), icons.end(), own); it != icons.end()) icons.erase(it);
    engine::Log::Info(std::to_string(icons.size()));
    TrimAndShuffle(icons, maxNum);
    AdView::RandomList = icons;
    return chosen;
}

// Suspends at the delay, the request and every picture load, so members such as isShow can change
// between steps.
engine::Routine AdButton::ShowNextAd() {
    if (_Ad) Detection::AdjustForWideScreen(*_Ad, DetectionType::Ad);
    if (!engine::Network::IsReachable()) {
        // The routine must end right after this, because the object it belongs to is being
        // removed.
        engine::Destroy(gameObject());
        engine::Log::Info("show");
        co_return;
    }
    MgrData* data = App::Data();
    if (NeedConfig) {
        if (data) AdView::AdUrlRoot = data->GetAdServerUrl();
        co_await engine::Seconds{0.1f};
        const std::string address = AdView::AdUrlRoot + "AdConfig.json";
        auto request = engine::WebRequest::Get(address);
        request->SetOwner(*this);
        // The same limit that the parser applies, so a body that is too large is refused during
        // the download already.
        request->SetMaxBodyBytes(promo::kMaxDocumentBytes);
        request->SetQuiet();
        request->SetTimeouts(5, data ? data->AdRequestTimeout_sec : 15);
        co_await request->Wait();
        if (request->succeeded()) {
            if (auto parsed = promo::ParseAdMessage(request->body())) {
                AdView::Message = std::move(parsed);
                // Cleared only after a successful parse. A failed request or a refused document
                // leaves it set, and the next round asks the server again.
                NeedConfig = false;
            }
        }
        engine::Log::Info(address);
    } else if (AdView::Message) {
        engine::Log::Info("不在从服务器拉取，广告json已经缓存到本地。");
    } else {
        // Reached when this button has had its configuration but the shared Message is empty
        // again; the next round then downloads it anew.
        NeedConfig = true;
    }
    // A failed download does not end the round if an earlier one left a Message behind.
    if (!AdView::Message) co_return;

    const std::optional<int> chosen = ChooseApp();
    MgrLanguage* language = App::Language();
    const bool chinese = language && language->GetLanguage() == LanguageType::Chinese;
    // Copies, because the loop below suspends while loading, and another routine may replace
    // Message in that time and leave references into it dangling.
    std::vector<AdItemMessage> records;
    for (const AdItemMessage& item : AdView::Message->ADItemMessages)
        if (chosen && item.AppID == *chosen) records.push_back(item);
    for (const AdItemMessage& item : records) {
        const std::string file = (chinese ? item.TitleButtonTexNameCn : item.TitleButtonTexNameEn) + ".png";
        engine::Log::Info(promo::PictureAddress(AdCacheKind::AD, AdView::AdUrlRoot, file));
        std::shared_ptr<engine::Texture> picture;
        std::string error;
        co_await promo::LoadPicture(*this, AdCacheKind::AD, AdView::AdUrlRoot, file, &picture, &error);
        if (!picture) {
            engine::Log::Info(error);
            // A failed picture only skips this record; the widget keeps what it showed before.
            continue;
        }
        if (auto* tex = _Button ? _Button->GetComponent<engine::UITexture>() : nullptr) {
            tex->texture = std::move(picture);
            tex->SetColor(engine::Color::White());
        }
        if (!_Tween) continue;
        if (!_LoopShow) {
            _Tween->SetEnabled(true);
            _Tween->PlayForward();
        } else if (isShow) {
            _Tween->animationCurve = _UpAni;
            _Tween->PlayForward();
        }
    }
    engine::Log::Info("show");
}

void AdButton::OnClick(engine::GameObject&) {
    // Blocks a second tap from opening another view until ReenableClick puts the handler back.
    // That routine is started below even if no view was opened, so the button does not stay dead.
    if (_Button) engine::UIEventListener::Get(*_Button).onClick.Clear();
    if (MgrAudio* audio = App::Audio()) audio->PlayOneShot("button_press", 1, 1);
    if (engine::Network::IsReachable()) {
        engine::Transform& root = engine::UIRoot::Get(&gameObject().scene()).transform();
        if (engine::GameObject* view = engine::Templates::Instantiate("Ad/AdView", root)) {
            if (auto* v = view->GetComponent<AdView>()) v->_AdButton = this;
            if (_Tween) _Tween->PlayReverse();
            if (auto* back = engine::GameObject::FindObjectOfType<QuitApp>()) back->RegisterView(*view);
            if (_LoopShow) {
                // Pauses the loop behind the opened view, with the timer primed so that Resume
                // brings a new pick immediately.
                ShowTimer = ShowInterval + 1;
                isShow = false;
            }
        }
    }
    StartRoutine("ReenableClick", ReenableClick());
}

engine::Routine AdButton::ReenableClick() {
    co_await engine::Seconds{0.3f};
    AddClick();
}
