#include "command_line.h"

#include "batch_colour.h"
#include "batch_minimum.h"

#include "ui/texts/usage_text.h"

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string_view>
#include <vector>

namespace {

constexpr const char* Program = "map-colouring";

// Usage mistakes exit with 2, as most command-line programs do; bad input with 1.
constexpr int UsageExitCode = 2;

// The window toolkit's own options, such as -style fusion or -reverse, which are left for it to
// read; it takes --style as -style and -style=fusion as well.
constexpr std::string_view ToolkitOptionsWithValue[] = {"-display",
                                                        "-geometry",
                                                        "-name",
                                                        "-platform",
                                                        "-platformpluginpath",
                                                        "-platformtheme",
                                                        "-plugin",
                                                        "-qwindowgeometry",
                                                        "-qwindowicon",
                                                        "-qwindowtitle",
                                                        "-session",
                                                        "-style",
                                                        "-stylesheet",
                                                        "-title"};
constexpr std::string_view ToolkitFlags[] = {"-dograb", "-nograb", "-reverse", "-sync",
                                             "-widgetcount"};

// How many arguments from argv[i] on are the toolkit's: 0 when argv[i] is not one of its options.
int ToolkitArguments(std::string_view argument, bool valueFollows) {
    if (argument.starts_with("--")) {
        argument.remove_prefix(1);
    }
    for (const std::string_view flag : ToolkitFlags) {
        if (argument == flag) {
            return 1;
        }
    }
    for (const std::string_view option : ToolkitOptionsWithValue) {
        if (argument == option) {
            return valueFollows ? 2 : 1;
        }
        if (argument.starts_with(option) && argument.size() > option.size() &&
            argument[option.size()] == '=') {
            return 1;
        }
    }
    return 0;
}

CommandLine Mistake(std::string what) {
    return {CommandLine::Action::Mistake, {}, std::move(what), {}};
}

// The seconds of a time limit: a positive number, as 10 or 2.5; none when the text is not one.
std::optional<double> Seconds(const std::string& text) {
    char* end = nullptr;
    const double seconds = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(seconds) || seconds <= 0) {
        return std::nullopt;
    }
    return seconds;
}

// The value of an option given as "--option VALUE" or "--option=VALUE"; i moves past it.
// False when the option at argv[i] is not this one.
bool OptionValue(std::string_view name, int argc, const char* const* argv, int& i,
                 std::optional<std::string>& value) {
    const std::string_view argument = argv[i];
    if (argument == name) {
        value = i + 1 < argc ? std::optional<std::string>(argv[++i]) : std::nullopt;
        return true;
    }
    if (argument.starts_with(name) && argument.size() > name.size() &&
        argument[name.size()] == '=') {
        value = std::string(argument.substr(name.size() + 1));
        return true;
    }
    return false;
}

} // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string> files;
    bool colour = false;
    bool minimum = false;
    std::optional<std::string> limit;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        std::optional<std::string> value;
        if (options && argument == "--") {
            options = false;
        } else if (options && (argument == "-h" || argument == "--help")) {
            return {CommandLine::Action::Help, {}, {}, {}};
        } else if (options && argument == "--version") {
            return {CommandLine::Action::Version, {}, {}, {}};
        } else if (options && (OptionValue("--colour", argc, argv, i, value) ||
                               OptionValue("--color", argc, argv, i, value) ||
                               OptionValue("--minimum", argc, argv, i, value))) {
            if (!value) {
                return Mistake("после " + std::string(argument) + " нужно имя файла");
            }
            (argument.starts_with("--minimum") ? minimum : colour) = true;
            files.push_back(*value);
        } else if (options && OptionValue("--time-limit", argc, argv, i, value)) {
            if (!value) {
                return Mistake("после --time-limit нужно число секунд");
            }
            limit = value;
        } else if (const int taken = options ? ToolkitArguments(argument, i + 1 < argc) : 0;
                   taken > 0) {
            i += taken - 1;
        } else if (options && argument.size() > 1 && argument.front() == '-') {
            return Mistake("неизвестный ключ «" + std::string(argument) + "»");
        } else {
            files.emplace_back(argument);
        }
    }
    if (colour && minimum) {
        return Mistake("--colour и --minimum нельзя указать вместе");
    }
    if (files.size() > 1) {
        return Mistake("можно указать только один файл");
    }
    std::optional<double> seconds;
    if (limit) {
        if (!minimum) {
            return Mistake("--time-limit указывают только вместе с --minimum");
        }
        seconds = Seconds(*limit);
        if (!seconds) {
            return Mistake("после --time-limit нужно число секунд больше нуля, а не «" + *limit +
                           "»");
        }
    }
    const std::string file = files.empty() ? std::string() : files.front();
    const CommandLine::Action what = colour    ? CommandLine::Action::Colour
                                     : minimum ? CommandLine::Action::Minimum
                                               : CommandLine::Action::Window;
    return {what, file, {}, seconds};
}

int RunWithoutWindow(const CommandLine& line, std::ostream& out, std::ostream& err) {
    switch (line.What) {
    case CommandLine::Action::Help:
        out << UsageText;
        break;
    case CommandLine::Action::Version:
        out << Program << " " << MAP_COLOURING_VERSION << "\n";
        break;
    case CommandLine::Action::Colour:
        return ColourInBatch(line.File, out, err);
    case CommandLine::Action::Minimum:
        return MinimumInBatch(line.File, line.Seconds, out, err);
    case CommandLine::Action::Mistake:
        err << Program << ": " << line.Mistake << "\n"
            << "Справка: " << Program << " --help\n";
        return UsageExitCode;
    case CommandLine::Action::Window:
        break;
    }
    out.flush();
    if (!out) {
        err << Program << ": не удалось вывести ответ\n";
        return 1;
    }
    return 0;
}
