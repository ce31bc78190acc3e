#pragma once

// The largest set of regions that all border each other, and every set of a given size.

#include "core/model/bit_set.h"

#include <stop_token>
#include <vector>

// Polled every thousand or so search nodes: true to give up.
using CliqueStop = bool (*)();

// A maximum clique among the regions of within (neighbours[v] for regions 1..n, symmetric).
// Exhaustive unless a stop is requested, in which case it returns the largest clique found so far.
BitSet MaximumClique(int n, const BitSet* neighbours, BitSet within, std::stop_token stop = {});
BitSet MaximumClique(int n, const BitSet* neighbours, BitSet within, CliqueStop stopped);

// Cliques of exactly `size` regions, at most `limit` of them, among the regions of within.
std::vector<BitSet> CliquesOfSize(int n, const BitSet* neighbours, BitSet within, int size,
                                  int limit, std::stop_token stop = {});
std::vector<BitSet> CliquesOfSize(int n, const BitSet* neighbours, BitSet within, int size,
                                  int limit, CliqueStop stopped);
