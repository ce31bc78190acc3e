#include "batch_colour.h"

#include "batch_map.h"

#include "core/search/final_result.h"

int ColourInBatch(const std::string& path, std::ostream& out, std::ostream& err) {
    if (!LoadMapForBatch(path, err)) {
        return 1;
    }
    FinalColouring result;
    FindFinalColouring(result);
    return PrintColouring(result.ColourCount, result.Colours, out, err);
}
