/*
 * Opens the shop from the home scene, presses pens and compares the coins, unlocks, chosen pen and
 * labels that result. Open has to come first, since it fetches the panel that the other Shop
 * helpers read; LookOf then reduces an item to a Look and cross-checks its faces and labels on the
 * way. A press on a locked pen tries to get it and a press on an owned one chooses it, so getting
 * and choosing stay two steps. Where adverts pay, a press, an answer and one more frame are needed
 * before anything counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/data/GameData.h"
#include "menus/shop/ItemShop.h"
#include "menus/shop/PanelShop.h"
#include "platform/names.h"
#include "tests/support/HomeSceneKit.h"

namespace {

using Data::GameData;
using Data::PriceType;
using HomeKit::Home;

// PrintTo uses the value as an index into its names, so both lists must keep the same order.
enum class State { Chosen, Owned, Locked };

// What an item shows: its state by faces and labels, the price text and icon.
struct Look {
    State state;
    std::string price;  // shown only while locked
    // Read in every state, so an owned or chosen pen still has to match the icon of its offer.
    std::string icon;

    // Lets a test compare state, price and icon in one EXPECT_EQ.
    bool operator==(const Look&) const = default;
};
// GoogleTest finds this by its name and argument type and uses it to print a Look when a
// comparison fails.
void PrintTo(const Look& l, std::ostream* os) {
    const char* names[] = {"chosen", "owned", "locked"};
    *os << "{" << names[static_cast<int>(l.state)] << " '" << l.price << "' " << l.icon << "}";
}

// Reads the item as a player would see it, not from the saved data. The checks inside do not stop
// the test, so a Look comes back even when they fail.
Look LookOf(const Item::ItemShop& item) {
    const bool blue = item.previewButton->normalSprite == "picture_blue";
    const bool green = item.button->normalSprite == "button_green";
    EXPECT_EQ(blue, green) << "pen " << item._id << ": the card and button disagree";
    const bool usingShown = item.usingText->GetObject().ActiveSelf();
    const bool useShown = item.useText->GetObject().ActiveSelf();
    const bool priceShown = item.priceText->GetObject().ActiveSelf();
    // The bools add up as 0 or 1, so the sum is 1 only when exactly one label is active. Two
    // labels at once would give 2.
    EXPECT_EQ(usingShown + useShown + priceShown, 1) << "pen " << item._id << ": one label";
    EXPECT_EQ(item.iconPen->SpriteName(), "pen" + std::to_string(item._id));
    // With exactly one label active, neither of the first two means the price is showing, which
    // makes the pen locked.
    State state = usingShown ? State::Chosen : useShown ? State::Owned : State::Locked;
    EXPECT_EQ(blue, state == State::Chosen) << "pen " << item._id;
    return {state, priceShown ? item.priceText->Text() : "", item.iconPrice->SpriteName()};
}

// Takes over Home's constructors, so options such as withAds pass through. The panel stays null
// until Open has run, and Item, LookAt and Press all go through it.
struct Shop : Home {
    using Home::Home;
    UI_Panel::PanelShop* panel = nullptr;

    // A failed size check ends Open but not the test that called it. The size matters because Item
    // indexes the list unchecked.
    void Open() {
        TapButton(Names::kShopButton);
        panel = &Panel<UI_Panel::PanelShop>();
        ASSERT_EQ(panel->shopList.size(), 18u);
    }
    // The position in the list is used as the pen id.
    Item::ItemShop& Item(int id) { return *panel->shopList[static_cast<size_t>(id)]; }
    Look LookAt(int id) { return LookOf(Item(id)); }
    // Taps the main button, the one that gets or chooses a pen; the preview button is separate and
    // is tapped directly where needed.
    void Press(int id) {
        Tap(Item(id).button);
        Frame();
    }
};

TEST(ShopTest, ANewInstallOwnsAndChoosesPenZeroAndShowsEveryPrice) {
    Shop s;
    s.Open();
    // The index is the pen id. Coin pens show the bare price, level pens the level reached over
    // the one needed (1/10 at level 1), and watch pens the adverts watched over those needed. Pen
    // 0 is chosen and so has no price text.
    const std::vector<Look> looks = {
        {State::Chosen, "", "coin"},           {State::Locked, "30", "coin"},
        {State::Locked, "1/10", "level_icon"}, {State::Locked, "0/3", "video_icon"},
        {State::Locked, "60", "coin"},         {State::Locked, "1/25", "level_icon"},
        {State::Locked, "0/4", "video_icon"},  {State::Locked, "90", "coin"},
        {State::Locked, "0/6", "video_icon"},  {State::Locked, "150", "coin"},
        {State::Locked, "180", "coin"},        {State::Locked, "0/5", "video_icon"},
        {State::Locked, "220", "coin"},        {State::Locked, "260", "coin"},
        {State::Locked, "0/8", "video_icon"},  {State::Locked, "300", "coin"},
        {State::Locked, "350", "coin"},        {State::Locked, "400", "coin"},
    };
    for (size_t id = 0; id < looks.size(); ++id)
        EXPECT_EQ(s.LookAt(static_cast<int>(id)), looks[id]) << id;
    EXPECT_EQ(s.panel->penAnim->CurrentAnimation(0), "pen_0");
}

TEST(ShopTest, BuyingWithExactlyThePriceThenChoosing) {
    Shop s;
    // One coin below pen 1's price of 30, the closest amount that must still fail.
    GameData::SetCoin(29);
    s.Open();
    s.Press(1);
    EXPECT_EQ(GameData::Coin(), 29) << "too few coins buy nothing";
    EXPECT_EQ(s.LookAt(1).state, State::Locked);

    // Set while the shop is open. The price is met exactly, 30 - 30 = 0, so having just enough has
    // to count as enough.
    GameData::SetCoin(30);
    s.Press(1);
    EXPECT_EQ(GameData::Coin(), 0);
    EXPECT_TRUE(GameData::GetPenUnlocked(1));
    EXPECT_EQ(GameData::Pen(), 0) << "buying does not choose";
    EXPECT_EQ(s.LookAt(1), (Look{State::Owned, "", "coin"}));
    EXPECT_EQ(s.Find("PanelShop/Coins/CoinText").Get<Engine::Label>()->Text(), "0");

    // Choosing moves the chosen state at once.
    s.Press(1);
    EXPECT_EQ(GameData::Pen(), 1);
    EXPECT_EQ(s.LookAt(1).state, State::Chosen);
    EXPECT_EQ(s.LookAt(0).state, State::Owned);
    EXPECT_EQ(GameData::Coin(), 0);

    // Tapping the chosen pen changes nothing.
    const int writes = s.sandbox.store.Writes();
    // The number of writes was taken after the pen was chosen, so the difference belongs to this
    // tap alone.
    s.Press(1);
    EXPECT_EQ(GameData::Pen(), 1);
    EXPECT_EQ(s.LookAt(1).state, State::Chosen);
    EXPECT_EQ(s.sandbox.store.Writes(), writes + 1) << "only the same pen id written again";
    EXPECT_TRUE(s.recordingAds.rewardedShown.empty());
}

TEST(ShopTest, WatchedAdvertsCountTowardAWatchPen) {
    Shop s;
    s.Open();
    const char* progress[] = {"1/3", "2/3"};
    for (const char* text : progress) {
        s.Press(3);
        s.ads->Answer(true);
        s.Frame();  // the advert manager pays one frame after the reward
        EXPECT_EQ(s.LookAt(3).price, text);
    }
    // Closed before its reward: nothing counts.
    s.Press(3);
    s.ads->Answer(false);
    s.Frame();  // the advert manager pays one frame after the reward
    EXPECT_EQ(s.LookAt(3).price, "2/3");
    // The count was still 2 after the closed advert, so this paid one makes 3 of 3 and unlocks the
    // pen.
    s.Press(3);
    s.ads->Answer(true);
    s.Frame();  // the advert manager pays one frame after the reward
    EXPECT_EQ(s.LookAt(3), (Look{State::Owned, "", "video_icon"}));
    EXPECT_EQ(GameData::Pen(), 0) << "earning does not choose";
    // Three paid adverts and the one closed early: a show is recorded whatever its outcome.
    EXPECT_EQ(s.recordingAds.rewardedShown.size(), 4u);
    size_t rewards = 0;
    for (const std::string& e : s.events.events)
        rewards += e.rfind("VIDEO_REWARD", 0) == 0 && e.ends_with("_GET_PEN_3") ? 1 : 0;
    EXPECT_EQ(rewards, 3u);
}

TEST(ShopTest, ACountAlreadyAtOrPastThePriceUnlocksWithTheNextReward) {
    Shop s;
    // Each call adds one to the count and unlocks nothing by itself, hence 5/3 below. The next
    // reward takes the count past 3 again, so a test for exactly 3 would leave the pen locked for
    // good.
    for (int i = 0; i < 5; ++i) GameData::SetPenWatch(3);  // past its price of 3, still locked
    s.Open();
    EXPECT_EQ(s.LookAt(3).price, "5/3");
    s.Press(3);
    s.ads->Answer(true);
    s.Frame();  // the advert manager pays one frame after the reward
    EXPECT_TRUE(GameData::GetPenUnlocked(3));
}

TEST(ShopTest, ALevelPenShowsTheLevelReachedAndOffersAnAdvert) {
    Shop s;
    GameData::SetLevel(7);
    s.Open();
    EXPECT_EQ(s.LookAt(2).price, "7/10");
    s.Press(2);
    ASSERT_EQ(s.recordingAds.rewardedShown.size(), 1u);
    s.ads->Answer(true);
    s.Frame();  // the advert manager pays one frame after the reward
    // The advert is counted for the pen, but the price text goes on showing the level, 7 of 10,
    // and not the count of 1.
    EXPECT_EQ(GameData::GetPenWatch(2), 1);
    EXPECT_EQ(s.LookAt(2).price, "7/10");
}

TEST(ShopTest, WithoutAnAdvertManagerAWatchPenStaysAsItIs) {
    Shop s({.withAds = false});
    s.Open();
    // With no manager the press has nobody to ask, so there is no answer to give and the count
    // must stay at 0.
    s.Press(3);
    EXPECT_EQ(s.LookAt(3).price, "0/3");
    EXPECT_EQ(GameData::GetPenWatch(3), 0);
}

TEST(ShopTest, PreviewPlaysAPenWithoutChoosingIt) {
    Shop s;
    // Unlocked and chosen before the shop opens, so the panel has to start from the saved pen and
    // not from pen 0.
    GameData::SetPenUnlocked(4);
    GameData::SetPen(4);
    s.Open();
    EXPECT_EQ(s.panel->penAnim->CurrentAnimation(0), "pen_4");
    // Pen 7 is still locked at 90 coins; a preview needs no ownership and must leave the chosen
    // pen alone.
    s.Tap(s.Item(7).previewButton);
    EXPECT_EQ(s.panel->penAnim->CurrentAnimation(0), "pen_7");
    EXPECT_EQ(GameData::Pen(), 4);
    s.Seconds(5.0f);
    EXPECT_TRUE(s.panel->penAnim->IsPlaying(0)) << "the preview loops";
}

TEST(ShopTest, AnOfferKindOutsideTheThreeIsAnErrorLine) {
    Shop s;
    s.Open();
    // Sets up an existing item again with a value outside the enum. It has to end in one error
    // line, and the frames after it show that the rest of the shop carries on.
    s.Item(1).Init(1, static_cast<PriceType>(7), 30, s.panel);
    EXPECT_EQ(s.log.Containing(Engine::LogLevel::Error, "ItemShop: pen 1 has an offer kind 7"), 1u);
    s.Frames(3);
    EXPECT_EQ(s.LookAt(0).state, State::Chosen);
}

}  // namespace

namespace {

// The note's text as the player reads it now, or empty while hidden.
std::string NoteText(Shop& s) {
    // The term decides whether a note is up, so the label's text is read only while one is.
    if (s.panel->NoteTerm().empty()) return {};
    return s.panel->note->Text();
}

// Every tap that gets nothing or something says so: what is missing, what was got.
TEST(ShopTest, FeedbackSaysWhatATapDid) {
    struct Case {
        const char* language;
        int coins;
        const char* note;
    };
    // The number is what is missing from pen 1's price of 30: 30 - 12 = 18, 30 - 29 = 1, 30 - 0 =
    // 30. Wording and punctuation come from each language's table.
    for (const Case& c : {Case{"en", 12, "Coins missing: 18"}, Case{"de", 29, "Fehlende Münzen: 1"},
                          Case{"fr", 0, "Pièces manquantes : 30"}}) {
        SCOPED_TRACE(c.language);
        Shop s;
        s.world.GetSystem<Engine::Localisation>().SetLanguage(c.language);
        GameData::SetCoin(c.coins);
        s.Open();
        EXPECT_EQ(NoteText(s), "") << "no note before a tap";
        // The resting place, taken before the tap, is the measure both for the shake and for the
        // return.
        const float settled = s.Item(1).priceText->GetObject().LocalPosition().x;
        s.Press(1);
        EXPECT_EQ(GameData::Coin(), c.coins) << "too few coins buy nothing";
        EXPECT_FALSE(GameData::GetPenUnlocked(1));
        // The term is the same in every language, so it tells a wrong note apart from a wrong
        // translation.
        EXPECT_EQ(s.panel->NoteTerm(), "SHOP_NEED_COINS");
        EXPECT_EQ(NoteText(s), c.note);
        s.Seconds(0.1f);
        EXPECT_TRUE(s.Item(1).Shaking());
        EXPECT_NE(s.Item(1).priceText->GetObject().LocalPosition().x, settled) << "it shakes";
        // Counted on top of the 0.1 s above, so both the note and the shake have had their full
        // time.
        s.Seconds(UI_Panel::PanelShop::kNoteSeconds);
        EXPECT_FALSE(s.Item(1).Shaking());
        EXPECT_FLOAT_EQ(s.Item(1).priceText->GetObject().LocalPosition().x, settled)
            << "the price comes back to its place";
        EXPECT_EQ(NoteText(s), "") << "the note goes";
    }
}

TEST(ShopTest, APurchaseCelebratesAndPreviewsTheNewPen) {
    Shop s;
    // Exactly the price of pen 4.
    GameData::SetCoin(60);
    s.Open();
    ASSERT_EQ(s.panel->penAnim->CurrentAnimation(0), "pen_0");
    s.Press(4);
    EXPECT_TRUE(GameData::GetPenUnlocked(4));
    EXPECT_EQ(s.panel->penAnim->CurrentAnimation(0), "pen_4");
    EXPECT_EQ(NoteText(s), "New pen!");
    EXPECT_TRUE(s.Item(4).Popping());
    // Only the bought item pops; its neighbours stay still.
    EXPECT_FALSE(s.Item(1).Popping());
    // Sampled while the pen is enlarged. The further second below reaches past the end of the pop,
    // when the scale must be back at 1.
    s.Seconds(0.3f);
    EXPECT_GT(s.Item(4).iconPen->GetObject().LocalScale().x, 1.05f) << "the pen grows";
    s.Seconds(1.0f);
    EXPECT_FLOAT_EQ(s.Item(4).iconPen->GetObject().LocalScale().x, 1.0f) << "and settles";
    EXPECT_EQ(GameData::Pen(), 0) << "celebrated, still not chosen";
}

// A watched advert for a level pen says how many are left; the last one gets the pen.
TEST(ShopTest, AWatchedAdvertSaysHowManyAreLeft) {
    Shop s;
    s.Open();
    // Pen 2 shows a price of 10 as a level, and its adverts count against the same number: 10 - 1
    // = 9 left, then 10 - 2 = 8.
    for (const char* left : {"Adverts left: 9", "Adverts left: 8"}) {
        s.Press(2);
        s.ads->Answer(true);
        s.Frame();
        EXPECT_EQ(NoteText(s), left);
    }
    // An advert closed early counts nothing and says nothing new.
    s.Seconds(UI_Panel::PanelShop::kNoteSeconds + 0.1f);
    // The wait before this press has let the last note run out; otherwise "Adverts left: 8" would
    // still be up and the empty text below could not be expected.
    s.Press(2);
    s.ads->Answer(false);
    s.Frame();
    EXPECT_EQ(NoteText(s), "");
    // A watch pen of three: the third advert unlocks it with the celebration.
    for (int i = 0; i < 3; ++i) {
        s.Press(3);
        s.ads->Answer(true);
        s.Frame();
    }
    EXPECT_TRUE(GameData::GetPenUnlocked(3));
    // The last advert gives the same note and preview as a purchase, in place of a count of none
    // left.
    EXPECT_EQ(NoteText(s), "New pen!");
    EXPECT_EQ(s.panel->penAnim->CurrentAnimation(0), "pen_3");
}

}  // namespace
