#include "field/Seed.hpp"

#include "engine/core/Scene.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"

void Seed::Awake() {
    AddHook("DontRotate", [this] { DontRotate(); });
}

void Seed::Start() {
    Invoke("DontRotate", 2);
}

void Seed::DontRotate() {
    if (auto* body = GetComponent<engine::Rigidbody2D>()) body->SetDrag(40);
}

void SeedRest::Start() {
    StartRoutine("Settle", Settle());
}

engine::Routine SeedRest::Settle() {
    auto* body = GetComponent<engine::Rigidbody2D>();
    if (!body) co_return;
    // Not before the seed's own drag has brought it down (2 s after it was made).
    co_await engine::Seconds{2.2f};
    while (body->velocity().Length() > restSpeed)
        co_await engine::Seconds{0.25f};
    body->SetBodyType(engine::RigidbodyType2D::Static);
    // Its work is done: one component fewer on every seed for the frame's sweeps.
    engine::Destroy(*this);
}

void SeedShow::OnBecameVisible() {
    if (Seeds) Seeds->SetActive(true);
}

void SeedShow::OnBecameInvisible() {
    if (Seeds) Seeds->SetActive(false);
}

engine::Color TemplateSpriteColour(const std::string& templateName) {
    engine::Color colour = engine::Color::White();
    if (templateName.empty() || !engine::Templates::Has(templateName)) return colour;
    if (auto* probe = engine::Templates::Instantiate(templateName)) {
        if (auto* sr = probe->GetComponent<engine::SpriteRenderer>()) colour = sr->color();
        engine::DestroyImmediate(*probe);
    }
    return colour;
}
