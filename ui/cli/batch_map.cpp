#include "batch_map.h"

#include "core/files/map_file_messages.h"
#include "core/files/map_file_reader.h"
#include "core/model/map_model.h"

#include <ostream>

bool LoadMapForBatch(const std::string& path, std::ostream& err) {
    // "-" is the standard input, for maps made by another program on the fly.
    const MapReadResult read = path == "-" ? ReadStandardInput() : ReadMapFile(path);
    if (!read.Ok()) {
        err << OpenFailedMessage(path, read.Error) << "\n";
        return false;
    }
    LoadMap(read.Map);
    return true;
}

int PrintColouring(int count, const std::vector<int>& colours, std::ostream& out,
                   std::ostream& err) {
    out << "s col " << count << "\n";
    for (std::size_t v = 1; v < colours.size(); ++v) {
        out << "l " << v << " " << colours[v] << "\n";
    }
    out.flush();
    if (!out) {
        err << "map-colouring: не удалось вывести раскраску\n";
        return 1;
    }
    return 0;
}
