/*
 * Hands each libFuzzer input to the command-line check, which aborts on any inconsistency.
 */
#include "command_line_check.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckCommandLine(data, size);
    return 0;
}
