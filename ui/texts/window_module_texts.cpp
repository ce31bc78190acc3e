/*
 * Formats the program's message when its window fails to load.
 */
#include "window_module_texts.h"

std::string WindowModuleFailedMessage(const std::string& why) {
    return "map-colouring: не удалось загрузить окно программы: " + why + "\n";
}
