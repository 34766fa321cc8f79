#pragma once
#include <deque>
#include <memory>

#include "engine/render/ColorTarget.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

class Texture;

// A strip left behind the moving object: a point is laid whenever the object has moved
// `minVertexDistance` from the last one, and points older than `time` seconds (scaled) are dropped.
// The newest end is startWidth/startColor wide and coloured, the oldest endWidth/endColor. A time of
// 0 or less shows nothing.
class TrailRenderer : public Renderer, public ColorTarget {
public:
    float time = 1.f;
    float startWidth = 0.2f, endWidth = 0.f;
    Color startColor = Color::White(), endColor{1, 1, 1, 0};
    float minVertexDistance = 0.1f;
    bool emitting = true;
    std::shared_ptr<Texture> texture;

    void Clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }

    Color color() const override { return startColor; }
    void SetColor(Color c) override {
        startColor = c;
        endColor = {c.r, c.g, c.b, endColor.a};
    }

    void Draw(DrawList& out) override;
    Rect Bounds() const override;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    struct Point {
        Vec2 pos;
        double born;
    };
    std::vector<Vec2> Points() const;
    std::deque<Point> points_;  // oldest first
};

}  // namespace engine
