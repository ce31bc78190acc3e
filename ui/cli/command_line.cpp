#include "command_line.h"

#include "batch_colour.h"
#include "batch_minimum.h"

#include "ui/texts/usage_text.h"

#include <charconv>
#include <limits>
#include <ostream>
#include <regex>
#include <string_view>
#include <vector>

namespace {

constexpr const char* Program = "map-colouring";

// Usage mistakes exit with 2, as most command-line programs do; bad input with 1.
constexpr int UsageExitCode = 2;

// The arguments sorted, before what they ask is worked out.
struct Arguments {
    bool Help = false;
    bool Version = false;
    // The action's option as it was written, --colour, --color or --minimum.
    std::string Colour;
    std::string Minimum;
    std::optional<std::string> Limit;
    bool LimitWithoutValue = false;
    std::vector<std::string> Files;
    std::vector<std::string> Unknown;
};

// The value of "--name=VALUE"; none when the argument is not this option with a value.
std::optional<std::string> AttachedValue(std::string_view argument, std::string_view name) {
    if (argument.size() > name.size() && argument.starts_with(name) &&
        argument[name.size()] == '=') {
        return std::string(argument.substr(name.size() + 1));
    }
    return std::nullopt;
}

// An action's option, alone or with its file attached; false when the argument is not `name`.
bool ActionOption(std::string_view argument, std::string_view name, std::string& action,
                  std::vector<std::string>& files) {
    const std::optional<std::string> file = AttachedValue(argument, name);
    if (argument != name && !file) {
        return false;
    }
    action = name;
    if (file) {
        files.push_back(*file);
    }
    return true;
}

// The option at argv[i]; i moves past a value that follows it.
void SortOption(int argc, const char* const* argv, int& i, Arguments& sorted) {
    const std::string_view argument = argv[i];
    if (argument == "-h" || argument == "--help") {
        sorted.Help = true;
    } else if (argument == "--version") {
        sorted.Version = true;
    } else if (ActionOption(argument, "--colour", sorted.Colour, sorted.Files) ||
               ActionOption(argument, "--color", sorted.Colour, sorted.Files) ||
               ActionOption(argument, "--minimum", sorted.Minimum, sorted.Files)) {
    } else if (argument == "--time-limit") {
        sorted.LimitWithoutValue = i + 1 == argc;
        sorted.Limit = i + 1 < argc ? std::optional<std::string>(argv[++i]) : std::nullopt;
    } else if (const std::optional<std::string> value = AttachedValue(argument, "--time-limit")) {
        sorted.Limit = value;
    } else {
        sorted.Unknown.emplace_back(argument);
    }
}

Arguments Sort(int argc, const char* const* argv) {
    Arguments sorted;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (options && argument == "--") {
            options = false;
        } else if (options && argument.size() > 1 && argument.front() == '-') {
            SortOption(argc, argv, i, sorted);
        } else {
            sorted.Files.emplace_back(argument);
        }
    }
    return sorted;
}

// The seconds of a time limit: plain decimal digits with a fraction if any, as 10 or 2.5, more
// than zero; none when the text is anything else.
std::optional<double> Seconds(const std::string& text) {
    static const std::regex Decimal("[0-9]+(\\.[0-9]+)?");
    if (!std::regex_match(text, Decimal)) {
        return std::nullopt;
    }
    double seconds = std::numeric_limits<double>::max();
    std::from_chars(text.data(), text.data() + text.size(), seconds);
    return seconds > 0 ? std::optional<double>(seconds) : std::nullopt;
}

CommandLine Mistake(UsageMistake mistake, std::string argument = {}) {
    return {CommandLine::Action::Mistake, {}, mistake, std::move(argument), {}};
}

// What the arguments ask, once it is known that none is left for the toolkit.
CommandLine Asked(const Arguments& sorted) {
    const std::string& action = sorted.Colour.empty() ? sorted.Minimum : sorted.Colour;
    if (!action.empty() && sorted.Files.empty()) {
        return Mistake(UsageMistake::NoFile, action);
    }
    if (!sorted.Colour.empty() && !sorted.Minimum.empty()) {
        return Mistake(UsageMistake::BothActions);
    }
    if (sorted.Files.size() > 1) {
        return Mistake(UsageMistake::TwoFiles);
    }
    if (sorted.LimitWithoutValue) {
        return Mistake(UsageMistake::NoSeconds);
    }
    std::optional<double> seconds;
    if (sorted.Limit) {
        if (sorted.Minimum.empty()) {
            return Mistake(UsageMistake::LimitWithoutMinimum);
        }
        seconds = Seconds(*sorted.Limit);
        if (!seconds) {
            return Mistake(UsageMistake::BadSeconds, *sorted.Limit);
        }
    }
    const std::string file = sorted.Files.empty() ? std::string() : sorted.Files.front();
    const CommandLine::Action what = !sorted.Colour.empty()    ? CommandLine::Action::Colour
                                     : !sorted.Minimum.empty() ? CommandLine::Action::Minimum
                                                               : CommandLine::Action::Window;
    return {what, file, UsageMistake::None, {}, seconds};
}

} // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv, ToolkitOptions toolkit) {
    const Arguments sorted = Sort(argc, argv);
    if (sorted.Help) {
        return {CommandLine::Action::Help, {}, UsageMistake::None, {}, {}};
    }
    if (sorted.Version) {
        return {CommandLine::Action::Version, {}, UsageMistake::None, {}, {}};
    }
    const bool window = sorted.Colour.empty() && sorted.Minimum.empty();
    if (!sorted.Unknown.empty() && window && toolkit == ToolkitOptions::Left) {
        return {};
    }
    if (!sorted.Unknown.empty()) {
        return Mistake(UsageMistake::UnknownOption, sorted.Unknown.front());
    }
    return Asked(sorted);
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
        err << UsageMistakeMessage(line.Mistake, line.Argument);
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
