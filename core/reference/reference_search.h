#pragma once

#include <cstdint>

// The colouring search written exactly as its definition reads, one recursive call per region:
// the yardstick the fast search is tested and measured against. It works on the same model and
// search state and reports through the same hook, each report naming every region as changed.

struct ReferenceStatistics {
    std::uint64_t Calls = 0;
    int DeepestDepth = 0;
};

// Counted since the last ResetReferenceStatistics().
extern ReferenceStatistics ReferenceStats;

void ResetReferenceStatistics();
void ReferenceColourVertex(int Depth);
