#pragma once

#include <functional>
#include <string_view>

#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "play/PlayStage.h"

namespace Item {

// First-time guidance on the game screen: "hold to draw" while the outline waits for its
// first hold, "pick a colour" while the palette waits for its first pick, "hold to paint"
// while a picked colour waits for its first hold. Each goes for good once its step is done;
// the saved state keeps which are done.
class Hints : public Engine::Component {
public:
    enum class Step { Draw, Pick, Paint };
    static constexpr std::string_view kSavedKey = "HINT_DONE";

    Engine::Ref<Engine::Object> holdToDraw;
    Engine::Ref<Engine::Object> pickColour;
    Engine::Ref<Engine::Object> holdToPaint;
    // Optional: what the pick hint stands in for while it shows (the palette's own title),
    // so the same words do not show twice.
    Engine::Ref<Engine::Object> pickReplaces;
    // The play as it stands, read each frame; without it no hint shows.
    std::function<Controller::PlayView()> play;

    static bool Done(Step step);

    void Start() override;
    void Update() override;

private:
    void SetDone(Step step);
    bool IsDone(Step step) const { return done_[static_cast<int>(step)]; }
    void ShowOnly(bool draw, bool pick, bool paint);

    // Read once at start, so a frame does not go to the store.
    bool done_[3] = {false, false, false};
};

}  // namespace Item
