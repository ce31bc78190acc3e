#pragma once

#include <string>

// What the program says when the window it was asked for cannot be loaded: a broken
// installation. `why` is the loader's own account.
std::string WindowModuleFailedMessage(const std::string& why);
