#pragma once
// Scenes: the build list, loaded scenes and their root objects.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    int buildIndex = -1;   // -1: not in the build list (the keep-alive scene)
    std::string path;      // content-relative, "scenes/base.json"
    std::string name;      // file name without folder and extension, "base"
    bool isLoaded = false;
    std::vector<GameObject*> roots;
};

enum class SceneLoadMode { Single, Additive };

struct AsyncOperation {
    bool isDone = false;
    float progress = 0;
};

}  // namespace engine
