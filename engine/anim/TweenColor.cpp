/*
 * Blends a colour target between two colours, with Apply writing the mix for each eased factor.
 * Target finds the component for reads and writes alike and warns at most once per tween.
 */
#include "engine/anim/TweenColor.hpp"

#include "engine/core/Log.hpp"

namespace engine {

ColorTarget* TweenColor::Target() {
    ColorTarget* t = target_.Get(gameObject());
    if (!t && !target_.everFound() && !warned_) {
        warned_ = true;
        Log::Warning("Colour tween on \"" + gameObject().name() + "\" finds nothing with a colour");
    }
    return t;
}

Color TweenColor::value() {
    ColorTarget* t = Target();
    return t ? t->color() : Color::White();
}

void TweenColor::SetValue(Color c) {
    // Without a target the write is dropped and the tween carries on.
    if (ColorTarget* t = Target()) t->SetColor(c);
}

void TweenColor::Apply(float eased) {
    SetValue(Color::Lerp(from, to, eased));
}

TweenColor& TweenColor::Begin(GameObject& obj, float duration, Color color) {
    auto& tw = Prepare<TweenColor>(obj, duration);
    // Starts from the colour showing now, so a blend restarted midway does not jump back.
    tw.from = tw.value();
    tw.to = color;
    tw.FinishBegin();
    return tw;
}

}  // namespace engine
