#pragma once

#include "game/framework/SingletonComponent.h"

namespace mageborn {

// The shared host for waiting routines that must outlive the screen that started them
// (transaction retries, delayed server writes). Lives on a surviving object of the start scene.
class RoutineExecuter : public SingletonComponent<RoutineExecuter> {};

}  // namespace mageborn
