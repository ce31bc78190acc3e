#include "matrix_format.h"

#include "text_lines.h"

#include "core/model/map_borders.h"

#include <string>
#include <vector>

namespace {

std::string Values(std::size_t n) {
    return Counted(static_cast<std::int64_t>(n), "значение", "значения", "значений");
}

// The values of a line, or the reason it has none that can be trusted.
struct Row {
    std::vector<char> Values;
    std::string Problem;
};

// Values are separated by blanks, or by one comma with blanks around it if any.
Row ReadRow(std::string_view line) {
    Row row;
    std::size_t i = 0;
    bool valueWanted = true;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) {
            ++i;
        }
        if (i == line.size()) {
            break;
        }
        if (line[i] == ',') {
            if (valueWanted) {
                row.Problem = "пустое значение у запятой";
                return row;
            }
            valueWanted = true;
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < line.size() && !IsBlank(line[i]) && line[i] != ',') {
            ++i;
        }
        const std::string_view value = line.substr(start, i - start);
        if (value != "0" && value != "1") {
            row.Problem = "в матрице бывают только 0 и 1, а здесь " + Quoted(value);
            return row;
        }
        row.Values.push_back(value == "1" ? 1 : 0);
        valueWanted = false;
    }
    if (valueWanted && !row.Values.empty()) {
        row.Problem = "пустое значение у запятой";
    }
    return row;
}

} // namespace

MapReadResult ReadMatrix(std::string_view text) {
    std::vector<std::vector<char>> rows;
    std::vector<int> rowLines;
    std::size_t n = 0;
    TextLines lines(text);
    std::string_view line;
    std::vector<std::string_view> words;
    while (lines.NextWithWords(line, words)) {
        const int at = lines.Number();
        Row row = ReadRow(line);
        if (!row.Problem.empty()) {
            return ReadFailure(at, row.Problem);
        }
        if (rows.empty()) {
            n = row.Values.size();
            if (n > MaxVertexCount) {
                return ReadFailure(at, "в строке матрицы " + Values(n) +
                                           ": областей больше 100, а в таблице помещается не "
                                           "больше 100");
            }
        } else if (row.Values.size() != n) {
            return ReadFailure(at, "матрица не квадратная: в этой строке " +
                                       Values(row.Values.size()) + ", а в первой " +
                                       std::to_string(n));
        }
        if (rows.size() == n) {
            return ReadFailure(at, "матрица не квадратная: строк больше, чем значений в строке (" +
                                       std::to_string(n) + ")");
        }
        rows.push_back(std::move(row.Values));
        rowLines.push_back(at);
    }
    if (rows.empty()) {
        return ReadFailure(0, "в файле нет ни одной строки матрицы");
    }
    if (rows.size() < n) {
        return ReadFailure(
            0, "матрица не квадратная: в ней " +
                   Counted(static_cast<std::int64_t>(rows.size()), "строка", "строки", "строк") +
                   ", а в строке " + Values(n));
    }
    FileMap map;
    map.VertexCount = static_cast<int>(n);
    for (std::size_t a = 0; a < n; ++a) {
        if (rows[a][a] == 1) {
            return ReadFailure(rowLines[a],
                               "область " + std::to_string(a + 1) + " граничит сама с собой");
        }
        for (std::size_t b = a + 1; b < n; ++b) {
            if (rows[a][b] == 1 || rows[b][a] == 1) {
                map.Borders.push_back({static_cast<int>(a + 1), static_cast<int>(b + 1)});
            }
        }
    }
    return {map, {}};
}
