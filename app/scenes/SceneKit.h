#pragma once

// Small builders for the widgets the scene author lays out, with the house style of the UI art
// (content/ui/README.md): slice borders, ink colour and label outlines.
#include <string>

#include "platform/engine/World.h"
#include "platform/localisation.h"
#include "platform/tween.h"
#include "platform/widgets/BackKey.h"
#include "platform/widgets/Build.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Layout.h"
#include "platform/widgets/PanelMotion.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/Widget.h"

namespace App::Kit {

inline constexpr Engine::Color kInk{0.23f, 0.27f, 0.38f, 1.0f};
inline constexpr Engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Engine::Color kGold{0.89f, 0.62f, 0.08f, 1.0f};
// The paper the pictures are drawn on; the window's bars beside the screen take it too.
inline constexpr Engine::Color kPaper{0.985f, 0.975f, 0.95f, 1.0f};

// Loads the UI and pen art into the render system's atlas unless it is there already.
void EnsureArt(Engine::World& world);

// The plain builders: Node, Sprite (a zero size takes the sprite's own pixel size), Sliced
// (`border` in sprite pixels at `borderScale` units per pixel) and Text.
using Engine::Build::Node;
using Engine::Build::Sliced;
using Engine::Build::Sprite;
using Engine::Build::Text;

// A label showing a localised term; its LocalizeParams carries the term's parameters.
Engine::Label& Term(Engine::World& world, const std::string& name, Engine::Object* parent,
                    Engine::Vec2 pos, const std::string& term, int fontSize, Engine::Color color,
                    int depth);
// A pill button face with a localised caption.
Engine::Button& PillButton(Engine::World& world, const std::string& name, Engine::Object* parent,
                           Engine::Vec2 pos, const std::string& face, Engine::Vec2 size,
                           const std::string& term, int depth);
// A round icon button.
Engine::Button& IconButton(Engine::World& world, const std::string& name, Engine::Object* parent,
                           Engine::Vec2 pos, const std::string& icon, float size, int depth);
// Gives `button` the click sound (the `Button` effect, silent while sound is off). The two
// button builders above do this; a button made otherwise calls it.
Engine::Button& Clicks(Engine::Button& button);
// Makes `button` its panel's back button: the back key (Esc) clicks it while its panel is the
// last opened (see Engine::BackKey).
Engine::BackKey& BackTo(Engine::Button& button);
// A dimmed full-screen layer that takes the pointer, so nothing below it can be pressed; its
// parent becomes an input layer (Engine::InputLayer) at `depth`, which owns all input.
Engine::SpriteWidget& Backdrop(Engine::World& world, Engine::Object* parent, float alpha,
                               int depth);
// A white card (the "panel" art) with an optional header band and title term.
Engine::Object& Card(Engine::World& world, const std::string& name, Engine::Object* parent,
                     Engine::Vec2 pos, Engine::Vec2 size, const std::string& titleTerm, int depth);

// Places `o` at `offset` from a side or corner of the screen.
Engine::Anchor& AnchorTo(Engine::Object& o, Engine::Pivot side, Engine::Vec2 offset);
// A label of `term`'s text broken at spaces so that no line is wider than `maxWidth`.
Engine::Object& WrappedTerm(Engine::World& world, const std::string& name, Engine::Object* parent,
                            Engine::Vec2 pos, const std::string& term, int fontSize, float maxWidth,
                            int depth);
// An alpha tween from clear to opaque, disabled until a panel plays it.
Engine::TweenAlpha& FadeIn(Engine::Object& o, float duration);
// The same for a whole panel whose root draws nothing: the root gets an empty widget of no
// size, whose alpha every widget under it takes.
Engine::TweenAlpha& FadeInWhole(Engine::Object& panel, float duration);
// A scale tween from `from` up to full size with a slight overshoot, disabled until played.
Engine::TweenScale& PopIn(Engine::Object& o, float from, float duration, float delay);
// The panel's way in and out through `tweens` (Engine::PanelMotion); with `playsEntrance`
// false the panel plays them in itself. With reduced motion only the fades stay, shorter,
// and what would have grown stands at full size.
Engine::PanelMotion& Motion(Engine::Object& panel, std::initializer_list<Engine::Tween*> tweens,
                            bool playsEntrance = true);

}  // namespace App::Kit
