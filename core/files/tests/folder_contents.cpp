/*
 * Small file helpers for the saving tests: read a whole file as raw bytes, write bytes over a
 * file, and list a folder's entry names sorted, so comparisons do not depend on the order the
 * directory yields them.
 */
#include "folder_contents.h"

#include <algorithm>
#include <fstream>
#include <iterator>

std::string Contents(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void Put(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> EntriesOf(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename());
    }
    std::sort(names.begin(), names.end());
    return names;
}
