/*
 * Lays out the finished-picture view as a hidden card over a dimming backdrop and hands its
 * widgets to a PanelPicture. Texts and picture start empty here; the panel fills them through the
 * references stored during the build. The catalogue and the finished look are given to it first,
 * and the root is switched off last.
 */
#include "app/scenes/PictureView.h"

#include "app/scenes/GameScene.h"
#include "app/scenes/SceneKit.h"
#include "platform/localisation.h"
#include "platform/names.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/SpriteWidget.h"

namespace App {

UI_Panel::PanelPicture& BuildPictureView(Engine::World& world, Engine::Object* parent,
                                         std::shared_ptr<const Data::LevelData> catalogue,
                                         int depth) {
    Engine::Object& root = Kit::Node(world, "PanelPicture", parent, {});
    auto& panel = root.Add<UI_Panel::PanelPicture>();
    panel.lvData = std::move(catalogue);
    panel.look = FinishedPictureLook();
    Kit::Backdrop(world, &root, 0.55f, depth);

    Engine::Object& card =
        Kit::Card(world, "Card", &root, {0.0f, 10.0f}, {660.0f, 1060.0f}, "", depth + 1);
    panel.nameText = Kit::Text(world, "Name", &card, {0.0f, 460.0f}, "", 54, Kit::kInk, depth + 2);
    Engine::Label& level = Kit::Term(world, "LevelText", &card, {0.0f, 400.0f}, "LEVEL_LABEL", 34,
                                     Kit::kInk, depth + 2);
    level.color.a = 0.7f;
    // Term puts a LocalizeParams on the label it makes, so this lookup finds one; through it the
    // panel can set the level term's parameters.
    panel.levelText = level.GetObject().Get<Engine::LocalizeParams>();

    // The picture on its own paper, a little inset from the card.
    Kit::Sliced(world, "Frame", &card, {0.0f, 80.0f}, "picture_blue", {600.0f, 600.0f}, 40.0f, 0.6f,
                depth + 2);
    // One depth above the frame, at the same centre: 560 inside 600 leaves a border of 20 on each
    // side.
    auto& image = Kit::Node(world, "Picture", &card, {0.0f, 80.0f}).Add<Engine::ImageWidget>();
    image.size = {560.0f, 560.0f};
    image.depth = depth + 3;
    panel.picture = image;
    // Keep equal to the side of `image.size` above, so the picture's size and the widget that
    // shows it agree.
    panel.pictureSize = 560;

    // Three buttons of 190 at a spacing of 205 leave gaps of 15. The row reaches 205 + 95 = 300
    // from the centre, inside the card's half width of 330.
    const Engine::Vec2 button{190.0f, 96.0f};
    panel.saveButton = Kit::PillButton(world, "SaveButton", &card, {-205.0f, -290.0f},
                                       "button_green", button, "PICTURE_SAVE", depth + 2);
    panel.replayButton = Kit::PillButton(world, Names::kReplayButton, &card, {0.0f, -290.0f},
                                         "button_blue", button, "PICTURE_REPLAY", depth + 2);
    Engine::Button& back = Kit::PillButton(world, Names::kBackButton, &card, {205.0f, -290.0f},
                                           "button_gray", button, "PICTURE_BACK", depth + 2);
    Kit::BackTo(back);  // the back key closes the view
    panel.backButton = back;
    panel.animationButton =
        Kit::PillButton(world, "AnimationButton", &card, {0.0f, -400.0f}, "button_purple",
                        {400.0f, 96.0f}, "PICTURE_ANIMATION", depth + 2);
    // Empty until the panel has something to tell the player.
    Engine::Label& note =
        Kit::Text(world, "Note", &card, {0.0f, -482.0f}, "", 24, Kit::kInk, depth + 2);
    panel.note = note;

    root.SetActive(false);
    return panel;
}

}  // namespace App
