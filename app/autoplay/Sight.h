#pragma once

// What the simulated player sees of the screen: widgets found by their object names and
// their rectangles on the screen, and whether a tap there would reach them. It reads the
// scene and never calls a handler; everything it does goes through the pointer.
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"
#include "platform/engine/World.h"

namespace App {

// The first object named `name` that is active in the loaded scenes (depth first, in tree
// order); with `within`, only under the first active object of that name.
Engine::Object* FindShown(Engine::World& world, std::string_view name,
                          std::string_view within = {});

// Where a person would tap to press the widget on `object`: the centre of its hit
// rectangle, in screen units, when that point is on the screen and the topmost widget there
// is this one or one under it. None while the widget is covered, faded out, disabled or off
// the screen.
std::optional<Engine::Vec2> TapPoint(Engine::World& world, const Engine::Object& object);

// `name` (under `within`) shown and tappable: where to tap it.
std::optional<Engine::Vec2> TapPointOf(Engine::World& world, std::string_view name,
                                       std::string_view within = {});

// The text of the label on `name` (under `within`) while it shows; none otherwise.
std::optional<std::string> TextShown(Engine::World& world, std::string_view name,
                                     std::string_view within = {});

// A point near `preferred` (screen units) that no widget takes, to hold the finger on the
// picture; none when widgets cover all of the neighbourhood tried.
std::optional<Engine::Vec2> FreePoint(Engine::World& world, Engine::Vec2 preferred);

}  // namespace App
