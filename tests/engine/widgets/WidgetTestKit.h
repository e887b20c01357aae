/*
 * Drives a world of sprite widgets from a test: objects are made with a place and a size, pointer
 * events go in as screen points, and every event is followed by one stepped frame so its effect
 * can be checked straight away. A counting component can be put on an object to record the clicks
 * and toggles it is told of.
 */
#pragma once

#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/Widget.h"

namespace WidgetTest {

// A world with scripted pointer input in screen units (origin at the centre, y up).
struct Stage {
    Engine::World world;

    Engine::Object& Make(const std::string& name, Engine::Vec2 pos, Engine::Vec2 size,
                         Engine::Object* parent = nullptr) {
        Engine::Object& o = world.CreateObject(name, parent);
        o.SetLocalPosition({pos.x, pos.y, 0.0f});
        auto& w = o.Add<Engine::SpriteWidget>();
        w.size = size;
        return o;
    }
    Engine::Vec2 Pointer(Engine::Vec2 screen) {
        return Engine::Widgets::ScreenToPointer(world, screen);
    }
    void Frame() { world.Step(1.0f / 60.0f); }
    void Down(Engine::Vec2 p) {
        world.GetInput().PushPointerDown(Pointer(p));
        Frame();
    }
    void Move(Engine::Vec2 p) {
        world.GetInput().PushPointerMove(Pointer(p));
        Frame();
    }
    void Up(Engine::Vec2 p) {
        world.GetInput().PushPointerUp(Pointer(p));
        Frame();
    }
    void Tap(Engine::Vec2 p) {
        Down(p);
        Up(p);
    }
};

class Clicks : public Engine::Component {
public:
    int count = 0;
    int toggles = 0;
    // Value of the latest toggle; it is false before the first one too, so check toggles with it.
    bool last = false;
    void OnClick() { ++count; }
    void OnToggle(bool v) {
        ++toggles;
        last = v;
    }
};

}  // namespace WidgetTest
