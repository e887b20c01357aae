/*
 * Shows one finished picture through a PictureStage that the panel owns from Show until OnBack.
 * replayTime_ is the mode: below zero the finished picture is rendered, otherwise the replay's
 * current steps. Draw picks its renderer by that value, so the handlers set it before they call
 * Draw. Without a stage the replay and save handlers do nothing.
 */
#include "play/picture/PanelPicture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "level/data/PictureName.h"
#include "platform/engine/Log.h"
#include "play/record/FinishRecord.h"

namespace UI_Panel {

void PanelPicture::Awake() {
    if (Engine::Button* b = saveButton.Get()) b->onClick.Add(this, &PanelPicture::OnSave);
    if (Engine::Button* b = replayButton.Get()) b->onClick.Add(this, &PanelPicture::OnReplay);
    if (Engine::Button* b = animationButton.Get())
        b->onClick.Add(this, &PanelPicture::OnSaveAnimation);
    if (Engine::Button* b = backButton.Get()) b->onClick.Add(this, &PanelPicture::OnBack);
}

// Levels count from 1 and the list from 0, so level 3 reads entry 2. A level out of range, a null
// entry or an empty name falls back to a name made from the level number. The same text labels the
// panel and is handed to the exports.
std::string PanelPicture::Name() const {
    std::string name;
    if (lvData && level_ >= 1 && static_cast<size_t>(level_) <= lvData->lvDataList.size())
        if (const Data::LevelDataInfo* info =
                lvData->lvDataList[static_cast<size_t>(level_ - 1)].get())
            name = Data::PictureName(*info, GetWorld().FindSystem<Engine::Localisation>());
    return name.empty() ? "Inkdots " + std::to_string(level_) : name;
}

bool PanelPicture::Show(int level) {
    level_ = level;
    replayTime_ = -1.0f;
    stage_ =
        std::make_unique<Data::PictureStage>(lvData, level, Data::FinishRecord::Load(level), look);
    // A stage that could not be built is dropped at once, so the handlers that test stage_ stay
    // idle while the panel is closed.
    if (!stage_->Built()) {
        stage_.reset();
        GetObject().SetActive(false);
        return false;
    }
    if (Engine::Label* label = nameText.Get()) label->SetText(Name());
    if (Engine::LocalizeParams* params = levelText.Get())
        params->SetParameterValue("LEVEL_INDEX", std::to_string(level));
    if (Engine::Label* label = note.Get()) label->SetText("");
    GetObject().SetActive(true);
    Draw();
    return true;
}

void PanelPicture::Draw() {
    Engine::ImageWidget* image = picture.Get();
    if (!image || !stage_) return;
    const Engine::Vec2 size = image->size;
    // The replay shows the dots as they were drawn; the finished picture is drawn clean.
    image->SetSprite(Engine::Sprite::FromImage(
        replayTime_ < 0.0f ? stage_->RenderFinished(pictureSize) : stage_->Render(pictureSize)));
    image->size = size;  // the widget keeps its authored size whatever the pixels
}

void PanelPicture::Update() {
    if (replayTime_ < 0.0f || !stage_) return;
    replayTime_ += GetWorld().GetTime().deltaTime;
    const float t = std::min(replayTime_ / std::max(replaySeconds, 0.01f), 1.0f);
    // The fraction is cut to whole steps: 2 s into an 8 s replay of 200 steps shows 50. At t = 1
    // the full count is shown.
    stage_->ShowSteps(static_cast<size_t>(t * static_cast<float>(stage_->StepCount())));
    // Cleared before Draw, so the replay's last frame is already the finished picture.
    if (t >= 1.0f) replayTime_ = -1.0f;
    Draw();
}

void PanelPicture::OnReplay() {
    if (!stage_) return;
    replayTime_ = 0.0f;
    stage_->ShowSteps(0);
    Draw();
}

void PanelPicture::SetNote(const Data::PictureExport::Saved& saved) {
    Engine::Label* label = note.Get();
    if (!label) return;
    const Engine::Localisation* strings = GetWorld().FindSystem<Engine::Localisation>();
    // The error's own text is shown only when there is no localisation system to give a translated
    // message.
    if (!saved.ok) {
        label->SetText(strings ? strings->Get("PICTURE_NOT_SAVED") : saved.error);
        return;
    }
    // Short enough for one line: home as ~, else the pictures folder, Inkdots and the file.
    std::string where = saved.path;
    const char* home = std::getenv("HOME");
    // The closing slash keeps a home of /home/a from matching /home/ab/x.png. An unset or empty
    // HOME leaves the prefix empty, which would match at the start of any path and is therefore
    // tested below.
    const std::string prefix = home && *home ? std::string(home) + "/" : std::string();
    if (!prefix.empty() && where.rfind(prefix, 0) == 0) {
        where = "~/" + where.substr(prefix.size());
    } else {
        // Keeps the last three parts: /data/Pictures/Set/cat.png becomes Pictures/Set/cat.png.
        const std::filesystem::path p(where);
        where =
            (p.parent_path().parent_path().filename() / p.parent_path().filename() / p.filename())
                .string();
    }
    std::string text = strings ? strings->Get("PICTURE_SAVED") : "{PATH}";
    // 6 is the length of {PATH}. A translation without that mark is shown unchanged, with no path.
    if (const size_t at = text.find("{PATH}"); at != std::string::npos) text.replace(at, 6, where);
    label->SetText(text);
}

void PanelPicture::OnSave() {
    if (!stage_) return;
    // Ends a running replay, so the Draw after the export brings back the finished picture.
    replayTime_ = -1.0f;
    SetNote(Data::PictureExport::SaveHighRes(*stage_, Name()));
    Draw();
}

void PanelPicture::OnSaveAnimation() {
    if (!stage_) return;
    replayTime_ = -1.0f;
    SetNote(Data::PictureExport::SaveTimelapse(*stage_, Name(), timelapse));
    Draw();
}

void PanelPicture::OnBack() {
    replayTime_ = -1.0f;
    // Frees the stage, after which Update and the other handlers return early until Show builds a
    // new one.
    stage_.reset();
    if (Engine::ImageWidget* image = picture.Get()) image->Clear();
    GetObject().SetActive(false);
}

}  // namespace UI_Panel
