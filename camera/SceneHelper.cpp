/*
 * On creation this passes two bounds transforms to the camera controller when one is reachable,
 * or, if the active scene's build index is not 0, records that index and loads scene 0 instead.
 */
#include "camera/SceneHelper.h"

#include "camera/CameraController.h"
#include "core/Main.h"
#include "platform/content/content.h"
#include "platform/app/engine.h"

REGISTER_COMPONENT(SceneHelper);

void SceneHelper::Reflect(engine::FieldReader& r) {
    r("_minBounds", _minBounds);
    r("_maxBounds", _maxBounds);
}

void SceneHelper::OnCreate() {
    _activeSceneHelper = this;
    engine::Scene* active = engine::Current().activeScene();
    int index = active ? active->buildIndex : 0;
    if (index != 0) {
        // Opened on its own: remember this area and start from the base scene, which loads it.
        Main::s_sceneToLoad = index;
        engine::Current().LoadScene(0);
        return;
    }
    if (Main* main = Main::Instance; main && main->_camController) {
        main->_camController->_minBounds = _minBounds;
        main->_camController->_maxBounds = _maxBounds;
    }
}

void SceneHelper::OnDestroy() {
    // A later helper may already have taken the pointer, so it is cleared only while it still
    // names this object.
    if (_activeSceneHelper == this) _activeSceneHelper = nullptr;
}
