#include "model_borders.h"

#include "core/model/map_model.h"

ModelBorders BordersOfModel() {
    ModelBorders borders;
    borders.Count = VertexCount;
    borders.Neighbours.assign(VertexCount + 1, 0);
    for (int a = 2; a <= VertexCount; ++a) {
        const std::vector<int>& column = Adjacency[a];
        for (int b = 1; b < a; ++b) {
            if (column[b] == 1) {
                borders.Neighbours[a] |= BitOf(b);
                borders.Neighbours[b] |= BitOf(a);
            }
        }
    }
    return borders;
}
