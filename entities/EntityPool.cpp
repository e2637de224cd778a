/*
 * Hands out entities by template path, reviving a dead one from that template's list or, when none
 * is dead, instantiating a new one and listing it. Both Spawn overloads fetch or create the list
 * in _entityMapping, search it with FindDead and fall back to Make. Nothing is handed back
 * explicitly: an entity stays listed while in use, and a false _isAlive is what makes it available
 * again.
 */
#include "entities/EntityPool.h"

#include <algorithm>

#include "entities/BaseEntity.h"
#include "platform/app/engine.h"
#include "platform/content/content.h"
#include "platform/core/log.h"

REGISTER_COMPONENT(EntityPool);

// Returns the first entry that is not alive and leaves it in the list. The scan stops there, so
// destroyed entries further on stay until a later search reaches them.
BaseEntity* EntityPool::FindDead(std::vector<engine::Ref<BaseEntity>>& list) {
    // Instances destroyed with their scene (or collected) can never come back: drop them, so a
    // template whose scene was unloaded does not leave every later spawn making a new instance.
    for (size_t i = 0; i < list.size();) {
        BaseEntity* entity = list[i].get();
        if (!entity) {
            // The next element slides into slot i, so i must not advance: [destroyed, alive, dead]
            // becomes [alive, dead], and the dead one is returned from index 1.
            list.erase(list.begin() + static_cast<long>(i));
            continue;
        }
        if (!entity->_isAlive) return entity;
        ++i;
    }
    return nullptr;
}

BaseEntity* EntityPool::Make(const std::string& templatePath, engine::Vec3 position, float rotation,
                             engine::Transform* parent, std::vector<engine::Ref<BaseEntity>>& list) {
    engine::Engine& e = engine::Current();
    engine::GameObject* root = nullptr;
    try {
        root = e.Instantiate(templatePath, position, rotation, parent);
    } catch (const engine::ContentError& error) {
        engine::Log::Error(std::string("cannot spawn ") + templatePath + ": " + error.what());
        return nullptr;
    }
    BaseEntity* entity = root ? root->GetComponent<BaseEntity>() : nullptr;
    if (!entity) {
        engine::Log::Error(templatePath + ": the template's root has no entity component");
        // The instance already exists at this point; without this it would stay behind, listed
        // nowhere.
        if (root) e.Destroy(root);
        return nullptr;
    }
    entity->_template = templatePath;
    list.emplace_back(entity);
    return entity;
}

// A new instance starts at the origin without a parent, while for a revived one this overload sets
// neither pose nor parent.
BaseEntity* EntityPool::Spawn(const std::string& templatePath) {
    auto it = _entityMapping.find(templatePath);
    if (it == _entityMapping.end()) it = _entityMapping.emplace(templatePath, std::vector<engine::Ref<BaseEntity>>{}).first;
    BaseEntity* entity = FindDead(it->second);
    if (!entity) return Make(templatePath, {0, 0, 0}, 0, nullptr, it->second);
    entity->TriggerRevive();
    return entity;
}

BaseEntity* EntityPool::Spawn(const std::string& templatePath, engine::Vec3 position, float rotation,
                              engine::Transform* parent) {
    auto it = _entityMapping.find(templatePath);
    if (it == _entityMapping.end()) it = _entityMapping.emplace(templatePath, std::vector<engine::Ref<BaseEntity>>{}).first;
    BaseEntity* entity = FindDead(it->second);
    // A new instance is placed before it is created, so its creation already sees the final pose.
    if (!entity) return Make(templatePath, position, rotation, parent, it->second);
    engine::Transform& t = entity->transform();
    t.SetPosition(position);
    t.SetRotation(rotation);
    t.SetParent(parent, true);
    entity->TriggerRevive();
    return entity;
}
