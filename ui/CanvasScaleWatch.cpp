/*
 * Keeps a snapshot of what the scale depends on and asks the canvas for its scale only when a new
 * snapshot differs.
 */
#include "ui/CanvasScaleWatch.h"

#include "platform/app/engine.h"
#include "platform/render/camera.h"
#include "platform/render/render.h"
#include "platform/ui/canvas.h"

bool CanvasScaleWatch::Moved(const engine::UICanvas& canvas, float& scale) {
    View now;
    now.screen = engine::Current().renderer().screenSize();
    now.reference = canvas.referenceResolution;
    now.worldSpace = canvas.worldSpace;
    // For other canvases the camera and matrix fields keep their defaults, so a zoom or turn never
    // counts as a change.
    if (canvas.worldSpace) {
        if (const engine::Camera* camera = engine::Camera::main()) {
            now.camera = camera;
            now.cameraSize = camera->orthographicSize;
            now.cameraAspect = camera->aspect;
            now.cameraTurn = camera->transform().rotation();
        }
        engine::Affine2 world = canvas.transform().WorldMatrix();
        now.a = world.a;
        now.b = world.b;
        now.c = world.c;
        now.d = world.d;
    }
    if (_watched && now == _view) return false;
    _watched = true;
    _view = now;
    scale = canvas.scale();
    return true;
}

// Leaves the snapshot alone, so after a resize this stays true until Moved is called.
bool CanvasScaleWatch::WindowMoved() const { return !_watched || engine::Current().renderer().screenSize() != _view.screen; }
