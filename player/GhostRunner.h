#pragma once
// The ghost: the best run's hero drawn as a translucent figure beside the player, where it was
// at the same run time. It is drawn from the poses kept with the best run (core/BestRun.h),
// never simulated again. The same component keeps the poses of the run being played, and the
// run that sets a record is written as the new best run. A setting switches the ghost; it shows
// only during a run that is not practice.
#include <optional>
#include <vector>

#include "core/BestRun.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace engine { class SpriteRenderer; }

class GhostRunner : public engine::Component {
public:
    static inline GhostRunner* Instance = nullptr;

    engine::Ref<engine::GameObject> _figure;  // the drawn ghost, shown while it runs
    engine::Ref<engine::SpriteRenderer> _body;
    engine::Ref<engine::Transform> _blade;    // turned and stretched as the best run's blade was
    engine::Ref<engine::SpriteRenderer> _bladeGraphic;
    engine::Color _color{0.72f, 0.88f, 1, 0.45f};
    bool _show = false;

    void Reflect(engine::FieldReader& r) override;
    void OnCreate() override;
    void OnDestroy() override;
    void OnStart() override;
    void OnLateUpdate() override;

    // Switches the ghost and keeps the choice (the pause screen's switch).
    void SaveShow(bool show);
    // The run just ended set the record of `time` seconds: it becomes the best run, kept beside
    // the settings with the session's input and this run's poses.
    void KeepAsBest(double time);

    // Where the ghost stands while it is shown.
    std::optional<engine::Vec2> shownAt() const { return _shownAt; }
    bool hasBest() const { return _hasBest; }

private:
    void LoadBest();
    void RecordPose(double time);
    void FillBladeAngles();
    void Place(const GhostPose& pose);

    // The run's poses, their blade angles still 0: the blade's axis of each is kept beside it,
    // and turned into its angle only for a run that is kept. Most runs set no record, and the
    // arc tangent was a seventh of the ghost's work in a frame.
    std::vector<GhostPose> _runPoses;
    std::vector<engine::Vec2> _bladeAxes;
    BestRun _best;
    bool _hasBest = false;
    bool _loadTried = false;
    std::optional<engine::Vec2> _shownAt;
};
