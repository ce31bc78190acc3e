#include "map_file_messages.h"

#include "text_encoding.h"

#include <cstdio>
#include <string_view>
#include <vector>

std::string OpenFailedMessage(const std::string& path, const MapFileError& error) {
    std::string message = "Не удалось открыть карту из файла «" + ShownPath(path) + "»";
    if (error.Line > 0) {
        message += ", строка " + std::to_string(error.Line);
    }
    return message + ": " + error.What + ".";
}

std::string SaveFailedMessage(const std::string& path, const std::string& what) {
    return "Не удалось сохранить карту в файл «" + ShownPath(path) + "»: " + what + ".";
}

std::string ShownPath(const std::string& path) {
    constexpr std::size_t Longest = 80;
    std::vector<std::string> characters;
    std::string_view rest = path;
    while (!rest.empty()) {
        const auto lead = static_cast<unsigned char>(rest.front());
        const std::size_t length = Utf8SequenceLength(rest);
        if (length == 0 || lead < 0x20 || lead == 0x7F) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", lead);
            characters.emplace_back(escaped);
            rest.remove_prefix(1);
        } else {
            characters.emplace_back(rest.substr(0, length));
            rest.remove_prefix(length);
        }
    }
    const std::size_t first = characters.size() > Longest ? characters.size() - Longest + 1 : 0;
    std::string shown = first > 0 ? "…" : "";
    for (std::size_t i = first; i < characters.size(); ++i) {
        shown += characters[i];
    }
    return shown;
}
