#pragma once

#include <cstddef>
#include <cstdint>

// Makes a map from the bytes and runs the fast search on it against the literal recursive one
// and the direct final result against the last report. Prints what differs and aborts when
// anything does, which is how libFuzzer and the replay of saved inputs learn of it.
//
// The bytes: the first gives the shape. Below 0x80 it is a small map of (byte mod 15) regions
// whose matrix entries, diagonal included, then row and column 0, are the following bits in
// order. From 0x80 on it is a wide map of 60 to 100 regions, every pair bordering both ways,
// where each following pair of bytes toggles one entry; these cross the widths of the search's
// colour sets. A small map reads at most 30 bytes, a wide one 65.
//
// Every report of the fast search must be a proper colouring and the same as the literal
// search's, unless the fast one took more than 16384 calls; once both have finished, so must be
// the calls and the state left behind. Both are stopped after 4096 reports; when the fast search
// finishes before, its last report is compared with the direct final result.
void CheckSearch(const std::uint8_t* data, std::size_t size);
