#pragma once
#include <string>
#include <vector>

#include "engine/Core.hpp"

enum class HoseDirection { AB = 0, BA = 1 };

// A hose between two points with rigid bodies: when the scene starts, evenly spaced copies of a
// segment template fill the gap from A to B, each hinged to the one before, the first to A and the
// last also to B.
class Hose : public engine::Component {
public:
    engine::Ref<engine::GameObject> A, B;
    float precision = 0.2f;  // wanted spacing between segments
    std::string HPoint;      // segment template (a rigid body and a hinge joint)
    HoseDirection _direction = HoseDirection::AB;

    // The number of segments for a distance: the nearest whole number to distance / precision, halves
    // to the even one, taken on the quotient the two numbers mean (0.7 / 0.2 is 3.5, not 3.4999998).
    static int SegmentsFor(float distance, float precision);

    int segmentCount() const { return SegmentCount; }
    const std::vector<engine::Ref<engine::GameObject>>& segments() const { return Segments; }
    const std::vector<engine::Ref<engine::GameObject>>& orderedSegments() const { return OrderedSegments; }

protected:
    void Start() override { BuildChain(); }

private:
    void BuildChain();
    int SegmentCount = 0;
    std::vector<engine::Ref<engine::GameObject>> Segments;
    std::vector<engine::Ref<engine::GameObject>> OrderedSegments;
};
