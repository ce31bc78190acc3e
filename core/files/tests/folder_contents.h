#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Files and folders as the tests of saving look at them.

std::string Contents(const std::filesystem::path& path);
void Put(const std::filesystem::path& path, const std::string& bytes);
// The names in a folder, sorted, to see that nothing is left behind.
std::vector<std::string> EntriesOf(const std::filesystem::path& folder);
