#include "shared_maps.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

std::string SharedMapsFolder() {
    const char* named = std::getenv("MAP_COLOURING_SHARED_MAPS");
    const std::string folder = named != nullptr ? named : SHARED_MAPS_FOLDER;
    std::error_code error;
    return std::filesystem::is_directory(folder, error) ? folder : std::string();
}

const std::vector<SharedMap>& SharedMapsUpTo100() {
    static const std::vector<SharedMap> maps = {
        {"myciel3", 11, 4},   {"myciel4", 23, 5},    {"myciel5", 47, 6},  {"myciel6", 95, 7},
        {"queen5_5", 25, 5},  {"queen6_6", 36, 7},   {"queen7_7", 49, 7}, {"queen8_8", 64, 9},
        {"queen9_9", 81, 10}, {"queen8_12", 96, 12}, {"huck", 74, 11},    {"jean", 80, 10},
        {"david", 87, 11},
    };
    return maps;
}

std::vector<SharedMap> SharedMapsToProve() {
    std::vector<SharedMap> maps = SharedMapsUpTo100();
#ifdef MAP_COLOURING_SANITIZED
    std::printf("myciel6 left out under the sanitizers\n");
    std::erase_if(maps, [](const SharedMap& map) { return map.Name == "myciel6"; });
#endif
    return maps;
}

std::string SharedMapPath(const std::string& folder, const SharedMap& map) {
    return folder + "/" + map.Name + ".col";
}

GeneratedMap ReadSharedMap(const std::string& path) {
    GeneratedMap map{std::filesystem::path(path).stem().string(), 0, {}};
    std::ifstream in(path);
    std::set<std::pair<int, int>> borders;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "p") {
            std::string format;
            words >> format >> map.Regions;
        } else if (kind == "e") {
            int a = 0;
            int b = 0;
            words >> a >> b;
            if (a != b && std::min(a, b) >= 1 && std::max(a, b) <= map.Regions) {
                borders.insert({std::min(a, b), std::max(a, b)});
            }
        }
    }
    map.Borders.assign(borders.begin(), borders.end());
    return map;
}
