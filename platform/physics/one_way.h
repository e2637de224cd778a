#pragma once
// Makes the colliders on its object one-way: bodies pass up through them from below and land on
// them from above. A contact is let through for the step while the other body rises relative to
// the platform (faster than 5 cm/s along the platform's up), or while the contact faces more than
// 60 degrees away from that up, that is, while the body is beside or below the surface. Decided
// afresh for every contact in every step, so toggling `useOneWay` or the component acts at once.
// A body that stalls half-way through is pushed out on the side its centre is nearer.
//
// Content fields: "useOneWay" (true).
#include "platform/core/object.h"

namespace engine {

class OneWayPlatform : public Component {
public:
    bool useOneWay = true;

    void Reflect(FieldReader& reader) override;
    void OnCreate() override;
};

}  // namespace engine
