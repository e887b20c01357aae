#pragma once

#include "platform/engine/World.h"
#include "platform/widgets/Label.h"

namespace UI_Panel {

// A coin counter: shows the balance and follows every later change for as long as it lives.
class Coin : public Engine::Component {
public:
    Engine::Ref<Engine::Label> coinText;  // may be missing

    void Start() override;
    void CheckCoin();
};

}  // namespace UI_Panel
