// Each comfort setting's effect on the game screen, with screenshots for people to look at.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "frame/data/PlayOptions.h"
#include "play/access/InterfaceLayout.h"
#include "play/access/NamedColors.h"
#include "play/access/OptionToggles.h"
#include "play/access/RegionPatterns.h"
#include "tests/support/GameSceneKit.h"

namespace {

using Data::PlayOptions;
using PlayKit::Screens;

// Helpers shared by the tests below. A test sets its option before it builds the Screens that
// should show it, so the scene starts with the option in force.
class AccessibilityTest : public PlayKit::SceneTest {
protected:
    // Gives null when the child does not exist, so callers check the result before they read the
    // label.
    static Engine::Label* Child(const Engine::Object& o, const char* name) {
        Engine::Object* c = o.FindChild(name);
        return c ? c->Get<Engine::Label>() : nullptr;
    }
    static Engine::Object& Swatch(Screens& s, size_t i) {
        return s.Ui().colorItems.at(i)->GetObject();
    }
    // Paints the regions on offer with swatch `swatch` until `regions` are done.
    static void Paint(Screens& s, size_t regions, size_t swatch) {
        // Stops early once the picture is won, because no region is left to offer. A failed ASSERT
        // in here ends Paint only, and the caller goes on.
        for (size_t k = 0; k < regions && !s.Game().win; ++k) {
            // The picker must be open on entry, so Paint cannot be called with a region half
            // painted. Picking a swatch and tracing to the end brings the next region up.
            ASSERT_TRUE(s.Ui().colorPicker->ActiveSelf());
            s.Tap(s.Ui().colorItems[swatch]);
            ASSERT_TRUE(s.TraceCurrent());
        }
    }
};

TEST_F(AccessibilityTest, TheNamedColourTableIsTranslatedEverywhere) {
    for (const char* lang : {"en", "fr", "es", "de"}) {
        std::ifstream in(std::string(INKDOTS_CONTENT_DIR) + "/strings/" + lang + ".json");
        // The shipped string files are read directly. A missing term falls back to an empty string
        // below, so a missing and an empty translation fail alike.
        const nlohmann::json table = nlohmann::json::parse(in);
        for (const auto& named : Data::NamedColors::Table())
            EXPECT_FALSE(table.value(named.term, std::string()).empty())
                << lang << " lacks " << named.term;
    }
    // Near colours name as people would.
    EXPECT_STREQ(Data::NamedColors::Nearest({0.95f, 0.1f, 0.1f, 1.0f}).term, "COLOR_RED");
    EXPECT_STREQ(Data::NamedColors::Nearest({0.2f, 0.3f, 0.9f, 1.0f}).term, "COLOR_BLUE");
    EXPECT_STREQ(Data::NamedColors::Nearest({0.8f, 0.8f, 0.8f, 1.0f}).term, "COLOR_LIGHT_GREY");
    // The channels lie only 0.2 apart, close to the grey above, yet blue leads and green trails,
    // so the answer has to be lilac and not a grey.
    EXPECT_STREQ(Data::NamedColors::Nearest({0.7f, 0.6f, 0.8f, 1.0f}).term, "COLOR_LILAC");
}

TEST_F(AccessibilityTest, ColourNamesShowUnderEachSwatchInThePlayersLanguage) {
    PlayOptions::SetColorNames(true);
    Screens s(nullptr, {}, true, /*fullSize=*/true);
    // Switched after the scene was built, so names that are already made have to follow the
    // language.
    s.world.GetSystem<Engine::Localisation>().SetLanguage("fr");
    ASSERT_TRUE(s.TraceCurrent());
    s.Frame();
    for (size_t i = 0; i < 3; ++i) {
        Engine::Label* name = Child(Swatch(s, i), "ColorName");
        ASSERT_NE(name, nullptr);
        EXPECT_TRUE(name->GetObject().ActiveInHierarchy());
        // The expected term comes from the swatch's own colour, so the test does not depend on
        // which colours the level offers.
        const char* term = Data::NamedColors::Nearest(s.Ui().colorItems[i]->color).term;
        EXPECT_EQ(name->Text(), s.world.GetSystem<Engine::Localisation>().Get(term));
        // The pattern face exists but stays hidden: names and patterns are separate options.
        EXPECT_FALSE(Swatch(s, i).FindChild("ColorPattern")->ActiveSelf());
    }
    s.Save("access-colour-names.png");
}

TEST_F(AccessibilityTest, TheColourBlindAidPatternsSwatchesAndTheRegionsPaintedWithThem) {
    using Item::Pattern;
    // The snapshot the same level gives without the aid: the aid is not part of the art.
    std::vector<uint8_t> plainSnapshot;
    // Plays level 8 to the end with the aid on or off, checks each stage on the way and returns
    // the bytes of the saved snapshot. It gives an empty result when the patterns component is
    // missing.
    const auto play = [&](bool aid) {
        PlayOptions::SetColorBlindAid(aid);
        // Set on every run, so both runs paint the same level and write the same file name.
        Data::GameData::SetLevel(8);
        Screens s(nullptr, {}, true, /*fullSize=*/true);
        // This first trace fills no region. It brings up the picker, and the Paint that follows
        // still starts at region 0.
        EXPECT_TRUE(s.TraceCurrent());
        s.Frame();
        // Built with the scene, idle while the aid is off.
        Engine::Object* holder = s.world.FindObject("RegionPatterns");
        const auto* patterns = holder ? holder->Get<Item::RegionPatterns>() : nullptr;
        EXPECT_NE(patterns, nullptr);
        if (!patterns) return std::vector<uint8_t>{};
        // A set of texture pointers: its size reaches 3 only if no two swatches share a pattern.
        std::set<const Engine::Texture*> faces;
        for (size_t i = 0; i < 3; ++i) {
            const Engine::Object* face = Swatch(s, i).FindChild("ColorPattern");
            // A missing face and a hidden one both count as not shown, which is enough while the
            // aid is off.
            EXPECT_EQ(face && face->ActiveInHierarchy(), aid) << "swatch " << i;
            if (face && aid)
                faces.insert(face->Get<Engine::SpriteWidget>()->GetSprite().GetTexture());
        }
        EXPECT_EQ(faces.size(), aid ? 3u : 0u) << "one pattern each";
        EXPECT_EQ(patterns->Enabled(), aid);
        EXPECT_EQ(s.Game().FillLayers().size(), 3u);
        // The second swatch paints the first region: its dots take the dots pattern, in
        // their colour.
        const Engine::Color second = s.Ui().colorItems[1]->color;
        Paint(s, 1, 1);
        s.Frame();
        if (aid) s.Save("access-colour-patterns.png");
        // Gathers the renderers of all dots in a region across its paths, and is called afresh for
        // each check.
        const auto regionDots = [&](size_t region) {
            std::vector<Engine::SpriteRenderer*> out;
            for (const auto& path : s.Game().FillLayers()[region]->pathInfo)
                for (const auto& dot : path.pointList)
                    out.push_back(dot->Get<Engine::SpriteRenderer>());
            return out;
        };
        size_t patterned = 0;
        // A dot counts as patterned when it draws from any texture other than the plain dot's.
        // With the aid on, every dot of the region must do so; with it off, none.
        for (const Engine::SpriteRenderer* r : regionDots(0))
            patterned += r->sprite.GetTexture() != Engine::DotSprite().GetTexture();
        EXPECT_EQ(patterned, aid ? regionDots(0).size() : 0u);
        using Shown = std::vector<std::optional<Pattern>>;
        const size_t regions = s.Game().FillLayers().size();
        Shown expected(regions);
        // One entry per region, empty while it has no pattern. Swatch 1 gives Dots to region 0 and
        // leaves the other two empty. With the aid off the whole list is empty instead, with no
        // entries at all.
        if (aid) expected[0] = Pattern::Dots;
        EXPECT_EQ(patterns->Shown(), aid ? expected : Shown{});
        // Undo takes the pattern away with the paint; the dots come back plain.
        s.Game().BackStep();
        s.Frame();
        size_t left = 0;
        // Undone means both the plain sprite and an alpha of 0, so a dot that keeps either its
        // pattern or its paint is counted.
        for (const Engine::SpriteRenderer* r : regionDots(0))
            left += !(r->sprite == Engine::DotSprite()) || r->color.a != 0.0f;
        EXPECT_EQ(left, 0u) << "dots still painted or patterned after undo";
        // The undone region keeps its entry in the list but loses its pattern, so with the aid on
        // there are three empty entries again.
        EXPECT_EQ(patterns->Shown(), aid ? Shown(regions) : Shown{});
        // The three offers on the three regions, the last one half painted.
        Paint(s, 1, 0);
        Paint(s, 1, 1);
        // The third region is painted by hand because TraceCurrent would finish it.
        s.Tap(s.Ui().colorItems[2]);
        s.Press(Screens::kPicture);
        // Counted once the press has begun. Holding on until no more than half are left stops in
        // the middle: with 21 dots, 21 / 2 = 10, so the loop ends at 10 or fewer.
        const size_t dots = s.Game().DotsLeft();
        while (s.Game().DotsLeft() > dots / 2) s.Frame();
        s.Release(Screens::kPicture);
        s.Frame();
        if (aid) {
            s.Save("access-colour-patterns-three.png");
            // The pattern goes with the swatch and not with the region, and a region that is only
            // half painted already shows its own.
            EXPECT_EQ(patterns->Shown(), (Shown{Pattern::Stripes, Pattern::Dots, Pattern::Hatch}));
        }
        // Finishes the half-painted region, since Paint needs the picker open.
        EXPECT_TRUE(s.TraceCurrent());
        while (!s.Game().win) Paint(s, 1, 0);
        // The finished picture shows its paint plain, every dot in its region's colour.
        size_t odd = 0;
        // Checked with the aid on as well: after the win the patterns must be gone and each dot
        // must have exactly its region's colour.
        for (size_t region = 0; region < regions; ++region)
            for (const Engine::SpriteRenderer* r : regionDots(region))
                odd += !(r->sprite == Engine::DotSprite()) ||
                       !(r->color == s.Game().RegionColor(region));
        EXPECT_EQ(odd, 0u) << "finished dots patterned or off their paint";
        // Region 0 was painted with swatch 1, undone and painted again with swatch 0, so its
        // colour must no longer be the earlier one.
        EXPECT_FALSE(second == s.Game().RegionColor(0)) << "repainted with the first offer";
        // Leaves time for the snapshot to be written before it is read.
        s.Seconds(2.0f);
        std::ifstream in(dataDir / "level_8.png", std::ios::binary);
        // Reads the file to its end. A file that could not be opened gives an empty result and no
        // error here.
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    };
    plainSnapshot = play(false);
    // Needed because two missing snapshots would be equal and the comparison at the end would pass
    // on nothing.
    ASSERT_FALSE(plainSnapshot.empty());
    // Removed so that the second run cannot hand back the picture of the first.
    std::filesystem::remove(dataDir / "level_8.png");
    EXPECT_EQ(play(true), plainSnapshot) << "the snapshot shows no pattern";
}

TEST_F(AccessibilityTest, ReducedMotionNeitherPulsesZoomsNorThrowsConfetti) {
    PlayOptions::SetReducedMotion(true);
    Screens s(nullptr);
    // Taken before anything is painted, as the measure for a camera that must not zoom when the
    // picture is won.
    const float view = s.Game().cam->orthographicSize;
    ASSERT_TRUE(s.TraceCurrent());
    s.Frame();
    size_t pulsing = 0;
    for (const auto& layer : s.Game().FillLayers())
        for (const auto& path : layer->pathInfo)
            for (const auto& dot : path.pointList)
                if (const auto* tween = dot->Get<Engine::TweenColor>())
                    pulsing += tween->Enabled() ? 1 : 0;
    EXPECT_EQ(pulsing, 0u);
    // The praise shows where it rests, at its size, and only fades.
    const Engine::Object& popup = s.Ui().textPopup->GetObject();
    // Every frame is checked, because a pop or slide that ended in the right place would go unseen
    // if only the last frame were read.
    for (int i = 0; i < 60; ++i) {
        s.Frame();
        ASSERT_EQ(popup.LocalPosition(), Engine::Vec3{}) << "frame " << i;
        // The scale must equal the tween's target from the first frame, not arrive there.
        ASSERT_EQ(popup.LocalScale(), s.Ui().textPopup->scale->to) << "frame " << i;
    }
    while (!s.Game().win) Paint(s, 1, 0);
    s.Frames(10);
    // Read ten frames after the win, with the view size and the snapshot: reduced motion drops the
    // effects but not the saving.
    EXPECT_FALSE(s.Game().fx->IsPlaying());
    EXPECT_EQ(s.Game().cam->orthographicSize, view);
    EXPECT_TRUE(std::filesystem::exists(dataDir / "level_1.png")) << "the snapshot still comes";
    // The completion panel comes without its splash and without popping: only a short fade.
    const Engine::Object& card = *s.Win().GetObject().FindChild("Card");
    const auto* splash = card.FindChild("Water")->Get<Engine::SkeletonAnimation>();
    float longest = 0.0f;
    // The card must keep its full size throughout, as in the praise check above, and the splash
    // must never start.
    for (int i = 0; i < 150; ++i) {
        s.Frame();
        ASSERT_EQ(card.LocalScale(), (Engine::Vec3{1.0f, 1.0f, 1.0f})) << "frame " << i;
        ASSERT_FALSE(splash->IsPlaying(0)) << "frame " << i;
    }
    // Without this the loop above could have passed on a panel that never came.
    ASSERT_TRUE(s.Win().GetObject().ActiveSelf());
    // The longest tween of the panel bounds the fade: if it is within 0.3 s, all the others are
    // too.
    for (const auto& tween : s.Win().tweenList) longest = std::max(longest, tween->duration);
    EXPECT_LE(longest, 0.3f);
}

TEST_F(AccessibilityTest, LeftHandedMirrorsHomeUndoAndThePalette) {
    // Runs a frame so that the layout is in place, then gives the world x of the home button, the
    // undo button and the first swatch, in that order.
    const auto sides = [](Screens& s) {
        s.Frame();
        return std::vector<float>{s.Hud().homeButton->GetObject().WorldPosition().x,
                                  s.Hud().backButton->GetObject().WorldPosition().x,
                                  Swatch(s, 0).WorldPosition().x};
    };
    std::vector<float> right;
    {
        // These screens are gone at the end of the block, before the option changes and the next
        // ones are built; only the numbers are kept.
        Screens s(nullptr);
        right = sides(s);
    }
    PlayOptions::SetLeftHanded(true);
    Screens s(nullptr, {}, true, /*fullSize=*/true);
    const std::vector<float> left = sides(s);
    // Makes the mirror check mean something: a button at x = 0 would be its own mirror image.
    ASSERT_LT(right[0], 0.0f) << "home starts on the left";
    // The mirror line is x = 0, so something at -4 has to turn up within 0.5 of +4.
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(left[i], -right[i], 0.5f) << i;
    ASSERT_TRUE(s.TraceCurrent());
    s.Frame();
    s.Save("access-left-handed.png");
    // Key 1 still picks the first colour as the player reads the row, the leftmost.
    const Item::ColorItem* leftmost = nullptr;
    // Searches by position and not by index, because mirroring changes where each item stands but
    // not its place in the list.
    for (const auto& item : s.Ui().colorItems)
        if (!leftmost ||
            item->GetObject().WorldPosition().x < leftmost->GetObject().WorldPosition().x)
            leftmost = item.Get();
    s.world.GetInput().PushKey(Engine::Key::Digit1);
    s.Frame();
    // The key does all that a tap does: the picker closes and the fill colour is set.
    EXPECT_FALSE(s.Ui().colorPicker->ActiveSelf());
    EXPECT_EQ(s.Game().fillColor, leftmost->color);
    // If the row were not mirrored, the leftmost item would be the first in the list and the key
    // check would prove nothing.
    EXPECT_NE(leftmost, s.Ui().colorItems[0].Get()) << "the row is mirrored";
}

TEST_F(AccessibilityTest, LargerInterfaceGrowsTheButtonsTextAndPalette) {
    PlayOptions::SetLargeText(true);
    Screens s(nullptr, {}, true, /*fullSize=*/true);
    s.Frame();
    // Read from the layout in the scene, so the sizes below follow the value in use there.
    const float scale = s.world.FindActive<Item::InterfaceLayout>()->largeScale;
    // Keeps the checks below from passing on a scale of 1, where nothing would have grown.
    ASSERT_GT(scale, 1.1f);
    // World scale includes the parents, so a button enlarged both by itself and through its parent
    // would fail: 1.2 twice would be 1.44.
    EXPECT_NEAR(s.Hud().homeButton->GetObject().WorldScale().x, scale, 1e-4f);
    EXPECT_NEAR(s.Hud().levelText->GetObject().WorldScale().x, scale, 1e-4f);
    EXPECT_NEAR(s.Ui().colorPicker->WorldScale().x, scale, 1e-4f);
    ASSERT_TRUE(s.TraceCurrent());
    s.Frame();
    s.Save("access-larger.png");
}

}  // namespace

