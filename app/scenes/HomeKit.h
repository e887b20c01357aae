#pragma once

// What the screens of the home scene share: depth bands, the paper, and the page furniture
// (a page's paper, its entrance, the coin counter and the page header). Each screen has a file
// of its own; HomeScene.cpp puts them together.
#include <initializer_list>
#include <memory>
#include <string>

#include "app/scenes/SharedAssets.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "platform/tween.h"
#include "platform/widgets/Button.h"

namespace UI_Panel {
class PanelHome;
class PanelLevel;
class PanelPicture;
class PanelSetting;
class PanelShop;
}  // namespace UI_Panel

namespace App {
struct OwnPlay;
}  // namespace App

namespace App::HomeKit {

// Depth bands, bottom to top.
constexpr int kHomeDepth = 10;
constexpr int kPageDepth = 30;
constexpr int kPictureDepth = 45;
constexpr int kSettingDepth = 60;
constexpr int kAboutDepth = 70;

constexpr Engine::Color kPaper{0.96f, 0.95f, 0.92f, 1.0f};

// A page's own paper over the whole screen, which keeps the pointer from what lies below.
void Paper(Engine::World& world, Engine::Object& page, int depth);
// The panel's way in each time it shows, and back out when it hides (Kit::Motion).
void Entrance(Engine::Object& panel, std::initializer_list<Engine::Tween*> tweens);
// A coin counter that follows the balance, as on the game screen: the coin on the left end
// of a white tag with the count in ink.
Engine::Object& CoinCounter(Engine::World& world, Engine::Object* parent, int depth);
// A page header: the title, a home button top left and the coins top right.
Engine::Button& PageHeader(Engine::World& world, Engine::Object& page, const std::string& titleTerm,
                           int depth);

// The screens, each under `root`, hidden until opened (the home panel shows).
UI_Panel::PanelHome& BuildHomePanel(Engine::World& world, Engine::Object& root);
UI_Panel::PanelSetting& BuildSetting(Engine::World& world, Engine::Object& root);
UI_Panel::PanelLevel& BuildGallery(Engine::World& world, Engine::Object& root,
                                   const GameAssets& assets,
                                   Engine::Ref<UI_Panel::PanelPicture> pictureView);
UI_Panel::PanelShop& BuildShop(Engine::World& world, Engine::Object& root);
// The player's own drawings: the home panel's button, their page and the preview of a new
// picture, their row in the gallery, and the window taking dropped files (DrawingsScreen.cpp).
void BuildDrawings(Engine::World& world, Engine::Object& root, std::shared_ptr<OwnPlay> own);
// The gallery keeps a row of this height above the pack's for them, when there are any.
constexpr float kOwnDrawingsRowHeight = 240.0f;
bool HasOwnDrawings();

}  // namespace App::HomeKit
