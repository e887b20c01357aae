#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"

namespace Controller {

// Keeps the world view in the part of the screen above the bottom inset (a banner): each
// frame the camera's viewport ends where the inset begins, so the picture moves up and
// shrinks with the screen anchors, and takes the whole screen again when the inset goes.
class ViewAboveInset : public Engine::Component {
public:
    Engine::Ref<Engine::Camera> camera;
    // Screen units above the inset that the view leaves free as well (a palette grown larger
    // than the view was framed for).
    float reserve = 0.0f;

    void Start() override { Apply(); }
    void Update() override { Apply(); }

private:
    void Apply();
};

}  // namespace Controller
