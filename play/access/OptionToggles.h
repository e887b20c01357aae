#pragma once

#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "platform/widgets/Toggle.h"

namespace Item {

// The settings rows of the help and comfort options: each toggle shows its saved option when
// its panel opens and saves it as the player flips it.
class OptionToggles : public Engine::Component {
public:
    enum class Option { Hints, ColorNames, ColorBlindAid, ReducedMotion, LeftHanded, LargeText };
    struct Row {
        Option option;
        Engine::Ref<Engine::Toggle> toggle;
    };
    std::vector<Row> rows;

    void Awake() override;
    void OnEnable() override;

    static bool Get(Option option);
    static void Set(Option option, bool value);

private:
    void OnChanged(bool value);
};

}  // namespace Item
