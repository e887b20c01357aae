#include "menus/home/Coin.h"

#include <string>

#include "frame/data/GameData.h"

namespace UI_Panel {

void Coin::Start() {
    CheckCoin();
    // Tied to this component: a counter destroyed with its scene is dropped from the list.
    Data::GameData::OnCoinChanged.Add(this, &Coin::CheckCoin);
}

void Coin::CheckCoin() {
    if (Engine::Label* label = coinText.Get())
        label->SetText(std::to_string(Data::GameData::Coin()));
}

}  // namespace UI_Panel
