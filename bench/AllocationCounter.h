#pragma once
// Every heap allocation of the benchmark binary is counted here (the binary replaces the
// global operator new once, in AllocationCounter.cpp), so a benchmark can report how many a
// steady frame or step makes.

namespace bench {

/// Allocations made so far by the whole process.
long allocationCount();

}  // namespace bench