namespace {

// Uses a bare world with only the rows in it, so it shows that they work without a settings window
// around them.
TEST_F(AccessibilityTest, SettingsRowsShowTheSavedOptionsAndSaveWhatIsFlipped) {
    using Item::OptionToggles;
    using Option = OptionToggles::Option;
    PlayOptions::SetLeftHanded(true);
    Engine::World world;
    OptionToggles* rows = nullptr;
    std::vector<Engine::Toggle*> toggles;
    const Option options[] = {Option::Hints,         Option::ColorNames, Option::ColorBlindAid,
                              Option::ReducedMotion, Option::LeftHanded, Option::LargeText};
    world.Build([&] {
        Engine::Object& panel = world.CreateObject("Settings");
        // Kept inactive while the component is added and its rows are filled, so that nothing is
        // shown from a half-filled list.
        panel.SetActive(false);
        rows = &panel.Add<OptionToggles>();
        for (const Option option : options) {
            toggles.push_back(&world.CreateObject("Row", &panel).Add<Engine::Toggle>());
            // Ties one option to one toggle. The toggles list keeps the order of options, and the
            // indices below rely on that.
            rows->rows.push_back({option, *toggles.back()});
        }
    });
    // Becoming active is the moment when the rows take over the saved values.
    rows->GetObject().SetActive(true);
    const std::vector<bool> shown = {toggles[0]->Value(), toggles[1]->Value(), toggles[2]->Value(),
                                     toggles[3]->Value(), toggles[4]->Value(), toggles[5]->Value()};
    // In the order of options: hints are on without being set, left-handed was saved above, and
    // the rest are off.
    EXPECT_EQ(shown, (std::vector<bool>{true, false, false, false, true, false}));
    toggles[0]->SetValue(false);  // hints off
    toggles[2]->SetValue(true);   // colour letters on
    EXPECT_FALSE(PlayOptions::Hints());
    EXPECT_TRUE(PlayOptions::ColorBlindAid());
    EXPECT_TRUE(PlayOptions::LeftHanded()) << "an untouched row keeps its value";
    // The row beside the flipped one stays off, so a change written to the wrong option would be
    // noticed.
    EXPECT_FALSE(PlayOptions::ColorNames());
}

}  // namespace
