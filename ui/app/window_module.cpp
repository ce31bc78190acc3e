#include "window_module.h"

#include "window_entry.h"

#include "ui/texts/window_module_texts.h"

#include <dlfcn.h>
#include <filesystem>
#include <ostream>

namespace {

// The module's place relative to the program's own, the same in the build and once installed.
std::string ModulePath() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return (program.parent_path() / MAP_COLOURING_WINDOW_MODULE).string();
}

} // namespace

int RunWindowModule(int argc, char** argv, std::ostream& err) {
    void* module = dlopen(ModulePath().c_str(), RTLD_NOW | RTLD_LOCAL);
    auto* run = module ? reinterpret_cast<WindowEntry>(dlsym(module, "RunWindow")) : nullptr;
    if (run == nullptr) {
        const char* why = dlerror();
        err << WindowModuleFailedMessage(why != nullptr ? why : "");
        return 1;
    }
    return run(argc, argv);
}
