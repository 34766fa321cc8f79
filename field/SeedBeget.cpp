/*
 * Handles the pick-up of a crop piece on contact with a collector: effects first, then attachment,
 * then a delayed removal that leaves time for the animation.
 */
#include "field/SeedBeget.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/ParticleSystem.hpp"

void SeedBeget::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("GetSeed")) return;
    if (IsCarrot)
        if (auto* ps = gameObject().GetComponentInChildren<engine::ParticleSystem>(true)) ps->Play();
    auto* anim = GetComponent<engine::Animator>();
    // The tool is known by the name of the collector's parent, and its flag is set before the
    // animator is enabled below.
    if (IsSaccharumLand && anim) {
        if (auto* parent = other.transform().parent()) {
            const std::string& tool = parent->gameObject().name();
            if (tool == "收割4") anim->SetBool("IsGreenTool", true);
            if (tool == "收割5") anim->SetBool("IsPurpleTool", true);
        }
    }
    auto& tr = transform();
    tr.SetPosition({tr.position().x, other.transform().position().y, 0});
    tr.SetParent(&other.transform(), true);
    if (anim) anim->SetEnabled(true);
    engine::Destroy(gameObject(), 1.05f);
}
