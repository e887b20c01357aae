#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Signal.h"
#include "platform/engine/World.h"
#include "platform/widgets/Label.h"

namespace Item {

// The coins a level earns fly one by one from the reward to the coin counter, which counts
// each in as it lands. The balance is saved before they fly: the counter shows it less the
// coins still in the air. A calm player sees the balance at once and hears one coin.
class CoinFlight : public Engine::Component {
public:
    Engine::Template coinPrefab;       // one flying coin, a widget
    Engine::Ref<Engine::Object> from;  // where they take off (its screen place)
    Engine::Ref<Engine::Object> to;    // where they land
    Engine::Ref<Engine::Label> counter;
    float delay = 0.45f;     // before the first takes off: the panel's entrance
    float interval = 0.08f;  // between two take-offs
    float flightSeconds = 0.5f;
    float arc = 90.0f;  // screen units the path bows aside at its middle
    bool calm = false;
    // While it answers true the flight waits (a card over the panel hides it).
    std::function<bool()> held;
    // A coin reached the counter.
    Engine::Signal<> landed;

    // Flies `count` coins into `balance`, which already holds them.
    void Fly(int count, int balance);
    // Every coin lands at once, silently: the counter shows the balance.
    void Finish();
    bool Flying() const { return landed_ < count_; }
    int Landed() const { return landed_; }

    void Update() override;
    void OnDisable() override;

private:
    void ShowCount();
    void Clear();

    int count_ = 0;
    int landed_ = 0;
    int balance_ = 0;
    float time_ = 0.0f;
    std::vector<Engine::Ref<Engine::Object>> coins_;
};

}  // namespace Item
