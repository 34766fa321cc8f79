#pragma once
// Drawing-backend side of textures: the backend in use is told when a texture goes away. A plain
// function pointer, so textures that live in statics can still call it at exit.
#include <cstdint>

namespace engine::detail {

using ForgetTextureFn = void (*)(void* ctx, std::uint64_t uid);
void SetTextureForgetHook(ForgetTextureFn fn, void* ctx);
void ForgetTexture(std::uint64_t uid);

}  // namespace engine::detail
