#include "menus/gallery/ItemLevel.h"

#include <string>

#include "frame/data/GameData.h"
#include "platform/widgets/Button.h"
#include "play/snapshot/Library.h"

namespace Item {

void ItemLevel::Setup(int id) {
    itemId = id;
    const bool finished = id < Data::GameData::Level();
    if (Engine::SpriteWidget* frame = s.Get()) {
        const char* face = finished ? "picture_blue" : "picture_gray";
        frame->SetSprite(face);
        // A button on the frame puts its own normal face back on every hover and press.
        if (Engine::Button* button = frame->GetObject().Get<Engine::Button>())
            button->SetNormalSprite(face);
    }
    if (Engine::ImageWidget* image = levelImage.Get()) {
        // A finished level without a readable snapshot keeps the blue frame and no picture.
        Engine::Sprite picture = finished ? Data::Library::Instance()->S(id) : Engine::Sprite();
        if (picture) {
            image->SetSprite(picture);
            image->GetObject().SetActive(true);
        } else {
            image->Clear();
            image->GetObject().SetActive(false);
        }
    }
    if (Engine::ImageWidget* faint = outline.Get()) {
        Engine::Sprite art = !finished && outlines ? outlines->Get(id) : Engine::Sprite();
        if (art) {
            faint->SetSprite(art);
            faint->GetObject().SetActive(true);
        } else {
            faint->Clear();
            faint->GetObject().SetActive(false);
        }
    }
    if (Engine::Label* label = idText.Get()) label->SetText(std::to_string(id));
}

}  // namespace Item
