#include "reference_search.h"

#include "colouring_search.h"
#include "map_model.h"

#include <algorithm>

ReferenceStatistics ReferenceStats;

void ResetReferenceStatistics() {
    ReferenceStats = {};
}

void ReferenceColourVertex(int Depth) {
    ++ReferenceStats.Calls;
    ReferenceStats.DeepestDepth = std::max(ReferenceStats.DeepestDepth, Depth);
    const int N = VertexCount;

    if (Depth > N) {
        if (OnColouringReport != nullptr) {
            OnColouringReport(ColouringReport{ColourCount, Colours.data(), 1});
        }
        Searching = false;
        return;
    }

    const int n = ColourCount;
    for (int i = 1; i <= n; ++i) {
        Colours[Depth] = i;
        if (Depth == 1) {
            ReferenceColourVertex(2);
        } else {
            bool ok = true;
            for (int j = 1; j <= Depth - 1; ++j) {
                if (Adjacency[Depth][j] == 1 && Colours[j] == i) {
                    ok = false;
                }
            }
            if (ok) {
                ReferenceColourVertex(Depth + 1);
            }
        }
    }

    if (ColourCount < MaxColours && Searching) {
        ColourCount = ColourCount + 1;
        Colours[Depth] = ColourCount;
        ReferenceColourVertex(Depth + 1);
        ColourCount = ColourCount - 1;
    }
}
