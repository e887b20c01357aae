#pragma once

// Drawing as the game sees it: sprites and the atlas, canvases, cameras, sprite renderers,
// particle bursts, the render system with its screen layers, and PNG in and out.
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Png.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
