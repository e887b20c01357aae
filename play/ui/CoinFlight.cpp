/*
 * Runs the flight from one clock: Fly resets the counts and the time, and each Update adds the
 * frame's time, launches the coins now due, moves those in the air and lands those whose time is
 * up. coins_ keeps a reference for each coin launched, in take-off order, so landed_ is both the
 * number landed and the index of the first one still flying.
 */
#include "play/ui/CoinFlight.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/tween.h"

namespace Item {

void CoinFlight::Fly(int count, int balance) {
    Clear();
    count_ = std::max(count, 0);
    balance_ = balance;
    landed_ = 0;
    time_ = 0.0f;
    // Calm, or with no coin to copy, the whole count lands here, so Flying() is false at once and
    // landed is raised once rather than per coin.
    if (calm || !coinPrefab) {
        landed_ = count_;
        ShowCount();
        if (count_ > 0) landed();
        return;
    }
    ShowCount();
}

void CoinFlight::Finish() {
    Clear();
    landed_ = count_;
    ShowCount();
}

void CoinFlight::ShowCount() {
    // With 10 coins flying into a balance of 150, the text starts at 140 and reaches 150 at the
    // last landing.
    if (Engine::Label* label = counter.Get())
        label->SetText(std::to_string(balance_ - (count_ - landed_)));
}

void CoinFlight::Clear() {
    for (Engine::Ref<Engine::Object>& coin : coins_)
        if (Engine::Object* o = coin.Get()) GetWorld().Destroy(*o);
    coins_.clear();
}

void CoinFlight::Update() {
    if (!Flying()) return;
    // The clock stands still while held, so the coins go on from where they stopped.
    if (held && held()) return;
    time_ += GetWorld().GetTime().deltaTime;
    const Engine::Object* start = from.Get();
    const Engine::Object* end = to.Get();
    if (!start || !end) {
        Finish();
        return;
    }
    const Engine::Vec3 a = start->WorldPosition();
    const Engine::Vec3 b = end->WorldPosition();
    // Coins take off in turn; each lands flightSeconds after it took off.
    const float flying = time_ - delay;
    // The + 1 launches the first coin at time 0; at 0.2 s with an interval of 0.08, 0.2 / 0.08
    // cuts to 2, so three are out. Negative times are caught apart, as the cast cuts toward zero
    // and would launch a coin before the delay ends.
    const int launched =
        flying < 0.0f ? 0 : std::min(count_, static_cast<int>(flying / interval) + 1);
    while (static_cast<int>(coins_.size()) < launched) {
        Engine::Object& coin = GetWorld().Instantiate(coinPrefab, &GetObject());
        coin.SetWorldPosition(a);
        coins_.emplace_back(&coin);
    }
    const float scale = GetObject().WorldScale().y;
    const float length = std::hypot(b.x - a.x, b.y - a.y);
    for (size_t i = static_cast<size_t>(landed_); i < coins_.size(); ++i) {
        Engine::Object* coin = coins_[i].Get();
        // Coin 3 leaves at 0.24 s and lands at 0.74 s. A later coin has a smaller u, so landings
        // come in index order and landed_ can simply count up.
        const float u = (flying - static_cast<float>(i) * interval) / flightSeconds;
        if (u < 1.0f) {
            // A coin object that is gone still counts in when its time is up.
            if (!coin) continue;
            const float e = Engine::Evaluate(Engine::Ease::EaseInOut, std::clamp(u, 0.0f, 1.0f));
            // Bowed to the side of the straight way, half the coins each side.
            const float side = (i % 2 == 0 ? 1.0f : -1.0f) * std::sin(3.14159265f * e) * arc *
                               scale / std::max(length, 1.0f);
            // (a.y - b.y, b.x - a.x) is the path turned a quarter, as long as the path itself;
            // side divides by that length, so the bow at the middle is arc times scale however far
            // the coins fly.
            coin->SetWorldPosition({a.x + (b.x - a.x) * e + (a.y - b.y) * side,
                                    a.y + (b.y - a.y) * e + (b.x - a.x) * side,
                                    a.z + (b.z - a.z) * e});
            continue;
        }
        // Landed, in order: the counter takes it in.
        if (coin) GetWorld().Destroy(*coin);
        coins_[i].Reset();
        ++landed_;
        ShowCount();
        landed();
    }
}

void CoinFlight::OnDisable() {
    // A panel closed mid-flight leaves no coin in the air and the counter right.
    if (Flying()) Finish();
    Clear();
}

}  // namespace Item
