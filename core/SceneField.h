#pragma once
// A scene named by its path in the content folder (and a display name).
#include <string>

namespace engine { class FieldReader; }

class SceneField {
public:
    std::string _sceneAsset;  // kept for the editor; the game never reads it
    std::string _scenePath;
    std::string _sceneName;

    const std::string& ScenePath() const { return _scenePath; }
    const std::string& SceneName() const { return _sceneName; }
    operator std::string() const { return _scenePath; }
    void Reflect(engine::FieldReader& r);
};
