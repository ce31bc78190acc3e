#include "dimacs_format.h"

#include "text_lines.h"

#include "core/model/map_borders.h"

#include <algorithm>
#include <cstdint>

namespace {

bool IsFormatName(std::string_view word) {
    return word == "edge" || word == "edges" || word == "col";
}

// Lines the format has besides "c", "p" and "e", none of which a colouring needs: node weights
// ("n ID VALUE"), a geometric embedding ("d DIM METRIC", "v X1 X2 ..."), the generator's
// parameters ("x PARAM VALUE"), and a solver's answer appended to its input ("s col K", "b BOUND",
// "l V N").
bool IsIgnoredKind(std::string_view word) {
    return word.size() == 1 && std::string_view("ndvxsbl").find(word[0]) != std::string_view::npos;
}

} // namespace

MapReadResult ReadDimacs(std::string_view text) {
    FileMap map;
    bool counted = false;
    TextLines lines(text);
    std::string_view line;
    std::vector<std::string_view> words;
    while (lines.NextWithWords(line, words)) {
        const int at = lines.Number();
        if (words[0] == "p") {
            if (counted) {
                return ReadFailure(at, "вторая строка «p»");
            }
            if (words.size() != 4 || !IsFormatName(words[1])) {
                return ReadFailure(at, "строка «p» должна иметь вид «p edge N M»");
            }
            std::int64_t n = 0;
            if (!ParseInteger(words[2], n)) {
                return ReadFailure(at, "число областей " + Quoted(words[2]) + " — не число");
            }
            if (n < 1) {
                return ReadFailure(at, "число областей " + Shown(words[2]) + " меньше 1");
            }
            if (n > MaxVertexCount) {
                return ReadFailure(at, "число областей " + Shown(words[2]) +
                                           " больше 100, а в таблице помещается не больше 100");
            }
            std::int64_t m = 0;
            if (!ParseInteger(words[3], m)) {
                return ReadFailure(at, "число границ " + Quoted(words[3]) + " — не число");
            }
            if (m < 0) {
                return ReadFailure(at, "число границ " + Shown(words[3]) + " меньше нуля");
            }
            map.VertexCount = static_cast<int>(n);
            counted = true;
        } else if (words[0] == "e") {
            if (!counted) {
                return ReadFailure(at, "нет строки «p edge N M» до первой строки «e»");
            }
            if (words.size() != 3) {
                return ReadFailure(at, "строка «e» должна иметь вид «e U V»");
            }
            int ends[2];
            for (int i = 0; i < 2; ++i) {
                std::int64_t v = 0;
                const std::string_view word = words[1 + i];
                if (!ParseInteger(word, v)) {
                    return ReadFailure(at, "номер области " + Quoted(word) + " — не число");
                }
                if (v < 1 || v > map.VertexCount) {
                    return ReadFailure(at, "номер области " + Shown(word) +
                                               " вне пределов от 1 до " +
                                               std::to_string(map.VertexCount));
                }
                ends[i] = static_cast<int>(v);
            }
            if (ends[0] == ends[1]) {
                return ReadFailure(at,
                                   "область " + std::to_string(ends[0]) + " граничит сама с собой");
            }
            map.Borders.push_back({std::min(ends[0], ends[1]), std::max(ends[0], ends[1])});
        } else if (!IsIgnoredKind(words[0])) {
            return ReadFailure(at, "непонятная строка " + Quoted(words[0]) +
                                       ": строки бывают «c», «p», «e», «n», «s», «l», «b», «d», "
                                       "«v» и «x»");
        }
    }
    if (!counted) {
        return ReadFailure(0, "нет строки «p edge N M» с числом областей");
    }
    const auto order = [](const Border& x, const Border& y) {
        return x.A != y.A ? x.A < y.A : x.B < y.B;
    };
    const auto same = [](const Border& x, const Border& y) { return x.A == y.A && x.B == y.B; };
    std::sort(map.Borders.begin(), map.Borders.end(), order);
    map.Borders.erase(std::unique(map.Borders.begin(), map.Borders.end(), same), map.Borders.end());
    return {map, {}};
}

std::string WriteDimacs(const FileMap& map, const std::vector<std::string>& comments) {
    std::string text;
    for (std::string comment : comments) {
        std::replace(comment.begin(), comment.end(), '\n', ' ');
        text += comment.empty() ? "c\n" : "c " + comment + "\n";
    }
    text += "p edge " + std::to_string(map.VertexCount) + " " + std::to_string(map.Borders.size()) +
            "\n";
    for (const Border& border : map.Borders) {
        text += "e " + std::to_string(border.A) + " " + std::to_string(border.B) + "\n";
    }
    return text;
}
