/*
 * Keeps the heads-up panel in step with the saved data and turns its buttons into scene loads,
 * signals or a new saved level. Start wires the buttons and the coin count, which then follows
 * OnCoinChanged. Start does not call LoadLevel: the level number and picture wait for a caller to
 * ask.
 */
#include "play/ui/PanelGame.h"

#include <algorithm>
#include <charconv>
#include "frame/fade/SceneFade.h"

#include "frame/data/GameData.h"
#include "platform/app.h"
#include "platform/engine/Log.h"
#include "platform/names.h"
#include "platform/render/Png.h"
#include "services/ads/AdsManager.h"

namespace UI_Panel {

void PanelGame::Start() {
    if (Engine::Button* b = homeButton.Get()) b->onClick.Add(this, &PanelGame::OnHomeButton);
    if (Engine::Button* b = backButton.Get()) b->onClick.Add(this, &PanelGame::OnBackButton);
    if (Engine::Button* b = quickLevelButton.Get())
        b->onClick.Add(this, &PanelGame::OnQuickLevelButton);
    // The signal tells of later changes, so the first value is shown by hand.
    CheckCoin();
    // Bound to this panel: dropped when the panel is destroyed.
    Data::GameData::OnCoinChanged.Add(this, &PanelGame::CheckCoin);
}

void PanelGame::LoadLevel() {
    const int level = Data::GameData::Level();
    if (Engine::LocalizeParams* params = levelText.Get())
        params->SetParameterValue("LEVEL_INDEX", std::to_string(level));

    Engine::ImageWidget* picture = icon.Get();
    if (!picture) return;
    // Cleared first, so that each early return below leaves no picture of another level.
    picture->Clear();
    const Data::LevelDataInfo* entry = nullptr;
    if (lvData && level >= 1 && level <= static_cast<int>(lvData->lvDataList.size()))
        entry = lvData->lvDataList[static_cast<size_t>(level - 1)].get();
    if (!entry || entry->icon.empty()) return;

    if (unreadableIcons_.count(entry->icon)) return;
    // The same file again reuses the decoded sprite. Otherwise the name is cleared with the old
    // sprite and set only after a good read, so iconFile_ never names a picture that failed to
    // decode.
    if (iconFile_ != entry->icon) {
        iconSprite_ = {};
        iconFile_.clear();
        const std::string path = Platform::App().contentDir + "/" + entry->icon;
        try {
            iconSprite_ = Engine::Sprite::FromImage(Engine::ReadPngFile(path));
            iconFile_ = entry->icon;
        } catch (const std::exception& e) {
            Engine::Log::Error(Engine::Str("PanelGame: level ", level, " picture: ", e.what()));
            unreadableIcons_.insert(entry->icon);
            return;
        }
    }
    picture->SetSprite(iconSprite_);
    picture->MakePixelPerfect();
    // A 400 by 200 picture with a limit of 300 is scaled by 0.75 to 300 by 150; a smaller one is
    // enlarged to the limit. The pixel size is set again just before, so scales do not build up
    // from level to level.
    if (iconMaxSize > 0.0f) {
        const float longest = std::max(picture->size.x, picture->size.y);
        if (longest > 0.0f) picture->size = picture->size * (iconMaxSize / longest);
    }
}

void PanelGame::CheckCoin() {
    if (Engine::Label* label = coinText.Get())
        label->SetText(std::to_string(Data::GameData::Coin()));
}

void PanelGame::OnHomeButton() {
    if (PluginManager::AdsManager* ads = PluginManager::AdsManager::Instance.Get())
        ads->ShowInterstitial(false, false, nullptr);
    Controller::SceneFade::Load(GetWorld(), Names::kHomeScene);
}

void PanelGame::OnBackButton() {
    onUndo();
}

void PanelGame::OnQuickLevelButton() {
    Engine::TextInput* field = input.Get();
    if (!field || !levelLimit) return;
    const int limit = levelLimit();
    const int level = ParseQuickLevel(field->Value(), limit);
    if (level == 0) {
        Engine::Log::Warning(Engine::Str("PanelGame: quick level \"", field->Value(),
                                         "\" is not a level from 1 to ", limit));
        return;
    }
    // Saved before the signal goes out, so a listener that reads the saved level finds the new
    // one.
    Data::GameData::SetLevel(level);
    onQuickLevel(level);
}

// With a limit of 50, " +12 " gives 12, while "12a", "0" and "51" give 0. Levels start at 1, which
// leaves 0 free to mean refused.
int PanelGame::ParseQuickLevel(const std::string& text, int limit) {
    size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos) return 0;
    const size_t end = text.find_last_not_of(" \t") + 1;
    const char* first = text.data() + begin;
    const char* last = text.data() + end;
    // from_chars takes a minus sign but no plus, so a plus is stepped over here.
    if (*first == '+') ++first;
    int value = 0;
    const auto [ptr, ec] = std::from_chars(first, last, value);
    // Catches text without digits, a number too large for an int, and anything left after the
    // digits.
    if (ec != std::errc() || ptr != last) return 0;
    return value >= 1 && value <= limit ? value : 0;
}

}  // namespace UI_Panel
