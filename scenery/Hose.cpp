/*
 * Builds the chain once at start: it derives a segment count from the gap, places copies of the
 * template from A to B and hinges them together. Segments keeps the order from A to B, while
 * OrderedSegments is a copy that is reversed for BA.
 */
#include "scenery/Hose.hpp"

#include <cfenv>
#include <cmath>

#include "engine/Physics.hpp"

using engine::GameObject;
using engine::Vec3;

int Hose::SegmentsFor(float distance, float precision) {
    // Written as negated comparisons so that NaN is rejected too; the logarithm below needs a
    // positive value.
    if (!(precision > 0) || !(distance > 0)) return 0;
    // The float inputs carry rounding noise of a few parts in ten million: read each as the decimal it
    // was written as (to 6 significant digits) before dividing, so exact halves stay halves.
    auto decimal = [](float v) {
        // For 0.7 the logarithm rounds down to -1, so the scale is 10^6 and the stored 0.69999999
        // becomes 700000 / 10^6.
        const double scale = std::pow(10.0, 5 - std::floor(std::log10(std::fabs(static_cast<double>(v)))));
        return std::round(static_cast<double>(v) * scale) / scale;
    };
    double q = decimal(distance) / decimal(precision);
    const double half = std::round(q * 2) / 2;
    // A quotient a hair off a half is put exactly on it, so 3.5 gives 4 and 2.5 gives 2.
    if (std::fabs(q - half) < 1e-9 * std::max(1.0, q)) q = half;
    return static_cast<int>(std::nearbyint(q));  // the default rounding sends halves to the even number
}

void Hose::BuildChain() {
    if (!A || !B || HPoint.empty()) return;
    const Vec3 a = A->transform().position(), b = B->transform().position();
    const float distance = engine::Vec2::Distance(a.xy(), b.xy());
    const int n = SegmentsFor(distance, precision);
    SegmentCount = n;
    Segments.clear();
    OrderedSegments.clear();
    if (n < 1) {
        engine::Log::Warning("Hose \"" + gameObject().name() +
                             "\" has its ends closer than half a segment: no segments made");
        return;
    }
    auto* bodyA = A->GetComponent<engine::Rigidbody2D>();
    auto* bodyB = B->GetComponent<engine::Rigidbody2D>();
    for (int k = 0; k < n; ++k) {
        // Starting at k + 1 puts no segment on A and the last one on B: n = 4 gives 0.25, 0.5,
        // 0.75 and 1.
        const float t = static_cast<float>(k + 1) / static_cast<float>(n);
        GameObject* seg = engine::Templates::Instantiate(HPoint, a + (b - a) * t, transform().rotation());
        if (!seg) return;
        if (auto* hinge = seg->GetComponent<engine::HingeJoint2D>())
            hinge->connectedBody = k == 0 ? bodyA : Segments.back()->GetComponent<engine::Rigidbody2D>();
        seg->transform().SetParent(&transform(), true);
        Segments.emplace_back(seg);
    }
    // The last segment's own hinge already holds the one before it, so B needs a second one.
    auto& toB = Segments.back()->AddComponent<engine::HingeJoint2D>();
    toB.connectedBody = bodyB;
    OrderedSegments = Segments;
    if (_direction == HoseDirection::BA) std::reverse(OrderedSegments.begin(), OrderedSegments.end());
}
