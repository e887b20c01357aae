#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "level/builder/PathPlacer.h"
#include "level/data/LevelData.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "platform/image.h"
#include "platform/render/Camera.h"
#include "play/record/FinishRecord.h"

namespace Data {

// How the game draws a finished picture; the scene author gives the game's own values.
struct PictureLook {
    Engine::Vec3 borderSize{0.2f, 0.2f, 0.2f};    // outline dots
    Engine::Vec3 colorSize{0.38f, 0.38f, 0.38f};  // fill dots
    Engine::Color paper{1.0f, 1.0f, 1.0f, 1.0f};
    float spacing = 0.1f;  // the builder's sampling
    float resolution = 1.0f;
    // The share of a square view the picture's larger side fills, when a record gives no view.
    float fill = 0.85f;
};

// A finished picture rebuilt from its level in a world of its own, off screen, in the colours
// of its finish record (the picture's own colours where there is none), and drawn at
// any size from the view its snapshot was taken from. For the replay its dots show in the
// order the player drew them.
class PictureStage {
public:
    // `record` may be none. Not Built() when the level cannot be built (logged by the builder).
    PictureStage(std::shared_ptr<const LevelData> catalogue, int level,
                 std::optional<FinishRecord> record, PictureLook look);
    ~PictureStage();
    PictureStage(const PictureStage&) = delete;
    PictureStage& operator=(const PictureStage&) = delete;

    bool Built() const { return built_; }
    // Dots in the replay order: the record's order, then any dot it did not name, in level
    // order (a record of an older build or none at all still replays whole).
    size_t StepCount() const { return order_.size(); }

    // The whole picture, finished.
    void ShowAll();
    // The first `steps` dots of the replay order; the rest of the paper is blank.
    void ShowSteps(size_t steps);
    // The picture as it now stands, `size` x `size` pixels.
    Engine::Image Render(int size);
    // The finished picture drawn clean from the level's vectors in the same colours and from
    // the same view; the dots (Render) for a level that keeps no vectors.
    Engine::Image RenderFinished(int size);
    // RenderFinished as a PNG file's bytes; the dots are encoded straight from the canvas they
    // are drawn on, without a copy of the image. Throws Engine::PngError.
    std::vector<uint8_t> RenderFinishedPng(int size);

private:
    struct Dot {
        Engine::Ref<Engine::Object> object;
        Engine::Vec3 size;
        Engine::Color color;
        bool fill = false;
    };
    void Frame(const std::optional<FinishRecord>& record);
    void SetShown(size_t index, bool shown);
    void SetAutoDraw(bool shown);

    std::shared_ptr<const VectorPicture> picture_;
    std::vector<Engine::Color> regionColors_;  // each fill layer's colour, in play order
    std::unique_ptr<Engine::World> world_;
    Engine::Ref<PathCreator::PathPlacer> placer_;
    Engine::Ref<Engine::Camera> camera_;
    PictureLook look_;
    bool built_ = false;
    std::vector<Dot> dots_;         // every dot of the level, by number
    std::vector<size_t> autoDraw_;  // numbers of the dots that appear with the first paint
    std::vector<uint32_t> order_;   // the replay order
    size_t firstPaint_ = 0;         // place in the order of the first fill dot
    size_t shown_ = 0;
    bool autoShown_ = false;
};

}  // namespace Data
