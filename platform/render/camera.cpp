#include "platform/render/camera.h"

#include <algorithm>
#include <vector>

#include "platform/content/content.h"
#include "platform/app/engine.h"

namespace engine {

REGISTER_COMPONENT(Camera);

void Camera::Reflect(FieldReader& r) {
    r("orthographicSize", orthographicSize);
    r("backgroundColor", backgroundColor);
    r("aspect", aspect);
}

namespace {
// Every camera there is, so finding the main one asks only cameras, not every component.
std::vector<Camera*>& AllCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera::Camera() { AllCameras().push_back(this); }

Camera::~Camera() {
    auto& cameras = AllCameras();
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

Camera* Camera::main() {
    if (!Engine::HasCurrent()) return nullptr;
    Engine* engine = &Current();
    // Asked many times a frame (by every world-space canvas and speech bubble) while the answer
    // changes only with what the engine's running-change count follows: it is kept till then.
    static struct {
        Engine* engine = nullptr;
        uint64_t changes = 0;
        Camera* camera = nullptr;
    } kept;
    if (kept.engine == engine && kept.changes == Engine::runningChanges()) return kept.camera;
    // Not only created cameras count: a controller created just before its camera child still
    // finds it. The first in the engine's registration order wins.
    Camera* first = nullptr;
    for (Camera* camera : AllCameras())
        if (camera->engine() == engine && !camera->IsDestroyed() && camera->enabled() &&
            camera->gameObject().activeInHierarchy() &&
            (!first || camera->registrationOrder() < first->registrationOrder()))
            first = camera;
    kept = {engine, Engine::runningChanges(), first};
    return first;
}

ScreenRect Camera::viewport() const { return Letterbox(Current().renderer().screenSize(), aspect); }

float Camera::pixelsPerUnit() const {
    float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
    return viewport().h / (2 * size);
}

Affine2 Camera::WorldToScreenMatrix() const {
    ScreenRect view = viewport();
    float ppu = view.h / (2 * (orthographicSize > 1e-6f ? orthographicSize : 1e-6f));
    // World to the camera's own frame (position and turn, no scale), then to pixels with y down.
    Affine2 pose;
    float rad = transform().rotation() * kDegToRad;
    pose.a = std::cos(rad);
    pose.b = std::sin(rad);
    pose.c = -pose.b;
    pose.d = pose.a;
    Vec3 p = transform().position();
    pose.tx = p.x;
    pose.ty = p.y;
    Affine2 toPixels;
    toPixels.a = ppu;
    toPixels.d = -ppu;
    toPixels.tx = view.x + view.w * 0.5f;
    toPixels.ty = view.y + view.h * 0.5f;
    return toPixels * pose.Inverse();
}

Vec2 Camera::WorldToScreen(Vec3 world) const { return WorldToScreenMatrix().Apply(world.xy()); }

Vec3 Camera::ScreenToWorld(Vec2 screen) const {
    Vec2 w = WorldToScreenMatrix().Inverse().Apply(screen);
    return {w.x, w.y, 0};
}

}  // namespace engine
