#pragma once
// Drawing: backends, cameras, textures, sprites and atlases, renderers, text and screenshots.
#include "engine/render/Camera.hpp"
#include "engine/render/ColorTarget.hpp"
#include "engine/render/RenderModule.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Screen.hpp"
#include "engine/render/Screenshot.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Texture.hpp"
