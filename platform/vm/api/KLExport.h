// Marks the library's entry points: C linkage, visible from the shared library.
#pragma once
#define KL_EXPORT extern "C" __attribute__((visibility("default")))
