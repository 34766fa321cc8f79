/*
 * Fills the promotion view from the static configuration and keeps its list scrollable until it is
 * closed. Start picks the poster and grid id lists by configuration type and store edition, then
 * starts two routines that place one poster or tile at a time with short waits. Both routines turn
 * ids into records through RecordsOf and leave out the running app. Drags on the list or on a tile
 * go to ScrollBy, which depends on the grid bottom that GridRoutine updates with each tile.
 * Closing hands control back to the button that opened the view and gives the scene its gestures
 * back, once.
 */
#include "promo/AdView.hpp"

#include <algorithm>

#include "app/App.hpp"
#include "app/MgrAudio.hpp"
#include "app/MgrTool.hpp"
#include "engine/UI.hpp"
#include "engine/io/Resources.hpp"
#include "engine/render/Screen.hpp"
#include "promo/AdButton.hpp"
#include "promo/AdItem.hpp"
#include "promo/PosterMove.hpp"
#include "screens/Detection.hpp"

namespace {

int OwnAppId() {
    App* app = App::Instance();
    return app ? app->_AppID : 0;
}

// The records of the configuration with this app id, in record order.
std::vector<const AdItemMessage*> RecordsOf(int id) {
    // The pointers lead into AdView::Message itself, so they are valid only while that
    // configuration is neither replaced nor reset. An id may have no record or several; without a
    // configuration the result is empty.
    std::vector<const AdItemMessage*> out;
    if (!AdView::Message) return out;
    for (const AdItemMessage& m : AdView::Message->ADItemMessages)
        if (m.AppID == id) out.push_back(&m);
    return out;
}

}  // namespace

void AdView::Start() {
    // The layout is made for a 1024-wide screen.
    const float scale = static_cast<float>(engine::Screen::width()) / 1024.f;
    // On a 2048-wide screen the scale is 2, so 10 layout units cover 20 pixels. LayoutScale reads
    // this value back to convert drags.
    transform().SetLocalScale({scale, scale, 1});
    if (MgrTool* tool = App::Tool()) {
        tool->DisableGestures(true);
        // Remembers that this view switched the gestures off, so that Close or OnDestroy switches
        // them on again, and only one of them does.
        gesturesBack_ = true;
    }
    // The panel must be found before the footer is placed further down, because WindowHeight gives
    // 0 without it.
    if (_MoveView) listPanel = _MoveView->GetComponent<engine::UIPanel>();
    if (_PosterMove) posterMove = _PosterMove->GetComponent<PosterMove>();
    if (_Close) Detection::AdjustForWideScreen(*_Close, DetectionType::AdClose);

    if (Message) {
        // A type other than 0 uses the lists kept in RandomPosterList and RandomList; type 0 uses
        // the configuration's own lists, where the grid depends on the store edition but the
        // posters do not.
        if (Message->Type != 0) {
            ShowPosters(RandomPosterList);
            StartRoutine("GridRoutine", GridRoutine(RandomList));
        } else {
            ShowPosters(Message->PosterList);
            std::vector<int>* list = &Message->GoogleList;
            switch (App::Instance() ? App::Instance()->_ExportType : ExportType::GoogleFree) {
                case ExportType::GoogleFree:
                case ExportType::GooglePaid:
                    list = &Message->GoogleList;
                    break;
                case ExportType::AmazonFree:
                case ExportType::AmazonPaid:
                    list = &Message->AmazonList;
                    break;
                case ExportType::HuaWeiFree:
                case ExportType::HuaWeiPaid:
                    list = &Message->HuaWeiList;
                    break;
                case ExportType::ApplePay:
                    list = &Message->AppleList;
                    break;
            }
            StartRoutine("GridRoutine", GridRoutine(*list));
        }
    }
    if (_Close) {
        auto& click = engine::UIEventListener::Get(*_Close).onClick;
        // Drops the handlers already on the button, so that a click runs this view's closing
        // sequence alone.
        click.Clear();
        click.Add(*this, [this](engine::GameObject& obj) { OnCloseClick(obj); });
    }
    // First place for the footer, one unit above the window's lower edge; GridRoutine moves it
    // once the number of rows is known.
    if (_Down) _Down->transform().SetLocalPosition({0, 1 - WindowHeight(), 0});
    if (_MoveView)
        engine::UIEventListener::Get(*_MoveView)
            .onDrag.Add(*this, [this](engine::GameObject&, engine::Vec2 delta) {
                // Drag deltas arrive in screen pixels while ScrollBy counts layout units: at scale
                // 2, a drag of 10 pixels scrolls 5 units.
                ScrollBy(delta.y / LayoutScale());
            });
    AddHook("Close", [this] { Close(); });
}

void AdView::OnDestroy() {
    // However the view goes (the back key, a scene load), the scene hears touches again.
    if (gesturesBack_) {
        gesturesBack_ = false;
        if (MgrTool* tool = App::Tool()) tool->EnableGestures(true);
    }
}

float AdView::LayoutScale() const {
    const float s = transform().localScale().x;
    // Callers divide by this, so a zero or negative scale is replaced by 1.
    return s > 0 ? s : 1;
}

float AdView::WindowHeight() const {
    return listPanel ? listPanel->clipRegion.h : 0;
}

// Changes the list it is given, and Start passes the static lists, so the changes outlast this
// view. PosterRoutine then works on its own copy.
void AdView::ShowPosters(std::vector<int>& list) {
    engine::Log::Info("poster" + std::to_string(list.size()));
    const int own = OwnAppId();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] != own) continue;
        list.erase(std::find(list.begin(), list.end(), own));
    }
    // A negative PosterNum counts as 0, as does a missing configuration.
    const int posterNum = Message ? std::max(Message->PosterNum, 0) : 0;
    if (static_cast<int>(list.size()) > posterNum) list.pop_back();
    StartRoutine("PosterRoutine", PosterRoutine(list));
}

