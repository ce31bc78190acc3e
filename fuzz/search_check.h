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
// colour sets. Searches with more than about a hundred thousand reports are compared up to there,
// and those with more than two million calls only with the direct final result.
void CheckSearch(const std::uint8_t* data, std::size_t size);
