#pragma once

// Files dropped on the window while the scene it sits in runs, handed on one by one: on the
// top input layer when it lies under one, else only while no layer shows (an advert or a page
// over it takes the drop, as it takes the pointer).
#include <string>

#include "platform/engine/Signal.h"
#include "platform/engine/World.h"
#include "platform/widgets/InputLayer.h"

namespace Item {

class DropTarget : public Engine::Component {
public:
    Engine::Signal<const std::string&> onDrop;

    void Update() override {
        for (const std::string& path : Engine::Widgets::InputFor(*this).FilesDropped())
            onDrop(path);
    }
};

}  // namespace Item
