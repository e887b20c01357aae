// The home scene as the scene author lays it out on the 720 x 1280 screen (y up, origin at the
// centre): the home panel, and over it, each hidden until opened, the gallery, the shop, the
// settings window and the about page.
#include "app/scenes/HomeScene.h"

#include "app/Content.h"
#include "app/scenes/HomeKit.h"
#include "app/scenes/PictureView.h"
#include "app/scenes/SceneKit.h"
#include "menus/gallery/PanelLevel.h"
#include "menus/home/PanelHome.h"
#include "menus/home/PanelSetting.h"
#include "menus/shop/PanelShop.h"
#include "platform/app.h"
#include "platform/names.h"
#include "play/access/InterfaceLayout.h"
#include "services/notifications/NotificationManager.h"

namespace App {

namespace {

using Data::PriceInfo;
using Data::PriceType;
using Engine::Object;
using Engine::World;
using namespace HomeKit;

// Each visit of home lays the reminder schedule out afresh.
void PlaceHomeServices(World& world) {
    world.CreateObject("NotificationManager")
        .Add<Controller::NotificationManager>()
        .notificationData = LoadNotificationSchedule(world, Platform::App().contentDir);
}

}  // namespace

std::vector<PriceInfo> PenOffers() {
    // Pens 2 and 5 are the ones the completion panel unlocks after levels 10 and 25. A level
    // pays 10 coins, a little more with the rewarded claims: the first coin pens are a few
    // levels' pay, and the later ones (colourways of the first, pens 10 to 17) rise so that a
    // player who buys each as soon as it can still has one to save for near level 150.
    return {{PriceType::Price, 0},   {PriceType::Price, 30},  {PriceType::Level, 10},
            {PriceType::Watch, 3},   {PriceType::Price, 60},  {PriceType::Level, 25},
            {PriceType::Watch, 4},   {PriceType::Price, 90},  {PriceType::Watch, 6},
            {PriceType::Price, 150}, {PriceType::Price, 180}, {PriceType::Watch, 5},
            {PriceType::Price, 220}, {PriceType::Price, 260}, {PriceType::Watch, 8},
            {PriceType::Price, 300}, {PriceType::Price, 350}, {PriceType::Price, 400}};
}

void BuildHomeScene(World& world, const GameAssets& assets, const SceneSettings& /*settings*/,
                    std::shared_ptr<OwnPlay> own) {
    Kit::EnsureArt(world);
    PlaceLibrary(world, assets);
    world.CreateObject("Main Camera").Add<Engine::Camera>().backgroundColor = kPaper;
    Object& root = world.CreateObject("Home");

    UI_Panel::PanelHome& home = BuildHomePanel(world, root);
    // The picture view opens over the gallery, under settings.
    UI_Panel::PanelPicture& picture =
        BuildPictureView(world, &root, assets.catalogue, kPictureDepth);
    home.level = BuildGallery(world, root, assets, picture);
    home.shop = BuildShop(world, root);
    home.setting = BuildSetting(world, root);
    BuildDrawings(world, root, std::move(own));
    PlaceHomeServices(world);

    // The larger interface: the home panel's buttons and texts, each window of settings, and
    // the page headers (the gallery's and the shop's cells grow their texts themselves).
    auto& layout = root.Add<Item::InterfaceLayout>();
    for (const char* path :
         {"PanelHome/Center", "PanelHome/Coins", Names::kPanelSetting, Names::kPanelAbout,
          "PanelComfort", "PanelLevel/Top", "PanelLevel/HomeButton", "PanelLevel/Coins",
          "PanelShop/Top", "PanelShop/HomeButton", "PanelShop/Coins"})
        if (Object* o = root.Find(path)) layout.enlarged.emplace_back(o);
}

}  // namespace App
