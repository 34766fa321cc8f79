/*
 * Ties the target's active state to what this object's renderer reports. Start moves the object
 * out from under its parent, so switching that parent off does not switch off the object that has
 * to turn it on again.
 */
#include "field/VisibleRange.hpp"

#include "engine/render/Renderer.hpp"

void VisibleRange::Start() {
    firstName_ = gameObject().name();
    if (!VisibleRoot) {
        VisibleRoot = engine::GameObject::Find("Visible Root");
        if (!VisibleRoot) VisibleRoot = &engine::GameObject::Create("Visible Root", &gameObject().scene());
    }
    auto* parent = transform().parent();
    // The parent is read before the move below; afterwards it would be the shared root.
    if (_Target.IsUnset() && parent) _Target = &parent->gameObject();
    transform().SetParent(&VisibleRoot->transform(), true);
    auto* r = GetComponent<engine::Renderer>();
    Show(r && r->isVisible());
}

void VisibleRange::OnBecameVisible() {
    Show(true);
}

void VisibleRange::OnBecameInvisible() {
    Show(false);
}

void VisibleRange::Show(bool visible) {
    if (_Target) _Target->SetActive(visible);
    gameObject().SetName((visible ? "( 0 0 )   " : "( -  - )   ") + firstName_);
}
