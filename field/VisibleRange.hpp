#pragma once
#include <string>

#include "engine/core/Component.hpp"

// Keeps a target object active only while this object's renderer can be seen. The object moves under
// the shared root "Visible Root" and its name shows whether it is in view.
class VisibleRange : public engine::Component {
public:
    // The object switched on and off; the parent's object when not set.
    engine::Ref<engine::GameObject> _Target;
    static inline engine::Ref<engine::GameObject> VisibleRoot;

    void OnBecameVisible() override;
    void OnBecameInvisible() override;

protected:
    void Start() override;

private:
    void Show(bool visible);
    std::string firstName_;
};
