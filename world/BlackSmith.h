#pragma once
// The blacksmith by the start, who lengthens the sword between stages and says so.
#include "entities/BaseActor.h"

class BlackSmith : public BaseActor {
public:
    static inline BlackSmith* Instance = nullptr;

    void OnCreate() override;
    void OnDestroy() override;
};
