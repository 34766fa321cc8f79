/*
 * Activates the tool objects whose name equals the ToolName in the shared data, moving the strip's
 * start trigger first for two of them.
 */
#include "field/ExToolShow.hpp"

#include "app/App.hpp"
#include "app/MgrData.hpp"

void ExToolShow::ShowChosenTool() {
    auto* data = App::Data();
    // The default is written back to the shared data, so later readers of ToolName see the same
    // choice.
    if (data->ToolName.empty() && !Tools.empty() && Tools.front()) data->ToolName = Tools.front()->name();
    for (std::size_t i = 0; i < Tools.size(); ++i) {
        auto& t = Tools[i];
        if (!t || t->name() != data->ToolName) continue;
        // The third and fourth tools start the strip by animation, a little later: start it earlier.
        const bool late = (Tools.size() > 2 && Tools[2] && t->name() == Tools[2]->name()) ||
                          (Tools.size() > 3 && Tools[3] && t->name() == Tools[3]->name());
        // A trigger at x 5 moves to 4.3.
        if (late)
            if (auto* trigger = engine::GameObject::Find("LeftSpwanTrigger"))
                trigger->transform().SetPosition(trigger->transform().position() - engine::Vec3(0.7f, 0, 0));
        t->SetActive(true);
    }
}
