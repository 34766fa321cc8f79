#pragma once
#include "engine/core/Math.hpp"

namespace engine {

// Anything whose colour and alpha can be read and set (sprites, widgets, labels); colour and alpha
// tweens act on the first component of their object that implements it.
class ColorTarget {
public:
    virtual ~ColorTarget() = default;
    virtual Color color() const = 0;
    virtual void SetColor(Color c) = 0;
    float alpha() const { return color().a; }
    void SetAlpha(float a) {
        Color c = color();
        c.a = a;
        SetColor(c);
    }
};

}  // namespace engine
