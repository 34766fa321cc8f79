/*
 * Builds animation clips, controllers and override controllers from JSON bytes and registers the
 * loaders that do so with Resources. A loader parses the bytes with ReadJson, lets KindOf decide
 * what the object describes, and passes it to the matching Parse function. Parsing can call back
 * into Resources, since states and overrides name other files. Unknown names are logged and
 * skipped, while a JSON type error abandons the whole file and yields null. The context string
 * passed down is the file name, used for messages and as the default asset name.
 */
#include "engine/anim/detail/AnimJson.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <typeindex>

#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/anim/AnimatorOverrideController.hpp"
#include "engine/core/Log.hpp"
#include "engine/io/Resources.hpp"

namespace engine::detail {

namespace {
using nlohmann::json;

// Cuts the extension only when the last dot comes after the last slash: "a/cow.json" gives
// "a/cow", but "ui.v2/cow" has its dot in a folder name and is returned unchanged.
std::string WithoutExtension(const std::string& file) {
    auto dot = file.rfind('.');
    auto slash = file.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return file;
    return file.substr(0, dot);
}

// An explicit string "type" wins. Otherwise the keys decide, "states" before "controller", and an
// object with neither counts as a clip.
std::string KindOf(const json& j) {
    if (j.contains("type") && j["type"].is_string()) return j["type"].get<std::string>();
    if (j.contains("states")) return "controller";
    if (j.contains("controller")) return "override";
    return "clip";
}

// Leaves out untouched when it returns false, so a caller must not read it then. The match is
// exact, including case.
bool PropertyFromName(const std::string& s, AnimatedProperty& out) {
    static const std::pair<const char*, AnimatedProperty> names[] = {
        {"position.x", AnimatedProperty::PositionX}, {"position.y", AnimatedProperty::PositionY},
        {"position.z", AnimatedProperty::PositionZ}, {"scale.x", AnimatedProperty::ScaleX},
        {"scale.y", AnimatedProperty::ScaleY},       {"scale.z", AnimatedProperty::ScaleZ},
        {"rotation", AnimatedProperty::Rotation},    {"alpha", AnimatedProperty::Alpha}};
    for (auto& [n, p] : names)
        if (s == n) {
            out = p;
            return true;
        }
    return false;
}

std::shared_ptr<AnimationClip> ParseClip(const json& j, const std::string& context) {
    // value() falls back to the default only for an absent key; a key holding the wrong type
    // throws, which the loader catches.
    auto clip = std::make_shared<AnimationClip>(j.value("name", WithoutExtension(context)));
    clip->length = j.value("length", 0.f);
    clip->loop = j.value("loop", false);
    for (auto& s : j.value("sprites", json::array()))
        clip->AddSpriteFrame(s.value("time", 0.f), s.value("sprite", std::string()));
    // Evenly timed frames go through FromFrames and are then added to this clip, so they join
    // whatever "sprites" already put there.
    if (j.contains("frames")) {
        auto frames = j["frames"].get<std::vector<std::string>>();
        float frameTime = j.value("frameTime", 0.1f);
        auto fromFrames = AnimationClip::FromFrames(clip->name, frames, frameTime, clip->loop);
        for (auto& f : fromFrames->spriteFrames)
            clip->AddSpriteFrame(f.time, f.spriteName);
        // A positive "length" in the file wins over the one derived from the frames.
        if (clip->length <= 0) clip->length = fromFrames->length;
    }
    for (auto& c : j.value("curves", json::array())) {
        AnimatedProperty prop;
        std::string pname = c.value("property", std::string());
        if (!PropertyFromName(pname, prop)) {
            Log::Warning(context + ": unknown animated property \"" + pname + "\"");
            // Drops this curve only; the rest of the clip still loads.
            continue;
        }
        std::vector<Keyframe> keys;
        bool tangents = false;
        for (auto& k : c.value("keys", json::array())) {
            Keyframe key{k.value("time", 0.f), k.value("value", 0.f), k.value("in", 0.f),
                         k.value("out", 0.f)};
            // One key with "in" or "out" switches the whole curve to tangents, and keys that give
            // none then use 0, which is flat. Without any, the keys are joined by straight lines.
            tangents = tangents || k.contains("in") || k.contains("out");
            keys.push_back(key);
        }
        clip->SetCurve(prop, tangents ? AnimationCurve(std::move(keys)) : AnimationCurve::Polyline(keys));
    }
    for (auto& e : j.value("events", json::array())) {
        HookArg arg{e.value("string", std::string()), e.value("float", 0.f), e.value("int", 0)};
        clip->AddEvent(e.value("time", 0.f), e.value("function", std::string()), std::move(arg));
    }
    return clip;
}

// As with the other name lookups, out is set only when the result is true.
bool ParamType(const std::string& s, AnimatorParameterType& out) {
    if (s == "bool")
        out = AnimatorParameterType::Bool;
    else if (s == "trigger")
        out = AnimatorParameterType::Trigger;
    else if (s == "float")
        out = AnimatorParameterType::Float;
    else if (s == "int")
        out = AnimatorParameterType::Int;
    else
        return false;
    return true;
}

bool ConditionMode(const std::string& s, AnimatorConditionMode& out) {
    if (s == "if")
        out = AnimatorConditionMode::If;
    else if (s == "ifNot")
        out = AnimatorConditionMode::IfNot;
    else if (s == "greater")
        out = AnimatorConditionMode::Greater;
    else if (s == "less")
        out = AnimatorConditionMode::Less;
    else if (s == "equals")
        out = AnimatorConditionMode::Equals;
    else if (s == "notEqual")
        out = AnimatorConditionMode::NotEqual;
    else
        return false;
    return true;
}

// Fills the controller in the order parameters, states, default state, transitions, so states are
// added before anything refers to them by name.
std::shared_ptr<AnimatorController> ParseController(const json& j, const std::string& context) {
    auto ctrl = std::make_shared<AnimatorController>(j.value("name", WithoutExtension(context)));
    for (auto& p : j.value("parameters", json::array())) {
        AnimatorParameterType type;
        std::string tname = p.value("type", std::string("bool"));
        if (!ParamType(tname, type)) {
            Log::Warning(context + ": unknown parameter type \"" + tname + "\"");
            continue;
        }
        auto& param = ctrl->AddParameter(p.value("name", std::string()), type);
        if (p.contains("default")) {
            const json& d = p["default"];
            // A boolean sets only defaultBool. A number sets both numeric defaults, whatever the
            // declared type: 2.6 gives defaultFloat 2.6 and defaultInt 3, since lround rounds to
            // nearest.
            if (d.is_boolean()) param.defaultBool = d.get<bool>();
            if (d.is_number()) {
                param.defaultFloat = d.get<float>();
                param.defaultInt = static_cast<int>(std::lround(d.get<double>()));
            }
        }
    }
    for (auto& s : j.value("states", json::array())) {
        std::shared_ptr<AnimationClip> clip;
        if (s.contains("clip") && s["clip"].is_string()) {
            std::string path = s["clip"].get<std::string>();
            clip = Resources::Load<AnimationClip>(path);
            // The state is still added below with a null clip, so transitions that name it keep
            // their target.
            if (!clip) Log::Warning(context + ": no clip \"" + path + "\"");
        } else if (s.contains("clip") && s["clip"].is_object()) {
            // The controller's file name serves as context here, so inline clips without a "name"
            // all take the controller's path as theirs.
            clip = ParseClip(s["clip"], context);
        }
        ctrl->AddState(s.value("name", std::string()), clip, s.value("speed", 1.f));
    }
    if (j.contains("defaultState")) ctrl->SetDefaultState(j.value("defaultState", std::string()));
    for (auto& t : j.value("transitions", json::array())) {
        std::string from = t.value("from", std::string("Any"));
        std::string to = t.value("to", std::string());
        // "Any" is reserved and is also the default for a missing "from", so a state called "Any"
        // cannot be the source of an ordinary transition.
        AnimatorTransition& tr =
            from == "Any" ? ctrl->AddAnyStateTransition(to) : ctrl->AddTransition(from, to);
        tr.hasExitTime = t.value("hasExitTime", false);
        tr.exitTime = t.value("exitTime", 1.f);
        tr.offset = t.value("offset", 0.f);
        tr.canTransitionToSelf = t.value("canTransitionToSelf", false);
        for (auto& c : t.value("conditions", json::array())) {
            AnimatorConditionMode mode;
            std::string mname = c.value("mode", std::string("if"));
            if (!ConditionMode(mname, mode)) {
                Log::Warning(context + ": unknown condition mode \"" + mname + "\"");
                continue;
            }
            tr.When(c.value("parameter", std::string()), mode, c.value("threshold", 0.f));
        }
    }
    return ctrl;
}

// A missing base or replacement clip is only logged. The override object is returned even when
// base is null, so a non-null result does not prove that the base was found.
std::shared_ptr<AnimatorOverrideController> ParseOverride(const json& j, const std::string& context) {
    std::string basePath = j.value("controller", std::string());
    auto base = Resources::Load<RuntimeAnimatorController>(basePath);
    if (!base) Log::Warning(context + ": no controller \"" + basePath + "\"");
    auto ov = std::make_shared<AnimatorOverrideController>(base);
    // Kept in a named variable because items() only refers to the object; called on the temporary,
    // it could leave the loop reading a destroyed value.
    const json clips = j.value("clips", json::object());
    for (auto& [original, path] : clips.items()) {
        // A path that is not a string counts as a missing clip instead of throwing.
        auto clip = path.is_string() ? Resources::Load<AnimationClip>(path.get<std::string>()) : nullptr;
        if (!clip)
            Log::Warning(context + ": no clip for \"" + original + "\"");
        else
            ov->Set(original, clip);
    }
    return ov;
}

// Parses a file; null (and an error naming the file) when it is not JSON or not an object.
std::optional<json> ReadJson(const std::string& bytes, const std::string& file) {
    try {
        json j = json::parse(bytes);
        if (j.is_object()) return j;
        Log::Error(file + ": an animation file holds one JSON object");
    } catch (const json::exception& e) {
        Log::Error(file + ": " + e.what());
    }
    return std::nullopt;
}

template <class T>
void RegisterAlias() {
    // Concrete controller types load through the generic one, so one file gives one shared object.
    Resources::RegisterLoader(typeid(T), {"json"}, [](const std::string&, const std::string& file) {
        // The bytes are ignored; the generic load reads the file by its path without extension.
        // The cast gives null when the file holds the other kind, for example an override file
        // requested as AnimatorController.
        return std::dynamic_pointer_cast<T>(
            Resources::Load<RuntimeAnimatorController>(WithoutExtension(file)));
    });
}
}  // namespace

void RegisterAnimLoaders() {
    Resources::RegisterLoader(typeid(AnimationClip), {"json"},
                              [](const std::string& bytes, const std::string& file) {
                                  std::shared_ptr<AnimationClip> out;
                                  auto j = ReadJson(bytes, file);
                                  // A controller or override file requested as a clip gives null
                                  // here without a message.
                                  if (!j || KindOf(*j) != "clip") return out;
                                  try {
                                      out = ParseClip(*j, file);
                                  } catch (const nlohmann::json::exception& e) {
                                      // out is assigned only once ParseClip has returned, so after
                                      // an exception it is still null and no half-filled clip gets
                                      // out.
                                      Log::Error(file + ": " + e.what());
                                  }
                                  return out;
                              });
    Resources::RegisterLoader(typeid(RuntimeAnimatorController), {"json"},
                              [](const std::string& bytes, const std::string& file) {
                                  std::shared_ptr<RuntimeAnimatorController> out;
                                  auto j = ReadJson(bytes, file);
                                  if (!j) return out;
                                  try {
                                      std::string kind = KindOf(*j);
                                      // Another kind, such as "clip", matches neither test and
                                      // leaves out null.
                                      if (kind == "controller") out = ParseController(*j, file);
                                      if (kind == "override") out = ParseOverride(*j, file);
                                  } catch (const nlohmann::json::exception& e) {
                                      Log::Error(file + ": " + e.what());
                                  }
                                  return out;
                              });
    RegisterAlias<AnimatorController>();
    RegisterAlias<AnimatorOverrideController>();
}

}  // namespace engine::detail
