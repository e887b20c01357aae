#pragma once

#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"

namespace Core {

// Object utilities without state. The sprite steps do nothing on an object without a sprite
// renderer.
class GameUtils {
public:
    static void SetScale(Engine::Object& t, Engine::Vec3 scale);
    static void SetRenderOrder(Engine::Object& t, int order);
    static void SetColor(Engine::Object& t, Engine::Color color);
    // The local scale first, then the sprite colour.
    static void SetScaleAndColor(Engine::Object& t, Engine::Vec3 scale, Engine::Color color);

    // Snapshots of finished levels: "level_{n}.png" in the data folder, 250 x 250 RGBA.
    static constexpr int kSnapshotSize = 250;
    static std::string SnapshotPath(int level);
    // Renders `cam` into the snapshot file of `level`, replacing an earlier one; with `add`
    // the library takes the new picture. A file that cannot be written is one error line
    // naming it, and the library stays as it was.
    static void TakeScreenshot(Engine::Camera& cam, int level, bool add);
    // The snapshot of `level` as a sprite (pivot lower left, 100 pixels per unit), or an
    // empty sprite, with an error line naming the file, when it cannot be read.
    static Engine::Sprite LevelSprite(int level);
    // The same from a named snapshot file of `level`.
    static Engine::Sprite SnapshotSprite(const std::string& path, int level);
    // Whether the internet is reachable; logs a line when it is not.
    static bool IsConnectionNetwork();
};

}  // namespace Core
