#pragma once
#include <string>
#include <vector>

#include "engine/Core.hpp"

// A pool of copies of one template object. Copies wait inactive under `Parent`; Get hands out the
// first inactive one (or makes a new one when all are out), Release takes one back.
class ObjectPool {
public:
    // Makes `count` copies of `templateObject` at the origin, named `name`, under `parent`, inactive.
    ObjectPool(engine::GameObject& templateObject, int count, std::string name, engine::GameObject* parent);

    engine::GameObject* Get();
    void Release(engine::GameObject& obj);
    void Remove(engine::GameObject& obj);

    std::vector<engine::Ref<engine::GameObject>> Objects;
    engine::Ref<engine::GameObject> Template;
    std::string ObjectName;
    engine::Ref<engine::GameObject> Parent;  // the object whose transform holds the waiting copies

private:
    engine::GameObject* Make();
};

// A fresh copy of a template object (one made from a registered template), at the origin with no
// rotation, at the scene root; null when it cannot be copied.
engine::GameObject* CopyOf(const engine::GameObject& templateObject);
