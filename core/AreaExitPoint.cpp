/*
 * Starts a scene transition on contact.
 */
#include "core/AreaExitPoint.h"

#include "core/Main.h"
#include "platform/content/content.h"

REGISTER_COMPONENT(AreaExitPoint);

void AreaExitPoint::Reflect(engine::FieldReader& r) {
    r("_scene", _scene);
    r("_entryPointId", _entryPointId);
}

void AreaExitPoint::OnTriggerEnter(engine::Collider&) {
    Main* main = Main::Instance;
    // Contacts during a load are ignored, or they would ask for another transition on top of it.
    if (!main || main->_isLoading) return;
    main->TransitionToScene(_scene.ScenePath(), _entryPointId);
}