engine::Routine AdView::PosterRoutine(std::vector<int> list) {
    const int own = OwnAppId();
    int k = -1;
    for (int id : list) {
        if (id == own) continue;
        ++k;
        for (const AdItemMessage* record : RecordsOf(id)) {
            // Checked again for each record because the parent may have been destroyed during the
            // wait after the previous poster.
            if (!_PosterMove) co_return;
            const AdItemMessage message = *record;
            engine::GameObject* poster = engine::Templates::Instantiate(_AdPoster, _PosterMove->transform());
            if (!poster) co_return;
            if (auto* p = poster->GetComponent<AdPoster>()) p->StartLoad(message);
            if (posterMove) posterMove->_PosterLists.emplace_back(*poster);
            // Posters fan out from the middle, odd k to the left and even k to the right: k = 0,
            // 1, 2, 3, 4 gives slots 0, -1, 1, -2, 2, which is x = 0, -570, 570, -1140, 1140 at
            // the default spacing.
            int slot = (k + 1) / 2;
            if (k % 2 == 1) slot = -slot;
            poster->transform().SetLocalPosition({static_cast<float>(slot * PosterSpacing), -145, 0});
            co_await engine::Seconds{0.1f};
        }
    }
}

void AdView::StartGrid(std::vector<int> list) {
    StartRoutine("GridRoutine", GridRoutine(std::move(list)));
}

// Takes the list by value because the routine is suspended between tiles and must not depend on
// the caller's list.
engine::Routine AdView::GridRoutine(std::vector<int> list) {
    const int own = OwnAppId();
    int n = 0, row = 0;
    for (int id : list) {
        if (id == own) continue;
        for (const AdItemMessage* record : RecordsOf(id)) {
            if (!_MoveView) co_return;
            const AdItemMessage message = *record;
            // Tiles fill rows from left to right, six to a row. The eighth tile has n = 7, so
            // column 1 and row 1, and lands at x = -310 + 122 = -188, y = -345 - 128 = -473 with
            // the default sizes.
            const int column = n % 6;
            row = n / 6;
            engine::GameObject* tile = engine::Templates::Instantiate(_AdItem, _MoveView->transform());
            if (!tile) co_return;
            if (auto* item = tile->GetComponent<AdItem>()) item->StartLoad(message);
            tile->transform().SetLocalPosition(
                {GridOrigin.x + column * CellSize.x, GridOrigin.y - row * CellSize.y, GridOrigin.z});
            // Each tile needs its own drag handler so that a drag beginning on a tile scrolls the
            // list too.
            engine::UIEventListener::Get(*tile).onDrag.Add(
                *this,
                [this](engine::GameObject&, engine::Vec2 delta) { ScrollBy(delta.y / LayoutScale()); });
            // Updated with each tile, so the list can already be scrolled over the rows placed so
            // far. With two rows it is -345 - 256 - 10 = -611.
            gridBottom_ = GridOrigin.y - (row + 1) * CellSize.y - 10;
            ++n;
            co_await engine::Seconds{0.06f};
        }
    }
    if (_Down) {
        const float d = GridOrigin.y - (row + 1) * CellSize.y - 10;
        const float h = WindowHeight();
        // The footer goes below the last row if the grid is taller than the window, else to the
        // window's lower edge. With d = -611, a window of 500 puts it at -610 and a window of 700
        // at -699. An empty grid is measured as one row.
        _Down->transform().SetLocalPosition({0, h < -d ? d + 1 : 1 - h, 0});
    }
}

void AdView::ScrollBy(float dy) {
    if (!_MoveView || !listPanel) return;
    // The list moves up by at most as much as the grid reaches below the window.
    const float most = std::max(0.f, -gridBottom_ - WindowHeight());
    // With the grid bottom at -611 and a window of 500, the limit is 111: a drag of 30 from 100
    // stops at 111 and moves the list by 11. A grid that fits the window has limit 0 and stays
    // put.
    const float to = std::clamp(scrolled_ + dy, 0.f, most);
    const float step = to - scrolled_;
    if (step == 0) return;
    scrolled_ = to;
    engine::Vec3 p = _MoveView->transform().localPosition();
    _MoveView->transform().SetLocalPosition({p.x, p.y + step, p.z});
    listPanel->clipRegion.y -= step;  // the window stays where it is on screen
}

void AdView::OnCloseClick(engine::GameObject&) {
    if (MgrAudio* audio = App::Audio()) audio->PlayOneShot("button_press", 1, 1);
    MgrTool* tool = App::Tool();
    if (!tool) return;
    if (_Close) tool->Pulse(*_Close, 0, false);
    // The view may be destroyed within the half second before the delayed call, so the call holds
    // a Ref and checks it instead of using a bare this.
    engine::Ref<AdView> self(*this);
    tool->DelayCall(
        0.5f,
        [self] {
            if (self) self->Close();
        },
        true);
}

void AdView::Close() {
    if (_AdButton) {
        // A button in loop mode only needs its flag set; otherwise its next ad is started as a
        // routine on the button, since this view is about to be destroyed.
        if (_AdButton->_LoopShow)
            _AdButton->isShow = true;
        else
            _AdButton->StartRoutine("ShowNextAd", _AdButton->ShowNextAd());
        _AdButton = nullptr;
    }
    if (gesturesBack_) {
        // Cleared before the view is destroyed, so that OnDestroy does not enable the gestures a
        // second time.
        gesturesBack_ = false;
        if (MgrTool* tool = App::Tool()) tool->EnableGestures(true);
    }
    engine::Destroy(gameObject());
    engine::Resources::UnloadUnusedAssets();
}
