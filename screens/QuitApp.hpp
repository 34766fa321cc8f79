#pragma once
#include <string>
#include <vector>

#include "app/MgrLevel.hpp"
#include "engine/Core.hpp"

// What the back key does when no popup view is open.
enum class BackType { Defult = 0, Quit = 1, Title = 2, EXP = 3 };

// The scene's back-key handler: closes the topmost open popup view, or else quits, loads a scene or
// asks with the leave dialog, as the scene sets.
class QuitApp : public engine::Component {
public:
    BackType _BackType = BackType::Title;
    LoadMode _LoadType = LoadMode::LoadingCacheStreamFadeAsync;
    std::string LevelName = "title";  // scene of the back load, and where the leave dialog leads
    // The open popup views, oldest first. Entries may have been destroyed since; they read as empty
    // and are pruned at the next key press.
    std::vector<engine::Ref<engine::GameObject>> _ViewLists;

    void RegisterView(engine::GameObject& view);
    void PruneViews();
    // What one press of the back key does.
    void OnBackKey();

protected:
    void Update() override;
};
