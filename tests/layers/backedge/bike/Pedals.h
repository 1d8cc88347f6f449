#pragma once
// A deliberate back edge: the bicycle reaching up into the race flow.
#include "race/RaceFlow.h"
