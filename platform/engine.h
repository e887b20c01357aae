#pragma once

// The game engine as the game sees it: objects, components, scenes, timers, sequences,
// input, time, randomness, logging and handles.
#include "platform/engine/Log.h"
#include "platform/engine/Math.h"
#include "platform/engine/Random.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Signal.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
