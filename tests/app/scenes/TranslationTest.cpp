// Texts that follow the player's language after the screen is built: the about page's wrapped
// credits and the advert cards.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/widgets/Label.h"
#include "sandbox/ads/SandboxStage.h"
#include "tests/support/HomeSceneKit.h"

namespace {

// Wrapping puts line breaks where the table's text has spaces; turning each back into a space lets
// the two be compared wherever the lines broke.
std::string Unwrapped(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

TEST(TranslationTest, TheAboutCreditsFollowALanguageChosenAfterTheScreenWasBuilt) {
    HomeKit::Home home;
    Engine::Localisation& strings = home.world.GetSystem<Engine::Localisation>();
    // One home screen serves all four languages, so each pass after the first must replace the
    // text the previous language left.
    for (const char* language : {"es", "fr", "de", "en"}) {
        // Chosen in settings, then the about page opened.
        strings.SetLanguage(language);
        home.Find("Home/PanelAbout").SetActive(true);
        home.Frame();
        for (const char* term : {"CREDITS", "FONT_CREDIT", "ART_CREDIT"}) {
            // The term is a plain character pointer; making one side a std::string compares the
            // letters instead of the addresses.
            const std::string name = term == std::string("CREDITS")       ? "Credits"
                                     : term == std::string("FONT_CREDIT") ? "FontCredit"
                                                                          : "ArtCredit";
            const auto* label = home.Find("Home/PanelAbout/Card/" + name).Get<Engine::Label>();
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(Unwrapped(label->Text()), strings.Get(term)) << language << " " << term;
        }
        // Closed again so that the next pass opens the page afresh after its language change.
        home.Find("Home/PanelAbout").SetActive(false);
    }
}

TEST(TranslationTest, AdvertCardsSpeakThePlayersLanguage) {
    HomeKit::Home home;
    Sandbox::Stage stage(home.world);
    Engine::Localisation& strings = home.world.GetSystem<Engine::Localisation>();
    strings.SetLanguage("de");
    Sandbox::CardOptions card;
    // A key of the string table, not the shown text: the German title expected below comes from
    // looking it up.
    card.title = "AD_TITLE_REWARDED";
    card.network = "Sandbox Network";
    card.watchSeconds = 2.0f;
    stage.OpenCard(card);
    home.Frames(2);
    // Finds the label by its path at each call, so no pointer to a label is kept while one card is
    // closed and another opened.
    const auto text = [&](const char* name) {
        return home.Find(std::string(Sandbox::kStageName) + "/" + Sandbox::kCardName + "/" + name)
            .Get<Engine::Label>()
            ->Text();
    };
    EXPECT_EQ(text("Title"), "Werbung mit Belohnung");
    EXPECT_EQ(text("Badge/BadgeText"), "ANZEIGE");
    EXPECT_EQ(text("Countdown"), "Belohnung in 2 s");
    // Just past the 2 seconds of watching, so the countdown has run out and the reward line takes
    // its place.
    home.Seconds(2.1f);
    EXPECT_EQ(text("Countdown"), "Belohnung erhalten!");
    stage.CloseCard();
    card.title = "AD_TITLE";
    // With nothing to watch there is no reward to count down to, and the same label thanks the
    // player instead.
    card.watchSeconds = 0.0f;
    card.closeAfter = 0.0f;
    stage.OpenCard(card);
    home.Frames(2);
    EXPECT_EQ(text("Countdown"), "Danke fürs Ansehen");
    stage.CloseCard();
}

}  // namespace
