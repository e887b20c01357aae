#pragma once

#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "platform/tween.h"

namespace Engine {

class Widget;

// A panel's way in and out. Shown, it plays its entrance tweens from their start; Hide plays
// them back, quicker, and only then hides the panel; on the way out a clear sheet over it
// takes every tap, so nothing on it can be pressed and nothing looks switched off. One panel at a
// time: a panel shown while another goes out starts its entrance once that one is gone.
class PanelMotion : public Component {
public:
    std::vector<Ref<Tween>> tweens;
    // False when the panel plays the entrance itself each time it is shown; the way out is
    // still this one's.
    bool playsEntrance = true;
    float leaveShare = 0.6f;  // of the entrance's time the way out takes

    // Hides `panel` the way it came in; at once when it has no motion, is not shown, or
    // holds no tween to play back.
    static void Hide(Object& panel);
    bool Leaving() const { return leaving_; }
    // Game seconds until this panel is gone; 0 when it is not going.
    float LeaveLeft() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Kept {
        Ref<Tween> tween;
        float duration, delay;
    };
    void Leave();
    void Gone();

    bool leaving_ = false;
    double goneAt_ = 0.0;
    std::vector<Kept> kept_;  // the tweens' own timing, while it is changed
    Ref<Widget> guard_;       // over the panel while it goes
};

}  // namespace Engine
