/*
 * Supplies the shared building blocks of the scenes: art loading, labels, buttons, cards,
 * backdrops and tweens. The larger builders are composed from the smaller ones, a pill button
 * being a sliced sprite with a click sound and a Term caption, so a change to a small one shows in
 * those built on it. Tweens are created disabled and do nothing until a panel plays them; Motion
 * gathers them for that and applies the reduced-motion setting. EnsureArt has to run before
 * sprites are built, since they are named by their art in the atlas.
 */
#include "app/scenes/SceneKit.h"

#include <utility>

#include "frame/data/PlayOptions.h"
#include "frame/sound/Sound.h"
#include "platform/app.h"
#include "platform/art.h"
#include "platform/engine/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/tween.h"
#include "platform/widgets/InputLayer.h"

namespace App::Kit {

using Engine::Object;
using Engine::Vec2;
using Engine::World;
using SoundManager::Sound;

void EnsureArt(World& world) {
    Engine::Atlas& atlas = world.GetSystem<Engine::RenderSystem>().GetAtlas();
    const std::string content = Platform::App().contentDir;
    // Each folder once per world: a sprite of it already in the atlas means it is loaded.
    const std::pair<const char*, const char*> folders[] = {{"ui", "panel"}, {"pens", "pen0"}};
    for (const auto& [folder, probe] : folders) {
        if (atlas.Has(probe)) continue;
        // A folder that fails is logged and the loop goes on to the next, so a scene can still be
        // built with art absent. If the probe sprite did not get in, the next call tries that
        // folder again.
        try {
            Engine::LoadArtFolder(content + "/" + folder, atlas);
        } catch (const Engine::ArtError& e) {
            Engine::Log::Error(Engine::Str("Art: ", e.what()));
        }
    }
}

// Made with empty text, which the term then fills. The LocalizeParams is added before the term is
// set, and callers fetch it from the label's object when the term takes parameters.
Engine::Label& Term(World& world, const std::string& name, Object* parent, Vec2 pos,
                    const std::string& term, int fontSize, Engine::Color color, int depth) {
    Engine::Label& l = Text(world, name, parent, pos, "", fontSize, color, depth);
    l.GetObject().Add<Engine::LocalizeParams>();
    l.GetObject().Add<Engine::LocalizedLabel>().SetTerm(term);
    return l;
}

// Everything scales with the height, taking 96 as scale 1. A button of 420 x 150 gets border scale
// 1.5625, so its 44 pixel ends become 68.75 units, a caption of size 54 and a caption width limit
// of 420 - 90 = 330. An empty term gives a button without a caption.
Engine::Button& PillButton(World& world, const std::string& name, Object* parent, Vec2 pos,
                           const std::string& face, Vec2 size, const std::string& term, int depth) {
    Engine::SpriteWidget& w =
        Sliced(world, name, parent, pos, face, size, 44.0f, size.y / 96.0f, depth);
    Engine::Button& b = Clicks(w.GetObject().Add<Engine::Button>());
    if (!term.empty()) {
        Engine::Label& caption = Term(world, name + "Text", &w.GetObject(), {0.0f, 4.0f}, term,
                                      static_cast<int>(size.y * 0.36f), kWhite, depth + 1);
        caption.outlineColor = {0.1f, 0.1f, 0.2f, 0.25f};
        caption.SetMaxWidth(size.x - size.y * 0.6f);  // inside the round ends
    }
    return b;
}

Engine::Button& IconButton(World& world, const std::string& name, Object* parent, Vec2 pos,
                           const std::string& icon, float size, int depth) {
    Engine::SpriteWidget& w = Sprite(world, name, parent, pos, icon, {size, size}, depth);
    return Clicks(w.GetObject().Add<Engine::Button>());
}

Engine::Button& Clicks(Engine::Button& button) {
    // Added first, so the click sounds before a handler changes the screen.
    button.onClick.Add([] { Sound::PlaySound(Sound::SoundData::Button, false, false); }, &button);
    return button;
}

// The key component sits on the button's own object and refers back to the button, so pressing it
// runs the same click handlers.
Engine::BackKey& BackTo(Engine::Button& button) {
    auto& key = button.GetObject().Add<Engine::BackKey>();
    key.button = button;
    return key;
}

Engine::SpriteWidget& Backdrop(World& world, Object* parent, float alpha, int depth) {
    // Oversized so its rounded corners lie off any screen shape.
    Engine::SpriteWidget& w = Sliced(world, "Backdrop", parent, {0.0f, 0.0f}, "panel",
                                     {2400.0f, 3200.0f}, 64.0f, 1.0f, depth);
    w.color = {0.12f, 0.14f, 0.22f, alpha};
    w.raycastTarget = true;
    // What has a backdrop is modal: its panel owns every press, key and wheel turn.
    if (parent && !parent->Get<Engine::InputLayer>())
        parent->Add<Engine::InputLayer>().depth = depth;
    return w;
}

Object& Card(World& world, const std::string& name, Object* parent, Vec2 pos, Vec2 size,
             const std::string& titleTerm, int depth) {
    Object& card = Node(world, name, parent, pos);
    // The panel art is 512 wide with 12-unit side margins; its header band matches that scale.
    const float scale = size.x / 512.0f;
    Sliced(world, "Panel", &card, {0.0f, 0.0f}, "panel", size, 64.0f, scale, depth);
    if (!titleTerm.empty()) {
        // The header's centre lies half its height below the card's top edge. A card of 512 x 600
        // has scale 1, a header 128 high and its centre at 300 - 64 = 236, so band and card end
        // together at 300.
        const float headerH = 128.0f * scale;
        const float top = size.y * 0.5f - headerH * 0.5f;
        Sprite(world, "Header", &card, {0.0f, top}, "panel_header", {size.x, headerH}, depth + 1);
        Engine::Label& title =
            Term(world, "Title", &card, {0.0f, top + 6.0f}, titleTerm, 52, kWhite, depth + 2);
        title.outlineColor = {0.1f, 0.2f, 0.45f, 0.3f};
        // Clear of a close button in either top corner.
        title.SetMaxWidth(size.x - 200.0f);
    }
    return card;
}

// Adds a new Anchor on each call, so call it once per object.
Engine::Anchor& AnchorTo(Object& o, Engine::Pivot side, Vec2 offset) {
    auto& a = o.Add<Engine::Anchor>();
    a.side = side;
    a.offset = offset;
    return a;
}

// Lines of `term`'s text broken at spaces so that none is wider than `maxWidth`.
Object& WrappedTerm(World& world, const std::string& name, Object* parent, Vec2 pos,
                    const std::string& term, int fontSize, float maxWidth, int depth) {
    // Wrapped again whenever the player switches language.
    Engine::Label& label = Text(world, name, parent, pos, "", fontSize, kInk, depth);
    auto& localized = label.GetObject().Add<Engine::LocalizedLabel>();
    // Set before the term, so the width limit is already in place when the text is first made.
    localized.wrapWidth = maxWidth;
    localized.SetTerm(term);
    return label.GetObject();
}

// Leaves the object's present alpha untouched; the start value is held in the tween.
Engine::TweenAlpha& FadeIn(Object& o, float duration) {
    auto& t = o.Add<Engine::TweenAlpha>();
    t.from = 0.0f;
    t.to = 1.0f;
    t.duration = duration;
    t.SetEnabled(false);
    return t;
}

Engine::TweenAlpha& FadeInWhole(Object& panel, float duration) {
    // The alpha tween needs a widget to act on. A root that already has one keeps it, size
    // included.
    if (!panel.Get<Engine::Widget>()) panel.Add<Engine::Widget>().size = {0.0f, 0.0f};
    return FadeIn(panel, duration);
}

// Scales x and y alike and leaves z at 1. The object keeps its present scale until the tween runs,
// so a builder that wants it small beforehand sets that itself.
Engine::TweenScale& PopIn(Object& o, float from, float duration, float delay) {
    auto& t = o.Add<Engine::TweenScale>();
    t.from = {from, from, 1.0f};
    t.to = {1.0f, 1.0f, 1.0f};
    t.duration = duration;
    t.delay = delay;
    t.curve = Engine::Ease::BackOut;
    t.SetEnabled(false);
    return t;
}

Engine::PanelMotion& Motion(Object& panel, std::initializer_list<Engine::Tween*> tweens,
                            bool playsEntrance) {
    auto& motion = panel.Add<Engine::PanelMotion>();
    motion.playsEntrance = playsEntrance;
    // Read once, while the panel is built: a later change of the setting does not alter tweens
    // already gathered here.
    const bool calm = Data::PlayOptions::ReducedMotion();
    for (Engine::Tween* t : tweens) {
        // Null entries are allowed and skipped, so a caller can pass an optional tween as it is.
        if (!t) continue;
        if (calm && !dynamic_cast<Engine::TweenAlpha*>(t)) {
            // Moves the object straight to its end state, since the tween is left out of the list
            // and will not be played by the panel. Without this, something its builder had made
            // small would stay small.
            t->Sample(1.0f);
            t->SetEnabled(false);
            continue;
        }
        if (calm) {
            // Changes the tween itself: a fade of 0.25 becomes 0.15. The delay goes too, as the
            // movements it was staggered against are no longer played.
            t->duration *= 0.6f;
            t->delay = 0.0f;
        }
        motion.tweens.emplace_back(t);
    }
    return motion;
}

}  // namespace App::Kit
