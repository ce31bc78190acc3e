#pragma once

#include <string>
#include <string_view>

class QWidget;

// A save the user asked for, with the program's questions around it.
struct AskedSave {
    bool Saved = false;
    // Why it failed, in Russian; empty when it was saved or the user declined to replace a
    // read-only file.
    std::string Error;
};

// Saves bytes to path as a careful editor does (atomic_file.h). A read-only file is replaced only
// once the user agrees; what of the old file could not be kept is told after the save.
AskedSave SaveAsked(QWidget* parent, const std::string& path, std::string_view bytes);
