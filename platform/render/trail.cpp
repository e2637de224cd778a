/*
 * Records where an object has been and draws those places as a ribbon whose width and colour
 * change with age. The late update drops expired points from the front of the list and adds the
 * current position at the back; drawing reads the list and extends it to where the object is now.
 * Both rely on the points staying in order of age.
 */
#include "platform/render/trail.h"

#include "platform/content/content.h"
#include "platform/app/engine.h"
#include "platform/render/render.h"

namespace engine {

REGISTER_COMPONENT(TrailRenderer);

namespace {
// At the cap the oldest point gives way to the new one, even if its time is not up.
constexpr size_t kMaxPoints = 256;
}

void TrailRenderer::Reflect(FieldReader& r) {
    r("time", time);
    r("startWidth", startWidth);
    r("endWidth", endWidth);
    r("startColor", startColor);
    r("endColor", endColor);
    r("materialTint", materialTint);
    r("minVertexDistance", minVertexDistance);
    r("emitting", emitting);
    r("sortingOrder", sortingOrder);
    r("additive", additive);
}

void TrailRenderer::OnLateUpdate() {
    float now = Current().time.time;
    // The oldest come first, so the count can stop at the first point still alive. This runs
    // before the emitting check, so a trail that has stopped still fades away.
    size_t expired = 0;
    while (expired < points_.size() && now - points_[expired].time >= time) ++expired;
    points_.erase(points_.begin(), points_.begin() + static_cast<long>(expired));
    if (!emitting) return;
    Vec2 here = transform().drawPosition().xy();
    // Measured from the last kept point, not the last frame, so slow movement adds up: at 0.02
    // units a frame and a distance of 0.05, the third frame adds a point.
    if (!points_.empty() && (here - points_.back().position).Length() < minVertexDistance) return;
    if (points_.size() == kMaxPoints) points_.erase(points_.begin());
    if (points_.capacity() < kMaxPoints) points_.reserve(kMaxPoints);
    points_.push_back({here, now});
}

void TrailRenderer::Draw(Renderer& renderer, const Affine2& worldToScreen) const {
    if (points_.empty() || time <= 0) return;
    float now = Current().time.time;
    Vec2 head = transform().drawPosition().xy();
    // The live position joins the ribbon to the object between kept points. It is skipped when it
    // coincides with the last point, where the segment would have no direction.
    bool withHead = emitting && (head - points_.back().position).LengthSquared() > 1e-12f;
    int count = static_cast<int>(points_.size()) + (withHead ? 1 : 0);
    if (count < 2) return;
    auto at = [&](int i) { return i < static_cast<int>(points_.size()) ? points_[i].position : head; };
    auto ageOf = [&](int i) { return i < static_cast<int>(points_.size()) ? now - points_[i].time : 0.0f; };

    renderer.BeginBatch(nullptr, additive ? BlendMode::Additive : BlendMode::Alpha);
    int previousLeft = -1;
    for (int i = 0; i < count; ++i) {
        // The ribbon's cross-section is square to the path through the neighbouring points.
        Vec2 along = at(std::min(i + 1, count - 1)) - at(std::max(i - 1, 0));
        Vec2 normal = Vec2{-along.y, along.x}.Normalized();
        float t = Clamp01(ageOf(i) / time);
        // With the default widths and time, an age of 0.1 gives t 0.4, a width of 0.12 and a half
        // width of 0.06.
        float half = Lerp(endWidth, startWidth, 1 - t) * 0.5f;
        Color c = Multiply(Lerp(startColor, endColor, t), materialTint);
        int left = renderer.AddVertex(worldToScreen.Apply(at(i) + normal * half), c);
        int right = renderer.AddVertex(worldToScreen.Apply(at(i) - normal * half), c);
        if (previousLeft >= 0) {
            // Relies on the right vertex having the index just after its left one.
            renderer.AddTriangle(previousLeft, previousLeft + 1, right);
            renderer.AddTriangle(previousLeft, right, left);
        }
        previousLeft = left;
    }
}

}  // namespace engine
