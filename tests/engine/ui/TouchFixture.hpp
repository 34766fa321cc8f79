#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Render.hpp"
#include "engine/UI.hpp"
#include "engine/core/PointQuery.hpp"
#include "engine/platform/Application.hpp"
#include "support/TestWorld.hpp"

namespace engine::test {

// A stand-in collider: an axis-aligned box of `size` world units around its object.
class FakeBox : public Component {
public:
    Vec2 size{1, 1};
    bool Contains(Vec2 p) const {
        Vec3 c = transform().position();
        Vec3 s = transform().lossyScale();
        return std::abs(p.x - c.x) <= size.x * std::abs(s.x) / 2 &&
               std::abs(p.y - c.y) <= size.y * std::abs(s.y) / 2;
    }
};

// A world with a 1280 x 720 screen, a main camera (72 px per unit, looking at the origin) that is an
// event camera, and a point query over the fake boxes.
class TouchWorld : public TestWorld {
public:
    Camera* cam = nullptr;
    std::vector<std::string> log;

    TouchWorld() {
        SetPointQuery([](Vec2 p, std::uint32_t mask) {
            std::vector<GameObject*> out;
            SceneManager::ForEachLoadedScene([&](Scene& s) {
                for (FakeBox* b : s.FindObjectsOfType<FakeBox>())
                    if (b->isActiveAndEnabled() && (mask & (1u << b->gameObject().layer())) && b->Contains(p))
                        out.push_back(&b->gameObject());
            });
            return out;
        });
        GameObject& g = Create("Main Camera");
        g.SetTag("MainCamera");
        g.transform().SetPosition(Vec3(0, 0, -10));
        cam = &g.AddComponent<Camera>();
        cam->orthographicSize = 5;
        g.AddComponent<UICamera>();
    }
    ~TouchWorld() { SetPointQuery(nullptr); }

    // A world object with a box and a listener that logs "<name> <event>".
    GameObject& Box(const std::string& name, Vec3 pos, Vec2 size = {1, 1}, Transform* parent = nullptr) {
        GameObject& g = Create(name);
        if (parent) g.transform().SetParent(parent, false);
        g.transform().SetLocalPosition(pos);
        g.AddComponent<FakeBox>().size = size;
        Listen(g);
        return g;
    }
    void Listen(GameObject& g) {
        auto& l = UIEventListener::Get(g);
        l.onClick.Add([this](GameObject& o) { log.push_back(o.name() + " click"); });
        l.onPress.Add(
            [this](GameObject& o, bool down) { log.push_back(o.name() + (down ? " down" : " up")); });
        l.onDragStart.Add([this](GameObject& o) { log.push_back(o.name() + " dragstart"); });
        l.onDrag.Add([this](GameObject& o, Vec2 d) {
            log.push_back(o.name() + " drag " + std::to_string(int(d.x)) + "," + std::to_string(int(d.y)));
        });
        l.onDragEnd.Add([this](GameObject& o) { log.push_back(o.name() + " dragend"); });
    }
    void Touch(Vec2 screen, TouchPhase phase, int finger = 0) {
        Input::InjectTouch(finger, screen, phase);
        Step();
    }
    void Tap(Vec2 screen) {
        Touch(screen, TouchPhase::Began);
        Touch(screen, TouchPhase::Ended);
    }
};

using Log = std::vector<std::string>;

}  // namespace engine::test
