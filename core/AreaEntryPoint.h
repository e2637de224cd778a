#pragma once
// Where the player arrives in an area scene, also when the player's actor respawns. An entry
// point may have a name, by which the command line can start the run there.
#include <string>
#include <vector>

#include "platform/core/object.h"

class AreaEntryPoint : public engine::Component {
public:
    int _id = 0;
    std::string _name;

    // Every entry point of the loaded areas, in creation order.
    static inline std::vector<AreaEntryPoint*> s_entryPoints;
    // The entry point to start at, by name (--entry); empty: the one Main asks for.
    static inline std::string s_startEntryName;

    void Reflect(engine::FieldReader& r) override;
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void RespawnPlayer(int targetId);
};
