#pragma once

#include <cstddef>
#include <cstdint>

// Feeds saved fuzz inputs to the same check as the fuzzer, without needing it: each argument is
// an input file or a directory of them. Returns the exit code; a failing check aborts.
int ReplayInputs(int argc, char** argv, void (*check)(const std::uint8_t*, std::size_t));
