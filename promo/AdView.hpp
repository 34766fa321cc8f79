#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Core.hpp"
#include "promo/AdMessage.hpp"

namespace engine {
class UIPanel;
}
class AdButton;
class PosterMove;

// The full-screen list of the maker's other apps (root of the template "Ad/AdView"), laid out in
// units of a 1024-wide screen: a carousel of posters at the top and a grid of tiles, six to a row,
// below it, in a list that scrolls by dragging. It shows the configuration that the promotion
// button loaded into the static fields. Touch gestures of the scene are off while it is open.
class AdView : public engine::Component {
public:
    static inline std::string AdUrlRoot = "https://promo.example.com/ad2/";  // until the button loads
    static inline int _MaxNum = 0;
    static inline int _PosterMaxNum = 0;
    static inline std::optional<AdMessage> Message;
    static inline std::vector<int> RandomList;
    static inline std::vector<int> RandomPosterList;

    std::string _AdItem;    // tile template
    std::string _AdPoster;  // poster template
    engine::Ref<engine::GameObject> _Close;
    engine::Ref<engine::GameObject> _MoveView;    // the scrolling list; parent of the tiles
    engine::Ref<engine::GameObject> _PosterMove;  // parent of the posters
    engine::Ref<engine::GameObject> _Down;        // footer kept below the grid (may be empty)
    engine::Ref<AdButton> _AdButton;              // the button that opened the view
    int PosterSpacing = 570;
    engine::Vec3 GridOrigin{-310, -345, 0};
    engine::Vec2 CellSize{122, 128};
    engine::Ref<PosterMove> posterMove;
    engine::Ref<engine::UIPanel> listPanel;

    void Close();
    void OnCloseClick(engine::GameObject& obj);
    void ShowPosters(std::vector<int>& list);
    engine::Routine PosterRoutine(std::vector<int> list);
    engine::Routine GridRoutine(std::vector<int> list);
    void StartGrid(std::vector<int> list);

    // Scrolls the list by dy UI units, kept between its top and the end of the grid.
    void ScrollBy(float dy);
    // Height of the list's window (the clip region of its panel).
    float WindowHeight() const;
    // Screen pixels of one layout unit.
    float LayoutScale() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    float gridBottom_ = 0;  // lowest y of the placed tiles, in the list's space
    float scrolled_ = 0;
    bool gesturesBack_ = false;
};
