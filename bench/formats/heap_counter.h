#pragma once
// Bytes of heap in use by the whole program (the C++ allocations and the XML library's alike),
// and the most in use since the last reset, for benchmarks that weigh memory as well as time.
#include <cstdint>

int64_t HeapBytesInUse();
int64_t HeapPeakBytes();
// Starts a new peak from the bytes in use now.
void ResetHeapPeak();
