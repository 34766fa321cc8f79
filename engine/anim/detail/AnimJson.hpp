#pragma once

namespace engine::detail {

// Teaches Resources to load clips and controllers from JSON files (under assets/Animations/):
//   clip:       {"type": "clip", "name", "length", "loop",
//                "sprites": [{"time", "sprite"}]  or  "frames": ["<sprite>", ...], "frameTime" (0.1 s each),
//                "curves": [{"property": "position.x|y|z", "scale.x|y|z", "rotation" or "alpha",
//                            "keys": [{"time", "value", "in", "out"}]}],   (no tangents: straight lines)
//                "events": [{"time", "function", "string", "float", "int"}]}
//   controller: {"type": "controller", "name", "defaultState",
//                "parameters": [{"name", "type": "bool|trigger|float|int", "default"}],
//                "states": [{"name", "clip": "<resource path>" or an inline clip, "speed"}],
//                "transitions": [{"from": "<state>" or "Any", "to", "hasExitTime", "exitTime", "offset",
//                                 "canTransitionToSelf",
//                                 "conditions": [{"parameter", "mode":
//                                 "if|ifNot|greater|less|equals|notEqual",
//                                                 "threshold"}]}]}
//   override:   {"type": "override", "controller": "<resource path>", "clips": {"<original clip name>":
//   "<path>"}}
void RegisterAnimLoaders();

}  // namespace engine::detail
