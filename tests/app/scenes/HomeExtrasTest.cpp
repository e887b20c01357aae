// The home scene's ways to the picture view and the help and comfort settings, tapped as a
// player would, with screenshots for people to look at.
#include <gtest/gtest.h>

#include "frame/data/GameData.h"
#include "frame/data/PlayOptions.h"
#include "menus/gallery/ItemLevel.h"
#include "menus/gallery/LevelRow.h"
#include "menus/gallery/PanelLevel.h"
#include "platform/names.h"
#include "platform/render/Png.h"
#include "play/picture/PanelPicture.h"
#include "play/snapshot/Library.h"
#include "tests/support/HomeSceneKit.h"

namespace {

using Data::GameData;
using HomeKit::Home;

// The thumbnail of level `level` among the gallery's built rows.
Engine::Object* Thumbnail(Home& h, int level) {
    // Rows that are inactive, and items of another type, are passed over. The result is the
    // "Frame" child of the matching thumbnail, which is what the tests tap.
    for (Scroll::ScrollerItem* item : h.Panel<UI_Panel::PanelLevel>().scroller->items)
        if (auto* row = dynamic_cast<Scroll::LevelRow*>(item); row && row->go->ActiveSelf())
            for (auto& thumb : row->items)
                if (thumb && thumb->itemId == level) return thumb->GetObject().FindChild("Frame");
    // Null means that no active row holds the level, so callers assert on the result before they
    // tap it.
    return nullptr;
}

TEST(HomeExtrasTest, AFinishedThumbnailOpensThePictureViewAndAnotherDoesNot) {
    Home h({.fullSize = true});
    GameData::SetLevel(3);
    // Levels 1 and 2 get both a picture file and a library entry, while level 3, the current one,
    // gets neither. This is done before the gallery is opened.
    for (int level = 1; level < 3; ++level) {
        Engine::WritePngFile(
            (h.sandbox.dataDir / ("level_" + std::to_string(level) + ".png")).string(),
            Engine::Image(8, 8));
        Data::Library::Instance()->Add(level);
    }
    h.TapButton(Names::kLevelButton);
    auto& view = h.Panel<UI_Panel::PanelPicture>();
    // The unfinished level is tapped first, while the view is still closed; after level 2 had
    // opened it, a wrong opening by level 3 could go unnoticed.
    Engine::Object* next = Thumbnail(h, 3);
    ASSERT_TRUE(next);
    h.Tap(*next);
    EXPECT_FALSE(view.GetObject().ActiveSelf()) << "level 3 is still to play";
    Engine::Object* finished = Thumbnail(h, 2);
    ASSERT_TRUE(finished);
    h.Tap(*finished);
    ASSERT_TRUE(view.GetObject().ActiveSelf());
    EXPECT_EQ(view.Level(), 2);
    h.Frames(5);
    h.Save("gallery-picture-view.png");
    h.Tap(view.backButton);
    EXPECT_FALSE(view.GetObject().ActiveSelf());
    EXPECT_TRUE(h.Shown(Names::kPanelLevel)) << "back in the gallery";
    // Looking at level 2 must not move the player's progress away from level 3.
    EXPECT_EQ(GameData::Level(), 3);
}

TEST(HomeExtrasTest, SettingsOpenTheHelpAndComfortPage) {
    Home h({.fullSize = true});
    h.TapButton(Names::kSettingButton);
    h.TapButton("ComfortButton");
    ASSERT_TRUE(h.Shown("PanelComfort"));
    h.Save("settings-comfort-home.png");
    h.Tap(h.Find("PanelComfort/Card/SETTINGS_COLOR_NAMES/Toggle"));
    // Reads the stored option instead of the toggle's look, so the tap has to reach the setting
    // itself.
    EXPECT_TRUE(Data::PlayOptions::ColorNames());
    h.Tap(h.Find("PanelComfort/Card/CloseButton"));
    EXPECT_FALSE(h.Shown("PanelComfort"));
    EXPECT_TRUE(h.Shown(Names::kPanelSetting)) << "settings stay open under it";
}

}  // namespace
