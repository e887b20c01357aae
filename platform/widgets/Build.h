#pragma once

// Small builders for laying widgets out in code: an object at a local position with one
// widget on it. Scene authors and the sandbox's own screens share them.
#include <string>

#include "platform/engine/World.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/SpriteWidget.h"

namespace Engine::Build {

Object& Node(World& world, const std::string& name, Object* parent, Vec2 pos);
// A sprite of the atlas; with a zero size it takes the sprite's own pixel size.
SpriteWidget& Sprite(World& world, const std::string& name, Object* parent, Vec2 pos,
                     const std::string& sprite, Vec2 size, int depth);
// A nine-sliced sprite; `border` in sprite pixels, drawn at `borderScale` units per pixel.
SpriteWidget& Sliced(World& world, const std::string& name, Object* parent, Vec2 pos,
                     const std::string& sprite, Vec2 size, float border, float borderScale,
                     int depth);
Label& Text(World& world, const std::string& name, Object* parent, Vec2 pos,
            const std::string& text, int fontSize, Color color, int depth);

}  // namespace Engine::Build
