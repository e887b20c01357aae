#pragma once

#include <functional>

#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "platform/widgets/Button.h"
#include "play/picture/PanelPicture.h"

namespace Item {

// A tap on a gallery thumbnail of a finished level opens the picture view on it; thumbnails
// of levels not yet finished do nothing. It only looks: no saved progress changes.
class PictureTap : public Engine::Component {
public:
    Engine::Ref<Engine::Button> button;
    Engine::Ref<UI_Panel::PanelPicture> view;
    std::function<int()> level;  // the level the thumbnail shows now (rows are recycled)

    void Awake() override;
    void OnClick();
};

}  // namespace Item
