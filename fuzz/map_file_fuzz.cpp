/*
 * Hands each libFuzzer input to the map file check.
 */
#include "map_file_check.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckMapFile(data, size);
    return 0;
}
