#include "bike/Power_Ups.h"

#include "engine/ProcessState.h"

namespace bike {

engine::Ref<Power_Ups> Power_Ups::instance;

namespace {
const bool registered = engine::registerProcessReset([] { Power_Ups::instance.reset(); });
} // namespace

} // namespace bike
