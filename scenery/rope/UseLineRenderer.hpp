#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Core.hpp"
#include "engine/render/Material.hpp"

namespace engine {
class LineRenderer;
}

// Draws the rope under this holder as one textured line through its links, and splits the line in
// two where a link breaks or is cut.
class UseLineRenderer : public engine::Component {
public:
    // "Broken Chains Holder" has been made in this scene (only the instance that made it knows it).
    static bool brokenChainsHolderCreated;

    std::shared_ptr<engine::Material> ropeMaterial;
    float width = 0;  // 0 or less: the first link's sprite width

    void AddLink(engine::Transform& link);
    // Moves the links from the one named linkName on to a new holder "new part" with a line of its
    // own (broken or cut links go to "Broken Chains Holder"); with newMatPerChunk both lines get
    // material copies whose tiling keeps the texture's size per link.
    void SplitAt(const std::string& linkName, bool newMatPerChunk);

    engine::LineRenderer* line() const { return Line.get(); }
    std::vector<engine::GameObject*> links() const;
    engine::GameObject* brokenHolder() const { return BrokenHolder.get(); }

protected:
    void Start() override;
    void Update() override;

private:
    void Begin();
    engine::LineRenderer& FindOrAddLine();
    void RefillLinksFromChildren();

    engine::Ref<engine::LineRenderer> Line;
    std::vector<engine::Ref<engine::GameObject>> Links;
    bool HasLinks = false;
    engine::Ref<engine::GameObject> BrokenHolder;
    bool IsStarted = false;
    float LinkCountAtSplit = 0;
};
