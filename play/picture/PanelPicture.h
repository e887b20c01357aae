#pragma once

#include <memory>
#include <string>

#include "level/data/LevelData.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "platform/localisation.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/SpriteWidget.h"
#include "play/picture/PictureExport.h"
#include "play/picture/PictureStage.h"

namespace UI_Panel {

// A finished picture, large: rebuilt from its level in the colours of its finish record, with
// its name and level, and buttons to save it in high resolution, replay the drawing in about
// eight seconds, save that replay as an animation, and go back. It only looks: no saved
// progress changes. Authored hidden; Show opens it.
class PanelPicture : public Engine::Component {
public:
    Engine::Ref<Engine::ImageWidget> picture;
    Engine::Ref<Engine::Label> nameText;
    Engine::Ref<Engine::LocalizeParams> levelText;  // carries "LEVEL_INDEX"
    Engine::Ref<Engine::Label> note;                // where a save went
    Engine::Ref<Engine::Button> saveButton;
    Engine::Ref<Engine::Button> replayButton;
    Engine::Ref<Engine::Button> animationButton;
    Engine::Ref<Engine::Button> backButton;
    std::shared_ptr<const Data::LevelData> lvData;
    Data::PictureLook look;
    int pictureSize = 560;  // pixels of the picture drawn on screen
    float replaySeconds = 8.0f;
    Data::PictureExport::TimelapseOptions timelapse;

    void Awake() override;
    void Update() override;

    // Opens the view on finished level `level`; false (view closed) when it cannot be built.
    bool Show(int level);
    void OnSave();
    void OnReplay();
    void OnSaveAnimation();
    void OnBack();

    bool Replaying() const { return replayTime_ >= 0.0f; }
    int Level() const { return level_; }

private:
    void Draw();
    void SetNote(const Data::PictureExport::Saved& saved);
    std::string Name() const;

    std::unique_ptr<Data::PictureStage> stage_;
    int level_ = 0;
    float replayTime_ = -1.0f;
};

}  // namespace UI_Panel
