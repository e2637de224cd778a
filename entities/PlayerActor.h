#pragma once
// The player's actor: publishes its stat changes (with the vitals work).
#include "entities/BaseActor.h"

class PlayerActor : public BaseActor {};
