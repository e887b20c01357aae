/*
 * Taps buttons, pushes keys and runs frames on a Home fixture, then compares which panels show,
 * what the recording advert service saw and what GameData holds. Building the fixture already
 * lands in the home scene; EnterHome makes a further visit. GameData's saved values and its coin
 * listeners outlast a scene, so they serve to check what survives a closed window or a scene
 * change. Labels belong to their scene and have to be found again after it is left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "frame/data/GameData.h"
#include "frame/sound/SoundManager.h"
#include "menus/home/Coin.h"
#include "menus/home/PanelHome.h"
#include "menus/home/PanelSettingMore.h"
#include "platform/localisation.h"
#include "platform/names.h"
#include "services/ads/AdsManager.h"
#include "tests/support/HomeSceneKit.h"

namespace {

using Data::GameData;
using HomeKit::Home;

TEST(HomeTest, ShowsTheBannerAndSetsTheFrameRate) {
    Home h;
    // One show before EnterHome is called: building the fixture was the first visit.
    EXPECT_EQ(h.recordingAds.bannerShows, 1);
    // Moved away from 60 first, so the 60 read below can only come from entering the scene.
    h.world.SetTargetFrameRate(30);
    h.EnterHome();
    EXPECT_EQ(h.recordingAds.bannerShows, 2) << "each visit asks again";
    EXPECT_EQ(h.world.GetTime().targetFrameRate, 60);
    EXPECT_TRUE(h.Shown("PanelHome"));
    for (const char* hidden :
         {Names::kPanelSetting, Names::kPanelLevel, Names::kPanelShop, Names::kPanelAbout})
        EXPECT_FALSE(h.Shown(hidden)) << hidden;
}

TEST(HomeTest, PlayEntersTheGameWithoutAnAdvert) {
    Home h;
    h.Tap(h.Find(Names::kPlayButton));
    h.Frame();
    EXPECT_EQ(h.world.ActiveScene(), App::kGameScene);
    EXPECT_TRUE(h.recordingAds.interstitials.empty());
}

TEST(HomeTest, EachMenuButtonAsksForOneInterstitialAndChangesPanelEvenWithoutAdverts) {
    struct Case {
        const char* button;
        const char* opens;
        bool homeStays;  // the settings window lies over the home panel
        const char* back;
    };
    const Case cases[] = {
        {Names::kSettingButton, Names::kPanelSetting, true, "PanelSetting/Card/CloseButton"},
        {Names::kLevelButton, Names::kPanelLevel, false, "PanelLevel/HomeButton"},
        {Names::kShopButton, Names::kPanelShop, false, "PanelShop/HomeButton"},
    };
    for (const bool withAds : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.button) + (withAds ? " with adverts" : " without"));
            // A new fixture for each pair of button and advert setting, so no advert count or
            // interval carries over from the case before.
            Home h({.withAds = withAds});
            if (withAds) {
                // Outside the game one shows only once an interval has run out: before that,
                // none; then an in-game show after level 2 starts an interval of 1 s, which
                // runs out at once.
                h.TapButton(c.button);
                EXPECT_TRUE(h.recordingAds.interstitials.empty());
                h.TapButton(c.back);
                PluginManager::AdsManager& ads = *PluginManager::AdsManager::Instance;
                ads.SettingTimeNormal[0] = 1;
                GameData::SetLevel(3);
                ASSERT_TRUE(ads.CheckedShowAD(true, false));
            }
            // With adverts this is the second opening of the same panel; the first one, before any
            // interval had run, showed none.
            h.TapButton(c.button);
            EXPECT_EQ(h.recordingAds.interstitials.size(), withAds ? 1u : 0u);
            EXPECT_TRUE(h.Shown(c.opens));
            EXPECT_EQ(h.Shown("PanelHome"), c.homeStays);
            h.TapButton(c.back);
            EXPECT_FALSE(h.Shown(c.opens));
            EXPECT_TRUE(h.Shown("PanelHome")) << "the home panel comes back";
            // The same total as before the back tap, so returning home adds no advert.
            EXPECT_EQ(h.recordingAds.interstitials.size(), withAds ? 1u : 0u);
        }
    }
}

TEST(HomeTest, SettingsShowAndWriteTheSavedValuesAndMusicFollowsAtOnce) {
    Home h;
    // Written before the window opens, because the toggles take their values when it is shown.
    // Sound differs from the other two, so a toggle that reads its neighbour's value is noticed.
    GameData::SetMusic(false);
    GameData::SetSound(true);
    GameData::SetVibrate(false);
    h.TapButton(Names::kSettingButton);
    auto& panel = h.Panel<UI_Panel::PanelSetting>();
    EXPECT_TRUE(panel.soundToggle->Value());
    EXPECT_FALSE(panel.musicToggle->Value());
    EXPECT_FALSE(panel.vibrateToggle->Value());
    // The source is off before any tap: it follows the saved value, not just the toggle.
    Engine::AudioSource* music = SoundManager::SoundManager::Existing()->music.Get();
    ASSERT_TRUE(music);
    EXPECT_FALSE(music->Enabled());

    // Each of the three taps flips what was saved above: music to on, sound to off, vibration to
    // on.
    h.TapButton("MusicToggle");
    EXPECT_TRUE(GameData::Music());
    EXPECT_TRUE(music->Enabled()) << "music switched on at once";
    h.TapButton("SoundToggle");
    EXPECT_FALSE(GameData::Sound());
    h.TapButton("VibrateToggle");
    EXPECT_TRUE(GameData::Vibrate());

    // Reopened, it shows what is saved now.
    h.TapButton("PanelSetting/Card/CloseButton");
    // The tap left sound off. Changing it while the window is closed means the toggle is right
    // afterwards only if opening reads the saved value again.
    GameData::SetSound(true);
    h.TapButton(Names::kSettingButton);
    // Read through the reference from the first opening, which relies on the panel outliving a
    // close.
    EXPECT_TRUE(panel.soundToggle->Value());
    EXPECT_TRUE(panel.musicToggle->Value());
}

TEST(HomeTest, LanguageSwitchesEveryLabelAndIsSavedForTheNextRun) {
    Home h;
    auto& strings = h.world.GetSystem<Engine::Localisation>();
    Engine::Label* play = h.Find("PlayButton/PlayButtonText").Get<Engine::Label>();
    ASSERT_TRUE(play);
    EXPECT_EQ(play->Text(), "Play");
    h.TapButton(Names::kSettingButton);
    h.TapButton("LanguageButton");
    // The tables in turn by their codes (de, en, es, fr): after en comes es.
    EXPECT_EQ(strings.Language(), "es");
    // The label was found before the switch, so the same label has to be rewritten in place. The
    // second check rules out a table that still answers with the English word.
    EXPECT_EQ(play->Text(), strings.Get("HOME_PLAY"));
    EXPECT_NE(play->Text(), "Play");
    EXPECT_EQ(h.Find("LanguageButton/LanguageButtonText").Get<Engine::Label>()->Text(), "Español");

    // Plays the start of a new run in English. SetLanguage leaves the saved language alone, so the
    // es that comes back is the one the button stored.
    strings.SetLanguage("en");
    UI_Panel::PanelSettingMore::ApplySavedLanguage(h.world);
    EXPECT_EQ(strings.Language(), "es");
    GameData::SetDataString(UI_Panel::PanelSettingMore::kLanguageKey, "xx", "");
    UI_Panel::PanelSettingMore::ApplySavedLanguage(h.world);
    EXPECT_EQ(strings.Language(), "es") << "a saved language without a table changes nothing";
}

TEST(HomeTest, AboutShowsTheVersionAndTheCredits) {
    Home h;
    h.TapButton(Names::kSettingButton);
    h.TapButton(Names::kAboutButton);
    ASSERT_TRUE(h.Shown(Names::kPanelAbout));
    EXPECT_EQ(h.Find("PanelAbout/Card/VersionText").Get<Engine::Label>()->Text(),
              Platform::App().version);
    // The picture licence asks for this credit to be visible (wrapped over lines).
    std::string credits = h.Find("PanelAbout/Card/Credits").Get<Engine::Label>()->Text();
    // Line breaks become spaces so that the wording is compared wherever the label happens to
    // wrap.
    std::replace(credits.begin(), credits.end(), '\n', ' ');
    EXPECT_EQ(credits, "Pictures: OpenMoji, CC BY-SA 4.0");
    EXPECT_TRUE(h.Find("PanelAbout/Card/FontCredit").ActiveInHierarchy());
    h.TapButton("PanelAbout/Card/CloseButton");
    EXPECT_FALSE(h.Shown(Names::kPanelAbout));
    EXPECT_TRUE(h.Shown(Names::kPanelSetting));
}

TEST(HomeTest, TheBackKeyClosesTheTopmostWindowFirst) {
    Home h;
    // One press of the back key. The frames let the key be handled, and settling comes before the
    // caller reads which panels show.
    auto back = [&h] {
        h.world.GetInput().PushKey(Engine::Key::Escape);
        h.Frames(2);
        h.Settle();
    };
    h.TapButton(Names::kSettingButton);
    h.TapButton(Names::kAboutButton);
    // About lies over the settings, so the first press may close only About and the second closes
    // the settings.
    back();
    EXPECT_FALSE(h.Shown(Names::kPanelAbout));
    EXPECT_TRUE(h.Shown(Names::kPanelSetting));
    back();
    EXPECT_FALSE(h.Shown(Names::kPanelSetting));
    for (const char* open : {Names::kLevelButton, Names::kShopButton}) {
        h.TapButton(open);
        back();
        EXPECT_TRUE(h.Shown("PanelHome")) << open;
        EXPECT_FALSE(h.Shown(Names::kPanelLevel));
        EXPECT_FALSE(h.Shown(Names::kPanelShop));
    }
    // Four presses in all, and none of them left the home scene.
    EXPECT_EQ(h.world.ActiveScene(), App::kHomeScene);
}

TEST(HomeTest, ACoinChangeReachesTheLabelOnceAfterLeavingAndComingBack) {
    Home h;
    GameData::SetCoin(12);
    Engine::Label* label = h.Find("PanelHome/Coins/CoinText").Get<Engine::Label>();
    EXPECT_EQ(label->Text(), "12");
    // The count with one home scene alive, the measure for the check after coming back.
    const size_t listeners = GameData::OnCoinChanged.Count();
    h.Tap(h.Find(Names::kPlayButton));
    h.Frames(2);
    ASSERT_EQ(h.world.ActiveScene(), App::kGameScene);
    h.EnterHome();
    // The new scene adds its own counter, so an equal count means the old one removed itself. One
    // more would be a listener whose label went with its scene.
    EXPECT_EQ(GameData::OnCoinChanged.Count(), listeners) << "the old counter left with its scene";

    // Looked up again because the earlier pointer belongs to the scene that was left.
    label = h.Find("PanelHome/Coins/CoinText").Get<Engine::Label>();
    // A negative amount is shown with its sign, not raised to zero.
    GameData::SetCoin(-7);
    EXPECT_EQ(label->Text(), "-7");
    EXPECT_EQ(GameData::OnCoinChanged.Count(), listeners);
}

}  // namespace
