/*
 * Passes three scene strings to the reader, the path also to SceneInBuildList.
 */
#include "core/SceneField.h"

#include "platform/content/content.h"

void SceneField::Reflect(engine::FieldReader& r) {
    r("_sceneAsset", _sceneAsset);
    r("_scenePath", _scenePath);
    r.SceneInBuildList("_scenePath", _scenePath);
    r("_sceneName", _sceneName);
}
