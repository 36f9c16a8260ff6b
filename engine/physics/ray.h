#pragma once
// The world ray physics queries take. The camera hands out the same type, so
// there is one definition for the whole engine.

#include "engine/gfx/ray.h"
