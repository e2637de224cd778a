#include "player/GhostRunner.h"

#include <cmath>
#include <utility>

#include "core/BestRunFile.h"
#include "core/Main.h"
#include "core/Settings.h"
#include "core/Singleton.h"
#include "core/StageManager.h"
#include "entities/PlayerActor.h"
#include "platform/app/engine.h"
#include "platform/content/content.h"
#include "platform/render/sprite_renderer.h"
#include "player/PlayerController.h"
#include "player/Sword.h"

REGISTER_COMPONENT(GhostRunner);

namespace {
// A run of a quarter hour at 60 frames a second fits without the list growing mid-run.
constexpr size_t kPosesReserved = 60 * 60 * 15;

bool RunCounts() {
    Main* main = Main::Instance;
    return main && main->_state == GameState::Game && !StageManager::s_isPractice();
}

std::string BestRunPath() { return BestRunFile::PathBeside(engine::Current().settings().path()); }
}  // namespace

void GhostRunner::Reflect(engine::FieldReader& r) {
    r("_figure", _figure);
    r("_body", _body);
    r("_blade", _blade);
    r("_bladeGraphic", _bladeGraphic);
    r("_color", _color);
}

void GhostRunner::OnCreate() { ClaimInstance(Instance, this); }

void GhostRunner::OnDestroy() {
    ReleaseInstance(Instance, this);
    BestRunFile::FinishSaving();  // the run just kept is on the disk before the game restarts or ends
}

void GhostRunner::OnStart() {
    _show = Settings::ReadBool(SettingsKeys::Ghost);
    _runPoses.reserve(kPosesReserved);
    _bladeAxes.reserve(kPosesReserved);
    if (engine::SpriteRenderer* body = _body.get()) body->color = _color;
    if (engine::SpriteRenderer* blade = _bladeGraphic.get()) blade->color = _color;
    if (engine::GameObject* figure = _figure.get()) figure->SetActive(false);
}

void GhostRunner::SaveShow(bool show) {
    _show = show;
    Settings::WriteBool(SettingsKeys::Ghost, show, /*save=*/true);
}

void GhostRunner::LoadBest() {
    _loadTried = true;
    engine::Engine& e = engine::Current();
    _hasBest = BestRunFile::Load(BestRunPath(), e.gameplayContentHash(), Settings::ReadFloat(SettingsKeys::BestTimeValue),
                                 _best) == BestRunFile::Loaded::Run;
}

// The hero as it is drawn this frame: where it stands, which way it looks, and its blade.
void GhostRunner::RecordPose(double time) {
    if (!_runPoses.empty() && time <= _runPoses.back().time) return;  // paused: the clock stands
    PlayerController* pc = PlayerController::Instance;
    PlayerActor* actor = pc ? pc->_playerActor.get() : nullptr;
    if (!actor) return;
    GhostPose pose;
    pose.time = time;
    engine::Vec3 feet = actor->transform().drawPosition();
    pose.x = feet.x;
    pose.y = feet.y;
    if (engine::SpriteRenderer* sprite = actor->_sprite.get()) pose.facing = sprite->flipX ? -1 : 1;
    engine::Vec2 bladeAxis{1, 0};  // no blade: an angle of 0
    if (Sword* sword = pc->_sword.get()) {
        pose.swordLength = sword->_length;
        if (engine::Transform* blade = sword->_model.get()) {
            engine::Affine2 m = blade->DrawMatrix();
            bladeAxis = {m.a, m.b};
        }
    }
    _runPoses.push_back(pose);
    _bladeAxes.push_back(bladeAxis);
}

void GhostRunner::FillBladeAngles() {
    for (size_t i = 0; i < _runPoses.size() && i < _bladeAxes.size(); ++i)
        _runPoses[i].bladeAngle = std::atan2(_bladeAxes[i].y, _bladeAxes[i].x) * engine::kRadToDeg;
    _bladeAxes.clear();
}

void GhostRunner::Place(const GhostPose& pose) {
    if (engine::GameObject* figure = _figure.get()) figure->transform().SetPosition({pose.x, pose.y, 0});
    if (engine::SpriteRenderer* body = _body.get()) body->flipX = pose.facing < 0;
    Sword* sword = PlayerController::Instance ? PlayerController::Instance->_sword.get() : nullptr;
    if (engine::Transform* blade = _blade.get()) {
        blade->SetRotation(pose.bladeAngle);
        engine::Vec3 s = blade->localScale();
        blade->SetLocalScale({s.x, sword ? sword->BladeScale(pose.swordLength) : 1.0f, s.z});
    }
    if (engine::SpriteRenderer* graphic = _bladeGraphic.get(); graphic && sword) {
        graphic->transform().SetLocalPosition({0, sword->GraphicShift(pose.swordLength), 0});
        if (engine::Sprite* sprite = sword->BladeSprite(pose.swordLength)) graphic->sprite = sprite;
    }
}

void GhostRunner::OnLateUpdate() {
    Main* main = Main::Instance;
    bool counts = RunCounts();
    if (counts) RecordPose(main->_playtime);
    if (_show && !_loadTried) LoadBest();
    std::optional<GhostPose> pose;
    if (_show && _hasBest && counts) pose = PoseAt(_best.poses, main->_playtime);
    _shownAt.reset();
    if (pose) {
        Place(*pose);
        _shownAt = engine::Vec2{pose->x, pose->y};
    }
    engine::GameObject* figure = _figure.get();
    if (figure && figure->activeSelf() != pose.has_value()) figure->SetActive(pose.has_value());
}

void GhostRunner::KeepAsBest(double time) {
    if (_runPoses.empty()) return;
    engine::Engine& e = engine::Current();
    BestRun run;
    run.header.present = true;
    run.header.version = LEVERBLADE_VERSION;
    run.header.contentHash = e.gameplayContentHash();
    run.header.seed = e.options().seed;
    run.header.hasSeed = true;
    run.header.bindings = e.sessionBindings;
    if (run.header.contentHash.empty()) return;  // the content cannot be read back: no replay could be checked
    run.time = time;
    run.input = e.sessionInput.Text();
    FillBladeAngles();
    // Taken, not copied: a record is kept only once its run has ended, so nothing is recorded
    // into it again, and a copy of a whole run's poses in the frame it is won touched as much new
    // memory as the file's text.
    run.poses = std::move(_runPoses);
    _runPoses.clear();
    BestRunFile::SaveInBackground(BestRunPath(), run);
    _best = std::move(run);
    _hasBest = true;
    _loadTried = true;
}
