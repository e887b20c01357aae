// Every screen a player meets, at a phone, a laptop and a small window, in each language: what
// is shown lies inside the window (and above the banner), inside its card, text inside its
// button, and no text under another widget. Screenshots for people go to layoutscreens/.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "backends/sdl/Letterbox.h"
#include "frame/data/PlayOptions.h"
#include "platform/names.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/SpriteWidget.h"
#include "play/access/InterfaceLayout.h"
#include "sandbox/ads/SandboxStage.h"
#include "tests/support/GameSceneKit.h"
#include "tests/support/HomeSceneKit.h"

namespace {

using Data::PlayOptions;
using Engine::Object;
using Engine::UiRect;
using Engine::Widget;

// The default tolerance on each of the four sides in Inside. The checks that ask whether text or a
// button lies wholly on another widget pass 0 instead.
constexpr float kSlack = 2.0f;  // screen units: rounding and soft edges

// Climbs from the object to its root and puts each parent's name in front, giving
// "Home/PanelSetting/Card" for a card. The fault lines use this to tell apart objects that share a
// name.
std::string PathOf(const Object& o) {
    std::string path = o.Name();
    for (const Object* p = o.Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
    return path;
}

// Both rectangles start at their lower left corner. With a slack of 2, a span from -1 to 9 is
// inside one from 0 to 10; with a slack of 0 it is not.
bool Inside(const UiRect& in, const UiRect& out, float slack = kSlack) {
    return in.x >= out.x - slack && in.y >= out.y - slack && in.x + in.w <= out.x + out.w + slack &&
           in.y + in.h <= out.y + out.h + slack;
}

float Overlap(const UiRect& a, const UiRect& b) {
    const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    // Both sides must be positive before they are multiplied. Two rectangles that are 3 apart
    // across and 4 apart up give -3 and -4, whose product of 12 would look like an overlap.
    return w > 0.0f && h > 0.0f ? w * h : 0.0f;
}

bool IsAncestor(const Object& a, const Object& of) {
    // Starts at the parent, so an object is not its own ancestor.
    for (const Object* p = of.Parent(); p; p = p->Parent())
        if (p == &a) return true;
    return false;
}

bool UnderClip(const Object& o) {
    // Starts at the object itself, unlike IsAncestor, so the object that carries the clip panel
    // counts as under it.
    for (const Object* p = &o; p; p = p->Parent())
        if (p->Get<Engine::ClipPanel>()) return true;
    return false;
}

// A layer over the whole screen (a dimmed backdrop, a page's paper, an advert's cover).
bool Covers(const Widget& w) {
    return w.size.x >= 2000.0f;
}

// The rectangle is the part left after clipping and can be smaller than the widget's own
// ScreenRect. The pointer is not owned, so a list of these is good only while the widgets it was
// gathered from still exist.
struct Shown {
    Widget* widget;
    UiRect rect;
};

std::vector<Shown> ShownWidgets(Engine::World& world) {
    std::vector<Shown> out;
    std::function<void(Object&)> visit = [&](Object& o) {
        // An inactive object ends the walk here, and its children are not visited.
        if (!o.ActiveInHierarchy()) return;
        for (Engine::Component* c : o.Components())
            if (auto* w = dynamic_cast<Widget*>(c);
                w && w->IsActiveAndEnabled() && w->FinalAlpha() > 0.05f && w->size.x > 0.0f)
                if (!dynamic_cast<Engine::Label*>(w) ||
                    !static_cast<Engine::Label*>(w)->Text().empty()) {
                    // Under a clip panel only the part inside it is drawn: a list scrolled
                    // under a header is not over it.
                    UiRect rect = w->ScreenRect();
                    // Clip panels can be nested, so the rectangle is cut by each one on the way up
                    // to the root.
                    for (const Object* p = o.Parent(); p; p = p->Parent())
                        if (const auto* clip = p->Get<Engine::ClipPanel>())
                            rect = rect.Intersect(clip->ClipRect());
                    // A row scrolled wholly out of its list has nothing left after the cuts and
                    // drops out of the later checks.
                    if (rect.w > 0.0f && rect.h > 0.0f) out.push_back({w, rect});
                }
        for (Object* child : o.Children()) visit(*child);
    };
    for (Object* root : world.Roots()) visit(*root);
    return out;
}

// The faults of what is on screen now, one line each.
std::vector<std::string> LayoutFaults(Engine::World& world) {
    // Gathers the shown widgets once and runs five passes over that list: window, cards, text,
    // buttons beside large art, and close buttons. The first four leave out widgets below the
    // topmost full-screen cover. A pass adds lines and does not stop at the first fault, so one
    // run reports everything wrong with a screen.
    std::vector<std::string> faults;
    const auto fault = [&](const Widget& w, const std::string& what) {
        faults.push_back(PathOf(w.GetObject()) + ": " + what);
    };
    const Engine::Vec2 screen = Engine::Widgets::ScreenSize(world);
    const float inset = Engine::Widgets::BottomInset(world);
    const std::vector<Shown> shown = ShownWidgets(world);
    // The top full-screen cover: what lies under it is out of play.
    int coverDepth = -1'000'000;
    // With covers at depths 10 and 50 this ends at 50: a widget at 50 is still checked and one at
    // 49 is not. With no cover it keeps its very low start, and widgets at ordinary depths are in
    // play.
    for (const Shown& s : shown)
        if (Covers(*s.widget)) coverDepth = std::max(coverDepth, s.widget->depth);

    for (const Shown& s : shown) {
        const Widget& w = *s.widget;
        if (Covers(w) || UnderClip(w.GetObject()) || w.depth < coverDepth) continue;
        // The banner and the advert stage own the inset; everything else stays above it.
        const float bottom = w.depth >= Sandbox::kBannerDepth ? 0.0f : inset;
        // The origin is the centre of the screen with y up, so the inset raises the lower edge and
        // shortens the height by the same amount. On a screen 1280 high with an inset of 110, the
        // window runs from -530 over 1170 units and its top stays at 640.
        const UiRect window{-screen.x * 0.5f, -screen.y * 0.5f + bottom, screen.x,
                            screen.y - bottom};
        if (!Inside(s.rect, window)) fault(w, "outside the window");
    }

    // Cards: the card's face, and what its card holds (a close button may sit on the corner).
    for (const Shown& s : shown) {
        // Finds the widget that draws a card's face; its rectangle is the limit for everything
        // below the object kept in card. For the palette, the object named "Card" is itself the
        // face, and the whole color picker is the group that has to fit on it.
        const Object& o = s.widget->GetObject();
        const Object* card = nullptr;
        if (o.Name() == "Panel" && o.Parent() && o.Parent()->Name() == "Card")
            card = o.Parent();
        else if (o.Name() == "Face" && o.Parent() && o.Parent()->Name() == Sandbox::kCardName)
            card = o.Parent();
        else if (o.Name() == "Card" && o.Parent() && o.Parent()->Name() == Names::kColorPicker)
            card = o.Parent();
        if (!card || s.widget->depth < coverDepth) continue;
        for (const Shown& in : shown) {
            const Object& io = in.widget->GetObject();
            // The face is not measured against itself, and a cover may lie beneath the same card
            // without having to fit in it.
            if (&io == &o || !IsAncestor(*card, io) || Covers(*in.widget)) continue;
            const bool corner =
                io.Name() == Names::kCloseButton || io.Name() == Sandbox::kCloseButtonName;
            // A close button needs only its centre on the face: one 60 wide, centred 10 in from
            // the edge, sticks out by 20 and passes. Everything else must fit whole, within the
            // slack.
            if (corner ? !s.rect.Contains(in.rect.Center()) : !Inside(in.rect, s.rect))
                fault(*in.widget, "outside its card " + PathOf(*card));
        }
    }

    for (const Shown& s : shown) {
        auto* label = dynamic_cast<Engine::Label*>(s.widget);
        if (!label || label->depth < coverDepth) continue;
        const Object& lo = label->GetObject();
        // Text on a button face stays off its round ends.
        if (const Object* face = lo.Parent(); face && face->Get<Engine::Button>())
            if (const auto* sprite = face->Get<Engine::SpriteWidget>();
                sprite && sprite->ScreenRect().Contains(s.rect.Center())) {
                const UiRect f = sprite->ScreenRect();
                // A quarter of the shorter side. A face 300 by 80 gives a margin of 20, so with
                // the slack its text may run from 18 to 282 across. A label whose centre is off
                // the face, such as a caption beside it, is not held to this.
                const float margin = std::min(f.w, f.h) * 0.25f;
                if (s.rect.x < f.x + margin - kSlack ||
                    s.rect.x + s.rect.w > f.x + f.w - margin + kSlack)
                    fault(*label, "text wider than its button");
            }
        // No text under or over another widget, unless that widget holds it (a card, a
        // face, a header band).
        for (const Shown& other : shown) {
            const Widget& w = *other.widget;
            if (&w == label || Covers(w) || w.depth < coverDepth) continue;
            // Large art (a logo, a picture) has room around what it draws.
            const bool held = dynamic_cast<const Engine::Label*>(&w) || w.raycastTarget ||
                              std::max(other.rect.w, other.rect.h) <= 160.0f;
            // A widget counts as solid when it is a label, takes taps, or is at most 160 on its
            // longer side. Larger art that takes no taps is left out, as its rectangle says little
            // about where it draws.
            if (!held) continue;
            // Text lying wholly on the other widget is taken as placed there on purpose. The next
            // test does the same from the other side for two labels, so a pair with one inside the
            // other is not reported by either turn of the loop.
            if (IsAncestor(w.GetObject(), lo) || Inside(s.rect, other.rect, 0.0f)) continue;
            if (dynamic_cast<const Engine::Label*>(&w) && Inside(other.rect, s.rect, 0.0f))
                continue;
            // Measured as an area, so a brush of 2 by 8 units passes and one of 3 by 8 is a fault.
            // Two labels that partly overlap give two lines, one from each label's turn.
            if (Overlap(s.rect, other.rect) > 16.0f)
                fault(*label, "\"" + label->Text() + "\" overlaps " + PathOf(w.GetObject()));
        }
    }
    // No button half over a large picture or panel beside it (an offer over the preview).
    for (const Shown& b : shown) {
        const Widget& bw = *b.widget;
        const std::string& name = bw.GetObject().Name();
        // Only a widget on the same object as its Button is taken, so a label or icon below the
        // button is not tested as one. Close buttons are left out because they may sit across a
        // card's corner.
        if (!bw.raycastTarget || !bw.GetObject().Get<Engine::Button>() || bw.depth < coverDepth ||
            UnderClip(bw.GetObject()) || name == Names::kCloseButton ||
            name == Sandbox::kCloseButtonName)
            continue;
        for (const Shown& art : shown) {
            const Widget& aw = *art.widget;
            // Art here is any widget at or below the button's depth that measures at least 100 on
            // its shorter side and is not a label.
            if (&aw == &bw || Covers(aw) || aw.depth < coverDepth || aw.depth > bw.depth ||
                std::min(art.rect.w, art.rect.h) < 100.0f ||
                dynamic_cast<const Engine::Label*>(&aw))
                continue;
            // A button wholly on the art belongs there, and so does one related to it in the tree.
            // What remains is a button that crosses the art's edge, and the area limit below
            // forgives a strip of up to 100 square units.
            if (IsAncestor(aw.GetObject(), bw.GetObject()) ||
                IsAncestor(bw.GetObject(), aw.GetObject()) || Inside(b.rect, art.rect, 0.0f))
                continue;
            if (Overlap(b.rect, art.rect) > 100.0f)
                fault(bw, "half over " + PathOf(aw.GetObject()));
        }
    }

    // One way out in sight: a close button of a window below is hidden by the one on top
    // (its card, or its own close button in the same place).
    std::vector<const Shown*> closes;
    // A close button is hidden when a widget of greater depth lies over all of it, within the
    // slack, and is either a card's "Panel" or takes taps. A full-screen cover does not count as
    // hiding it.
    for (const Shown& s : shown) {
        const std::string& name = s.widget->GetObject().Name();
        if (name != Names::kCloseButton && name != Sandbox::kCloseButtonName) continue;
        bool hidden = false;
        for (const Shown& above : shown)
            hidden |= above.widget != s.widget && above.widget->depth > s.widget->depth &&
                      !Covers(*above.widget) && Inside(s.rect, above.rect) &&
                      (above.widget->GetObject().Name() == "Panel" || above.widget->raycastTarget);
        if (!hidden) closes.push_back(&s);
    }
    // None or one is fine. With more, each one is reported, so the message names all the places
    // that compete.
    if (closes.size() > 1)
        for (const Shown* s : closes) fault(*s->widget, "one of several close buttons in sight");
    return faults;
}

struct WindowSize {
    const char* name;
    int w, h;
};
// The width 1080 is also what the tests look for when they decide which screenshots to save, so
// changing the phone's size here stops those pictures unless the tests change with it.
constexpr WindowSize kWindows[] = {
    {"phone", 1080, 1920}, {"laptop", 1366, 768}, {"small", 388, 691}};
constexpr const char* kLanguages[] = {"en", "es", "fr", "de"};

// The canvas that the window shows, as the backend fits it.
void FitCanvas(Engine::World& world, const WindowSize& size) {
    // The canvas takes the fitted size while the window keeps its full one, so the two differ
    // whenever the fit does not fill the window.
    const Backend::Viewport v = Backend::FitPortrait(size.w, size.h);
    world.GetSystem<Engine::RenderSystem>().SetMainCanvasSize(v.w, v.h);
    world.GetSystem<Engine::RenderSystem>().SetWindowSize(size.w, size.h);
}

class LayoutTest : public PlayKit::SceneTest {
protected:
    void RunMenus(const std::vector<const char*>& languages, const std::string& tag);
    // The terms of every localised label under `o`.
    void CollectTerms(const Object& o) {
        // There is no test for active objects, so the terms of closed panels are gathered as well.
        // The set drops repeats, and a subclass test can call this after every screen.
        if (const auto* l = o.Get<Engine::LocalizedLabel>(); l && !l->term.empty())
            terms_.insert(l->term);
        for (const Object* child : o.Children()) CollectTerms(*child);
    }
    static void ExpectEveryLanguageHas(const std::set<std::string>& terms) {
        // An empty set would pass the loops below without checking anything, so it fails first.
        ASSERT_FALSE(terms.empty());
        for (const char* language : kLanguages) {
            std::ifstream in(std::string(INKDOTS_CONTENT_DIR) + "/strings/" + language + ".json");
            const nlohmann::json table = nlohmann::json::parse(in);
            // A term missing from the table reads as an empty string, so a missing text and a
            // blank one fail alike.
            for (const std::string& term : terms)
                EXPECT_FALSE(table.value(term, std::string()).empty())
                    << language << " lacks " << term;
        }
    }
    std::set<std::string> terms_;

    // No dot of the picture lies under the palette's card.
    static void ExpectPictureClearOfThePalette(PlayKit::Screens& s, const std::string& where) {
        // Turns the position of each dot from world units into screen units by hand, using the
        // camera's viewport, size and position, and counts those that fall on the palette's card.
        const Engine::Camera& cam = *s.Game().cam;
        const Engine::Vec2 screen = Engine::Widgets::ScreenSize(s.world);
        const Engine::RectF vp = cam.viewport;  // fractions, from the top
        // The viewport counts down from the top edge while screen units count up from the centre:
        // on a screen 1280 high, a viewport starting at 0 has its top at 640.
        const float top = screen.y * 0.5f - vp.y * screen.y;
        // Screen units for one world unit. The orthographic size is half the height in view, so a
        // full viewport on a screen 1280 high with a size of 5 gives 1280 / 10 = 128.
        const float unit = vp.h * screen.y / (2.0f * cam.orthographicSize);
        const Engine::Vec3 eye = cam.GetObject().WorldPosition();
        const UiRect card =
            s.Ui().colorPicker->FindChild("Card")->Get<Engine::SpriteWidget>()->ScreenRect();
        const auto* placer = s.world.FindObject("PathPlacer")->Get<PathCreator::PathPlacer>();
        size_t under = 0, dots = 0;
        for (const auto& layer : placer->lvInfo.layers)
            for (const auto& path : layer->pathInfo)
                for (const auto& dot : path.pointList) {
                    const Engine::Vec3 p = dot->WorldPosition();
                    // Across, the eye is at the screen's centre; up, it is at the middle of the
                    // viewport, half the viewport's height below its top. Using the screen's
                    // centre for both would put the dots too low once an inset shortens the view.
                    const Engine::Vec2 at{(p.x - eye.x) * unit,
                                          top - vp.h * screen.y * 0.5f + (p.y - eye.y) * unit};
                    ++dots;
                    under += card.Contains(at) ? 1 : 0;
                }
        // Without any dots the check below would pass by itself.
        EXPECT_GT(dots, 0u) << where;
        EXPECT_EQ(under, 0u) << where << ": dots of the picture under the palette";
    }
    void Check(Engine::World& world, const std::string& where) {
        const std::vector<std::string> faults = LayoutFaults(world);
        // Joins all the faults into one message, one to a line. The expectation does not end the
        // test, so the remaining windows and languages still run.
        std::ostringstream lines;
        for (const std::string& f : faults) lines << "\n  " << f;
        EXPECT_TRUE(faults.empty()) << where << lines.str();
    }
    static void Save(Engine::World& world, const std::string& name) {
        const std::string dir = std::string(INKDOTS_OUTPUT_DIR) + "/layoutscreens";
        std::filesystem::create_directories(dir);
        Engine::WritePngFile(dir + "/" + name + ".png",
                             world.GetSystem<Engine::RenderSystem>().MainCanvas().ReadBack());
    }
};

// Taps the button and lets what it opens come in (entrances take under a second).
void Open(HomeKit::Home& h, const std::string& path) {
    h.Tap(h.Find(path));
    // Eight steps of 0.1 s, 0.8 s in all, so that positions are not measured halfway through an
    // entrance.
    h.Frames(8, 0.1f);
}

struct MenuScreen {
    const char* name;
    std::function<void(HomeKit::Home&, Sandbox::Stage&)> open;
};

// Opens each of the eight screens at each window size in each given language, checks it and
// gathers its terms. With four languages that is 3 * 4 * 8 = 96 checks. The tag goes into the
// messages and file names, so the runs with normal and large text do not overwrite each other's
// pictures.
void LayoutTest::RunMenus(const std::vector<const char*>& languages, const std::string& tag) {
    const auto tap = [](const char* path) {
        // The path is captured by value because the returned function is called long after this
        // call has ended. The entries below that capture by reference use only tap, which lives as
        // long as the list.
        return [path](HomeKit::Home& h, Sandbox::Stage&) { Open(h, path); };
    };
    const MenuScreen screens[] = {
        {"home", [](HomeKit::Home&, Sandbox::Stage&) {}},
        {"settings", tap("Home/PanelHome/Center/SettingButtonSlot/SettingButton")},
        {"about",
         [&](HomeKit::Home& h, Sandbox::Stage& stage) {
             tap("Home/PanelHome/Center/SettingButtonSlot/SettingButton")(h, stage);
             Open(h, "Home/PanelSetting/Card/Rows/AboutRow/AboutButton");
         }},
        {"help",
         [&](HomeKit::Home& h, Sandbox::Stage& stage) {
             tap("Home/PanelHome/Center/SettingButtonSlot/SettingButton")(h, stage);
             Open(h, "Home/PanelSetting/Card/Rows/ComfortRow/ComfortButton");
         }},
        {"gallery", tap("Home/PanelHome/Center/LevelButtonSlot/LevelButton")},
        {"shop",
         [](HomeKit::Home& h, Sandbox::Stage&) {
             Data::GameData::SetLevel(13);  // "13/25" on the level offers
             Open(h, "Home/PanelHome/Center/ShopButtonSlot/ShopButton");
         }},
        {"interstitial",
         [](HomeKit::Home& h, Sandbox::Stage& stage) {
             Sandbox::CardOptions card;
             card.title = "AD_TITLE";
             card.network = "Sandbox Network";
             card.closeAfter = 0.0f;
             stage.OpenCard(card);
             h.Frames(2);
         }},
        {"rewarded",
         [](HomeKit::Home& h, Sandbox::Stage& stage) {
             Sandbox::CardOptions card;
             card.title = "AD_TITLE_REWARDED";
             card.network = "Sandbox Network";
             // Longer than the 0.8 s that the loop steps before its check.
             card.watchSeconds = 5.0f;
             stage.OpenCard(card);
             h.Frames(2);
         }},
    };
    for (const WindowSize& size : kWindows) {
        // One home serves all the languages of a window size, so the loop below has to bring it
        // back to a known state before every screen.
        HomeKit::Home home;
        Sandbox::Stage stage(home.world);  // the advert cards; gone before the world
        FitCanvas(home.world, size);
        // A banner's strip at the bottom, as the home screen shows one.
        Engine::Widgets::SetBottomInset(home.world, 110.0f);
        for (const char* language : languages) {
            // Set before the home screen is entered, so the screen is built and laid out with this
            // language's text.
            home.world.GetSystem<Engine::Localisation>().SetLanguage(language);
            for (const MenuScreen& screen : screens) {
                // Each screen starts from home again; otherwise a panel opened for the previous
                // one would still be in the way of the taps.
                home.EnterHome();
                screen.open(home, stage);
                home.Frames(8, 0.1f);
                const std::string where =
                    std::string(screen.name) + " " + size.name + " " + language + tag;
                // Fitting the window proves little if the larger size was never applied, so the
                // play button must really have grown, with 0.01 allowed for rounding.
                if (PlayOptions::LargeText()) {
                    EXPECT_GE(home.Find("Home/PanelHome/Center/PlayButton").WorldScale().x,
                              Item::InterfaceLayout::kLargeScale - 0.01f)
                        << where;
                }
                for (Engine::Object* root : home.world.Roots()) CollectTerms(*root);
                Check(home.world, where);
                if (size.w == 1080 &&
                    (std::string(language) == "en" || std::string(language) == "de"))
                    Save(home.world,
                         std::string(screen.name) + "-" + size.name + "-" + language + tag);
                // Called after every screen, so an advert card does not lie over the next one. It
                // runs for the menu screens too, which opened no card.
                stage.CloseCard();
            }
        }
    }
}

TEST_F(LayoutTest, EveryMenuScreenFitsEachWindowInEveryLanguage) {
    RunMenus({"en", "es", "fr", "de"}, "");
    // What those screens show is in every language; the advert cards ask for these too.
    for (const char* term : {"AD_BADGE", "AD_TITLE", "AD_TITLE_REWARDED", "AD_TITLE_APP_OPEN",
                             "AD_CLOSE_IN", "AD_THANKS", "AD_REWARD_IN", "AD_REWARD_EARNED"})
        terms_.insert(term);
    // Comes last because RunMenus fills the set as it goes from screen to screen.
    ExpectEveryLanguageHas(terms_);
}

TEST_F(LayoutTest, TheLargerInterfaceGrowsEveryMenuScreenAndStillFits) {
    // Set before RunMenus makes its homes, so they start with the larger interface instead of
    // changing to it.
    PlayOptions::SetLargeText(true);
    RunMenus({"en", "de"}, "-large");
}

TEST_F(LayoutTest, TheLargerInterfaceChosenOnTheHelpPageShowsWhenItCloses) {
    HomeKit::Home home;
    // Finds the button again on each call, so it reads the scale of the moment and holds no
    // reference across a change of layout.
    const auto play = [&] { return home.Find("Home/PanelHome/Center/PlayButton").WorldScale().x; };
    // The baseline is taken only after 0.8 s, as a scale read during the entrance would spoil both
    // comparisons below.
    home.Frames(8, 0.1f);
    const float before = play();
    Open(home, "Home/PanelHome/Center/SettingButtonSlot/SettingButton");
    Open(home, "Home/PanelSetting/Card/Rows/ComfortRow/ComfortButton");
    // The first turn switches the larger interface on and the second switches it off. The help
    // page is already open for the first; the second has to open it again from the settings, which
    // stay open throughout.
    for (const float want : {Item::InterfaceLayout::kLargeScale, 1.0f}) {
        if (!home.Shown("Home/PanelComfort"))
            Open(home, "Home/PanelSetting/Card/Rows/ComfortRow/ComfortButton");
        Open(home, "Home/PanelComfort/Card/SETTINGS_LARGE_TEXT/Toggle");
        ASSERT_EQ(PlayOptions::LargeText(), want > 1.0f) << "the toggle took";
        Open(home, "Home/PanelComfort/Card/CloseButton");
        // Compared with the scale from before the first change, so the second turn must come back
        // to exactly that value and growth may not pile up.
        EXPECT_NEAR(play(), before * want, 1e-3f);
        EXPECT_NEAR(home.Find("Home/PanelSetting").WorldScale().x, want, 1e-3f);
    }
}

TEST_F(LayoutTest, TheCompletionPanelFitsEachWindow) {
    for (const bool large : {false, true}) {
        PlayOptions::SetLargeText(large);
        for (const WindowSize& size : kWindows) {
            // The level is stored before the game screen is made, so that the screen starts on it.
            Data::GameData::SetLevel(12);  // "Mount Fuji", a long name
            PlayKit::Screens s(nullptr);
            FitCanvas(s.world, size);
            s.world.GetSystem<Engine::Localisation>().SetLanguage("de");
            Engine::Widgets::SetBottomInset(s.world, 110.0f);
            s.PlayToCompletion();
            s.WaitForPanel();
            // The panel gets 0.8 s to settle and the coins are waited for as well, so that the
            // check measures its final state.
            s.Frames(8, 0.1f);
            s.WaitForCoins();
            ASSERT_TRUE(s.Win().GetObject().ActiveSelf());
            Check(s.world, std::string("completion ") + size.name + (large ? " large" : ""));
            // Both pictures are in German: "completion-de" has the normal size and
            // "completion-large" the larger one.
            if (size.w == 1080)
                Save(s.world, std::string("completion-") + (large ? "large" : "de"));
        }
    }
}

TEST_F(LayoutTest, TheGameScreenFitsEachWindowWithEveryAidOn) {
    // Both aids are switched on before any game screen is made and stay on for all twelve runs:
    // two text sizes, three windows and two languages.
    PlayOptions::SetColorNames(true);
    PlayOptions::SetColorBlindAid(true);
    for (const bool large : {false, true}) {
        PlayOptions::SetLargeText(large);
        for (const WindowSize& size : kWindows)
            for (const char* language : {"en", "de"}) {
                Data::GameData::SetLevel(13);
                PlayKit::Screens s(nullptr);
                FitCanvas(s.world, size);
                s.world.GetSystem<Engine::Localisation>().SetLanguage(language);
                Engine::Widgets::SetBottomInset(s.world, 110.0f);
                s.Frames(2);
                // The outline has to be traced first, because the color picker comes up after that
                // step and the checks below measure its card.
                ASSERT_TRUE(s.TraceCurrent());
                s.Frames(30);
                const std::string where =
                    std::string("palette ") + size.name + " " + language + (large ? " large" : "");
                Check(s.world, where);
                // LayoutFaults looks only at widgets. The dots belong to the world view, so their
                // distance from the palette needs this check of its own.
                ExpectPictureClearOfThePalette(s, where);
                for (Engine::Object* root : s.world.Roots()) CollectTerms(*root);
                if (size.w == 1080)
                    Save(s.world, "palette-" + std::string(size.name) + "-" + language +
                                      (large ? "-large" : ""));
            }
    }
    // The screens ran only in English and German, but their terms are looked up in all four
    // language tables.
    ExpectEveryLanguageHas(terms_);
}

}  // namespace
