#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "level/data/LevelData.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Signal.h"
#include "platform/engine/World.h"
#include "platform/localisation.h"
#include "platform/render/Sprite.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/TextInput.h"

namespace UI_Panel {

// The heads-up panel of the game scene: level number, reference picture, coin count, home
// and undo buttons, and the quick-level controls of developer builds. What its buttons ask of
// the play goes out through its signals; the scene's author connects them.
class PanelGame : public Engine::Component {
public:
    Engine::Ref<Engine::LocalizeParams> levelText;  // carries "LEVEL_INDEX"
    Engine::Ref<Engine::Button> homeButton;
    Engine::Ref<Engine::Button> backButton;
    Engine::Ref<Engine::Button> quickLevelButton;  // optional: only with the developer switch
    Engine::Ref<Engine::TextInput> input;
    Engine::Ref<Engine::Label> coinText;  // optional
    Engine::Ref<Engine::ImageWidget> icon;
    std::vector<Engine::Sprite> iconList;  // unused
    std::shared_ptr<const Data::LevelData> lvData;
    // Longest side of the reference picture on screen, in screen units; 0 keeps pixel size.
    float iconMaxSize = 0.0f;
    // The number of levels that can be played; without it the quick-level controls do nothing.
    std::function<int()> levelLimit;

    Engine::Signal<> onUndo;
    // The quick-level controls have saved `level` as the level to play.
    Engine::Signal<int> onQuickLevel;

    void Start() override;

    // Shows the saved level's number and reference picture.
    void LoadLevel();
    void CheckCoin();
    void OnHomeButton();
    void OnBackButton();
    void OnQuickLevelButton();

    // The level the quick-level text names if it is one the controls accept, else 0.
    static int ParseQuickLevel(const std::string& text, int limit);

private:
    // Only the picture shown stays decoded (memory stays flat across the pack); files that
    // failed are remembered, so each is reported once.
    std::string iconFile_;
    Engine::Sprite iconSprite_;
    std::set<std::string> unreadableIcons_;
};

}  // namespace UI_Panel
