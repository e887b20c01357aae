#pragma once

// The preview of a player's own picture before it is kept: the level as it will play (its
// outline dots and regions, each region's three offered colours beside it), a simplicity
// slider that imports again with fewer, smoother curves and small regions merged, and
// "Play", which keeps the level and hands its id on. A picture that gives no level says why
// in one sentence and nothing is kept. The import works off the frame loop.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "level/data/LevelData.h"
#include "menus/drawings/DrawingImport.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Signal.h"
#include "platform/engine/World.h"
#include "platform/image.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/SpriteWidget.h"

namespace UI_Panel {

class PanelDrawing : public Engine::Component {
public:
    static constexpr int kStops = 5;  // simplicity 0, 0.25, ... 1

    Engine::Ref<Engine::ImageWidget> picture;
    int pictureSize = 560;
    Engine::Ref<Engine::Label> nameText;
    Engine::Ref<Engine::Label> message;  // working, why not, or what it holds
    Engine::Ref<Engine::Button> playButton;
    Engine::Ref<Engine::Button> backButton;
    std::vector<Engine::Ref<Engine::Button>> stops;  // least simple first
    std::vector<Engine::Ref<Engine::SpriteWidget>> stopMarks;
    // Three a region, in region order; those past the level's regions are hidden.
    std::vector<Engine::Ref<Engine::SpriteWidget>> swatches;
    std::shared_ptr<Item::DrawingImport> import;
    // The level as it will play, `size` pixels square (main thread).
    std::function<Engine::Image(std::shared_ptr<Data::LevelDataInfo>, int size)> render;
    // Keeps the level text under a new id; throws Data::KeepError (or std::runtime_error
    // with a sentence).
    std::function<int(const std::string& text)> keep;

    // The level was kept under this id and is to be played.
    Engine::Signal<int> onKept;
    Engine::Signal<> onClosed;

    // Shows the panel and starts importing the file at `path`.
    void Open(const std::string& path);
    double Simplicity() const { return stop_ / static_cast<double>(kStops - 1); }
    bool Ready() const { return shown_.has_value() && shown_->ok; }

    void Awake() override;
    void Update() override;
    void OnStop(int stop);
    void OnPlay();
    void OnBack();

private:
    void Show(const Item::ImportedDrawing& drawing);
    void Say(const std::string& text);
    void MarkStops();

    std::string path_;
    int stop_ = 0;
    std::optional<Item::ImportedDrawing> shown_;
};

}  // namespace UI_Panel
