#pragma once

// Files dropped on the window while the scene it sits in runs, handed on one by one.
#include <string>

#include "platform/engine/Signal.h"
#include "platform/engine/World.h"

namespace Item {

class DropTarget : public Engine::Component {
public:
    Engine::Signal<const std::string&> onDrop;

    void Update() override {
        for (const std::string& path : GetWorld().GetInput().FilesDropped()) onDrop(path);
    }
};

}  // namespace Item
