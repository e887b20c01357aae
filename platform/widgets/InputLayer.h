#pragma once

#include "platform/engine/Input.h"
#include "platform/engine/World.h"

namespace Engine {

// A layer that owns the input while it shows: a full-screen advert, a dialog, a modal panel.
// Put it on the root object of the overlay. Of the layers enabled on active objects, the one
// with the highest `depth` (the one enabled last among equals) is the top layer, and while
// there is one:
// - the pointer (hover, press, click, drag, wheel) reaches only widgets under the top layer;
// - the scene's input is withheld (see Engine::Input): nothing below reads a key, a press or
//   a wheel turn, the game's own key readers included;
// - the back key answers only a back key under the top layer; one without any ignores it
//   (an advert before its close button shows).
class InputLayer : public Component {
public:
    // Should match the depth of the layer's backdrop: a layer opened over another sits higher.
    int depth = 0;

    bool IsTop() const;
    // This frame's whole input while this is the top layer; an empty frame otherwise. The
    // layer's own readers take their keys here.
    const InputFrame& Input() const;

    void OnEnable() override;
    void OnDisable() override;
};

namespace Widgets {
// The top input layer, or nullptr when none shows.
InputLayer* TopLayer(World& world);
// The input as `reader` sees it: the whole frame under the top layer, the scene's view
// (empty while a layer shows) anywhere else.
const InputFrame& InputFor(const Component& reader);
// Whether `o` is the top layer's object or lies under it; true of everything without a layer.
bool UnderTopLayer(World& world, const Object& o);
}  // namespace Widgets

}  // namespace Engine
