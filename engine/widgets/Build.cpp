/*
 * Shorthand for building widget trees in code: each function creates a child object, sets it up
 * and returns a reference for further tuning. Sprite and Text start from Node, and Sliced starts
 * from Sprite, so naming and placement happen in one place.
 */
#include "platform/widgets/Build.h"

namespace Engine::Build {

Object& Node(World& world, const std::string& name, Object* parent, Vec2 pos) {
    Object& o = world.CreateObject(name, parent);
    o.SetLocalPosition({pos.x, pos.y, 0.0f});
    return o;
}

SpriteWidget& Sprite(World& world, const std::string& name, Object* parent, Vec2 pos,
                     const std::string& sprite, Vec2 size, int depth) {
    auto& w = Node(world, name, parent, pos).Add<SpriteWidget>();
    w.SetSprite(sprite);
    // A width of zero or less asks for the sprite's own pixel size, so the sprite has to be set
    // first.
    if (size.x > 0.0f)
        w.size = size;
    else
        w.MakePixelPerfect();
    w.depth = depth;
    return w;
}

SpriteWidget& Sliced(World& world, const std::string& name, Object* parent, Vec2 pos,
                     const std::string& sprite, Vec2 size, float border, float borderScale,
                     int depth) {
    SpriteWidget& w = Sprite(world, name, parent, pos, sprite, size, depth);
    w.type = SpriteWidget::Type::Sliced;
    w.border = {border, border, border, border};
    w.borderScale = borderScale;
    return w;
}

Label& Text(World& world, const std::string& name, Object* parent, Vec2 pos,
            const std::string& text, int fontSize, Color color, int depth) {
    auto& l = Node(world, name, parent, pos).Add<Label>();
    l.fontSize = fontSize;
    l.color = color;
    l.depth = depth;
    // Text goes last because an auto-sized label measures itself here with the font size set
    // above.
    l.SetText(text);
    return l;
}

}  // namespace Engine::Build
