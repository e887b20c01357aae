#include "play/GameUtils.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "level/builder/DotLook.h"
#include "platform/app.h"
#include "platform/engine/Log.h"
#include "platform/render/Canvas.h"
#include "platform/render/Png.h"
#include "platform/render/SpriteRenderer.h"
#include "play/snapshot/Library.h"

namespace Core {

// The dot look lives with the level builder; these keep the game's own names.
void GameUtils::SetScale(Engine::Object& t, Engine::Vec3 scale) {
    PathCreator::SetDotScale(t, scale);
}

void GameUtils::SetRenderOrder(Engine::Object& t, int order) {
    PathCreator::SetDotRenderOrder(t, order);
}

void GameUtils::SetColor(Engine::Object& t, Engine::Color color) {
    PathCreator::SetDotColor(t, color);
}

void GameUtils::SetScaleAndColor(Engine::Object& t, Engine::Vec3 scale, Engine::Color color) {
    PathCreator::SetDotScaleAndColor(t, scale, color);
}

std::string GameUtils::SnapshotPath(int level) {
    return Platform::App().dataDir + "/level_" + std::to_string(level) + ".png";
}

void GameUtils::TakeScreenshot(Engine::Camera& cam, int level, bool add) {
    Engine::Canvas target(kSnapshotSize, kSnapshotSize);
    cam.RenderTo(target);
    const std::string path = SnapshotPath(level);
    try {
        Engine::WritePngFile(path, target.ReadBack());
    } catch (const Engine::PngError& e) {
        Engine::Log::Error(
            Engine::Str("Snapshot of level ", level, " not saved to ", path, ": ", e.what()));
        return;
    }
    Engine::Log::Info("Snapshot saved: " + path);
    if (add)
        if (Data::Library* library = Data::Library::Instance()) library->Add(level);
}

Engine::Sprite GameUtils::LevelSprite(int level) {
    return SnapshotSprite(SnapshotPath(level), level);
}

Engine::Sprite GameUtils::SnapshotSprite(const std::string& path, int level) {
    // A level never finished has no file: nothing to report. Only a file that is there and
    // cannot be read is an error.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return {};
    try {
        // A larger file is not a snapshot; refused from its header alone.
        const Engine::Image image = Engine::ReadPngFile(path, kSnapshotSize);
        auto texture = std::make_shared<const Engine::Texture>(image);
        // A smaller foreign file is shown as far as it reaches.
        const Engine::RectInt rect{0, 0, std::min(kSnapshotSize, image.width),
                                   std::min(kSnapshotSize, image.height)};
        return Engine::Sprite(std::move(texture), rect, {0.0f, 0.0f}, 100.0f);
    } catch (const Engine::PngError& e) {
        Engine::Log::Error(Engine::Str("Snapshot of level ", level, " unreadable: ", e.what()));
        return {};
    }
}

bool GameUtils::IsConnectionNetwork() {
    if (Platform::IsInternetReachable()) return true;
    Engine::Log::Info("Error. Check internet connection!");
    return false;
}

}  // namespace Core
