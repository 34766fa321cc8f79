/*
 * Forwards to the current render module and turns its absence into false, null or a clear colour.
 */
#include "engine/render/Screenshot.hpp"

#include "engine/render/RenderModule.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

bool Screenshot::Save(const std::filesystem::path& file) {
    auto* m = RenderModule::Get();
    return m && m->SavePng(file);
}

std::shared_ptr<Texture> Screenshot::Capture() {
    auto* m = RenderModule::Get();
    return m ? m->Capture() : nullptr;
}

Color Screenshot::ReadPixel(int x, int y) {
    auto t = Capture();
    if (!t) return Color::Clear();
    // Rows count from the top: in a 720-high frame, y 0 reads row 719.
    return t->GetPixel(x, t->height() - 1 - y);
}

}  // namespace engine
