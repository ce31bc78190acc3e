#pragma once

#include <cstddef>
#include <cstdint>

// Reads the bytes as a map file. A refusal must name a reason; an accepted map must be one the
// window can hold (1 to 100 regions, each border once, in order, within them), and writing it
// out, as the DIMACS writer and as a save from the grid do, and reading that back must give
// the same map. Prints what differs and aborts otherwise.
void CheckMapFile(const std::uint8_t* data, std::size_t size);
