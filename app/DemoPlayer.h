#pragma once

#include "platform/engine.h"

namespace App {

// Plays the game by itself for the headless demo of `make play`: taps play on the home
// screen, holds the finger on the picture, picks a colour whenever the palette is offered, and goes
// on to the next level from the completion panel. Its input goes through the same queue a player's
// does.
class DemoPlayer : public Engine::Component {
public:
    float pickDelay = 0.5f;  // seconds the palette stays up before a swatch is tapped
    float nextDelay = 1.5f;  // seconds the completion panel stays up before "next"
    float homeDelay = 1.0f;  // seconds the home screen stays up before "play"

    void Update() override;

private:
    void Press(Engine::Vec2 screen);
    void Release();
    void TapOn(const Engine::Object& widget);

    bool holding_ = false;
    bool releaseNext_ = false;
    Engine::Vec2 heldAt_;
    float waited_ = 0.0f;
    int pick_ = 0;
};

}  // namespace App
