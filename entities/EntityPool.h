#pragma once
// Every entity made during play comes from here: loot, floating texts, projectiles, shop items,
// respawning creatures. A dead instance of the same template is handed out again before a new
// one is made, so a busy frame costs no allocations once the pool is warm.
#include <map>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"

class BaseEntity;

class EntityPool : public engine::Component {
public:
    // Per template, every instance made from it, oldest first. Never cleared for the life of the
    // process; handles tell a destroyed instance from a live one.
    static inline std::map<std::string, std::vector<engine::Ref<BaseEntity>>, std::less<>> _entityMapping;

    // An alive entity made from `templatePath`, wherever it last was; nullptr when the template
    // cannot be made or carries no BaseEntity on its root.
    static BaseEntity* Spawn(const std::string& templatePath);
    // The same, placed at a world position and rotation (degrees), then put under `parent` (the
    // scene root when null) keeping that world pose.
    static BaseEntity* Spawn(const std::string& templatePath, engine::Vec3 position, float rotation,
                             engine::Transform* parent);

private:
    static BaseEntity* FindDead(std::vector<engine::Ref<BaseEntity>>& list);
    static BaseEntity* Make(const std::string& templatePath, engine::Vec3 position, float rotation,
                            engine::Transform* parent, std::vector<engine::Ref<BaseEntity>>& list);
};
