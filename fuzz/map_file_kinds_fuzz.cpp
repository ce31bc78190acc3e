/*
 * Hands each libFuzzer input to the map file kinds check.
 */
#include "map_file_kinds_check.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckMapFileKinds(data, size);
    return 0;
}
