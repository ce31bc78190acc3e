/*
 * Shared test data for map readers: a table of malformed inputs, each with the line and message a
 * reader must report, plus generators for the queens and Mycielski graphs and a writer that
 * renders an edge list the way the benchmark files are published. The bad-file table is built once
 * and handed out by reference. The generators number regions from 1, as the file format does, so
 * their edges can be compared directly with what a reader returns.
 */
#include "map_file_cases.h"

#include <cstdlib>

using namespace std::string_literals;

namespace {

// Concatenates the piece the given number of times; zero or a negative count gives an empty
// string. Repeated("0 ", 101) makes a matrix row of 101 values.
std::string Repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// Appended to every unknown-line message, so the expected text for an unrecognised kind ends with
// the full list of allowed line kinds.
const std::string Kinds = "строки бывают «c», «p», «e», «n», «s», «l», «b», «d», «v» и «x»";

} // namespace

// The function-local static is built on the first call and lives until the program ends, so every
// caller gets the same vector.
const std::vector<BadMapFile>& BadMapFiles() {
    static const std::vector<BadMapFile> files = {
        {"Empty", "", 0, "файл пуст"},
        {"OnlyBlankLines", "\n  \r\n\t\n", 0, "файл пуст"},
        {"OnlyComments", "c a map\nc to come\n", 0,
         "в файле одни комментарии, нет строки «p edge N M»"},
        {"NoPLine", "c edges only\ne 1 2\ne 2 3\n", 2,
         "нет строки «p edge N M» до первой строки «e»"},
        {"SecondPLine", "p edge 3 0\np edge 4 0\n", 2, "вторая строка «p»"},
        {"PLineOfAnotherFormat", "p cnf 3 1\n", 1, "строка «p» должна иметь вид «p edge N M»"},
        {"PLineWithoutEdgeCount", "p edge 3\n", 1, "строка «p» должна иметь вид «p edge N M»"},
        {"CountNotANumber", "p edge many 0\n", 1, "число областей «many» — не число"},
        {"CountAbove100", "c\np edge 101 0\n", 2,
         "число областей 101 больше 100, а в таблице помещается не больше 100"},
        {"CountFarAbove100", "p edge 99999999999999999999 0\n", 1,
         "число областей 99999999999999999999 больше 100, а в таблице помещается не больше 100"},
        {"CountBelow1", "p edge 0 0\n", 1, "число областей 0 меньше 1"},
        {"CountNegative", "p edge -4 0\n", 1, "число областей -4 меньше 1"},
        {"EdgeCountNotANumber", "p edge 3 x\n", 1, "число границ «x» — не число"},
        {"RegionNotANumber", "p edge 3 1\ne 1 x\n", 2, "номер области «x» — не число"},
        {"RegionNotAWholeNumber", "p edge 3 1\ne 1.5 2\n", 2, "номер области «1.5» — не число"},
        {"RegionAboveCount", "p edge 3 1\ne 1 2\n\ne 4 1\n", 4,
         "номер области 4 вне пределов от 1 до 3"},
        {"RegionZero", "p edge 3 1\ne 0 1\n", 2, "номер области 0 вне пределов от 1 до 3"},
        {"SelfLoop", "p edge 3 1\ne 2 2\n", 2, "область 2 граничит сама с собой"},
        {"EdgeWithThreeEnds", "p edge 3 1\ne 1 2 3\n", 2, "строка «e» должна иметь вид «e U V»"},
        {"UnknownLine", "p edge 3 0\nq 1 2\n", 2, "непонятная строка «q»: " + Kinds},
        {"KindOfTwoLetters", "p edge 3 1\nee 1 2\n", 2, "непонятная строка «ee»: " + Kinds},
        {"UpperCaseKind", "p edge 3 1\nE 1 2\n", 2, "непонятная строка «E»: " + Kinds},
        {"LongWordCutShort", "p edge 3 0\n" + std::string(60, 'z') + "\n", 2,
         "непонятная строка «" + std::string(40, 'z') + "…»: " + Kinds},
        {"HugeCountCutShort", "p edge " + std::string(1'000'000, '9') + " 0\n", 1,
         "число областей " + std::string(40, '9') +
             "… больше 100, а в таблице помещается не больше 100"},
        {"HugeRegionCutShort", "p edge 3 1\ne 1 " + std::string(1000, '7') + "\n", 2,
         "номер области " + std::string(40, '7') + "… вне пределов от 1 до 3"},
        {"EdgeCountNegative", "p edge 3 -1\n", 1, "число границ -1 меньше нуля"},
        {"OldMacLineEndsCountLines", "p edge 3 1\re 1 2\r\re 3 3\r", 4,
         "область 3 граничит сама с собой"},
        {"MatrixRowShort", "0 1 0\n1 0\n0 0 0\n", 2,
         "матрица не квадратная: в этой строке 2 значения, а в первой 3"},
        {"MatrixTooFewRows", "0 1 0\n1 0 1\n", 0,
         "матрица не квадратная: в ней 2 строки, а в строке 3 значения"},
        {"MatrixOfOneRowOfNine", "0 0 0 0 0 0 0 0 0\n", 0,
         "матрица не квадратная: в ней 1 строка, а в строке 9 значений"},
        {"MatrixRowOfOneAfterTwo", "0 1\n1\n", 2,
         "матрица не квадратная: в этой строке 1 значение, а в первой 2"},
        {"MatrixTooManyRows", "0 1\n1 0\n0 0\n", 3,
         "матрица не квадратная: строк больше, чем значений в строке (2)"},
        {"MatrixValueNotZeroOrOne", "0 2\n2 0\n", 1, "в матрице бывают только 0 и 1, а здесь «2»"},
        {"MatrixEmptyValue", "0,1,0\n1,,1\n0,1,0\n", 2, "пустое значение у запятой"},
        {"MatrixTrailingComma", "0,1,\n1,0,\n", 1, "пустое значение у запятой"},
        {"MatrixDiagonal", "0 1 0\n1 0 1\n0 1 1\n", 3, "область 3 граничит сама с собой"},
        {"MatrixAbove100", Repeated("0 ", 101) + "\n", 1,
         "в строке матрицы 101 значение: областей больше 100, а в таблице помещается не больше "
         "100"},
        {"MatrixAbove100By2", Repeated("0 ", 102) + "\n", 1,
         "в строке матрицы 102 значения: областей больше 100, а в таблице помещается не больше "
         "100"},
        {"NulByte", "p edge 3 0\ne 1 2\n\0\n"s, 3, "это не текст, а двоичные данные"},
        {"ExecutableHeader",
         "\x7f"
         "ELF\x02\x01\x01\0\0\0"s,
         1, "это не текст, а двоичные данные"},
        {"Utf16TextBrokenOff", "\xff\xfep\0 \0e"s, 0,
         "текст в UTF-16 испорчен или оборван: сохраните файл в UTF-8"},
        {"Utf16UnpairedSurrogate", "\xfe\xff\0p\xd8\x01\0\n"s, 0,
         "текст в UTF-16 испорчен или оборван: сохраните файл в UTF-8"},
        {"Utf16ControlCharacter", "\xff\xfep\0\x1b\0"s, 1, "это не текст, а двоичные данные"},
        {"Utf16WithoutMarkThatIsNot", "p\0\0\0"s, 1, "это не текст, а двоичные данные"},
        {"Utf32Text", "\xff\xfe\0\0p\0\0\0"s, 0,
         "текст в кодировке UTF-32: сохраните файл в UTF-8"},
        {"ControlCharacter", "p edge 3 0\n\x1b[0m\n", 2, "это не текст, а двоичные данные"},
    };
    return files;
}

// Square a (0-based) sits at row a / n and column a % n and becomes region a + 1. Pairs run with a
// < b, so each border is listed once. For n = 2 every pair of the four squares shares a row,
// column or diagonal, giving all 6 possible borders.
Edges QueensGraph(int n) {
    Edges edges;
    for (int a = 0; a < n * n; ++a) {
        for (int b = a + 1; b < n * n; ++b) {
            const int dr = std::abs(a / n - b / n);
            const int dc = std::abs(a % n - b % n);
            // Same row, same column, or equal row and column distance, which is a diagonal.
            if (dr == 0 || dc == 0 || dr == dc) {
                edges.emplace_back(a + 1, b + 1);
            }
        }
    }
    return edges;
}

// Starts from M2, one border between regions 1 and 2, and applies the construction order - 2
// times; for an order of 2 or less the loop never runs. The region count comes back through
// regions. Each step turns n regions and e borders into 2n + 1 regions and 3e + n borders: M3 is
// the 5-cycle (5, 5), then M4 has 11 regions and 20 borders.
Edges MycielskiGraph(int order, int& regions) {
    Edges edges{{1, 2}};
    regions = 2;
    for (int k = 2; k < order; ++k) {
        // Regions 1..n stay; n+1..2n are their shadows, each bordering its region's neighbours;
        // 2n+1 borders every shadow.
        const int n = regions;
        // Starts as a copy so the old borders stay, while the loop below still reads the unchanged
        // edges.
        Edges next = edges;
        for (const auto& [a, b] : edges) {
            next.emplace_back(a, n + b);
            next.emplace_back(b, n + a);
        }
        for (int v = 1; v <= n; ++v) {
            next.emplace_back(n + v, 2 * n + 1);
        }
        edges = std::move(next);
        regions = 2 * n + 1;
    }
    return edges;
}

// Each border is written as two "e" lines, so the "p" line's count is twice edges.size(): for
// regions 2 and edges {1, 2} it is "p edge 2 2", then "e 1 2" and "e 2 1". A reader must merge the
// two into one border.
std::string PublishedDimacs(const std::string& name, int regions, const Edges& edges) {
    std::string text = "c FILE: " + name + ".col\nc SOURCE: written by the tests\n";
    text += "p edge " + std::to_string(regions) + " " + std::to_string(2 * edges.size()) + "\n";
    for (const auto& [a, b] : edges) {
        text += "e " + std::to_string(a) + " " + std::to_string(b) + "\n";
        text += "e " + std::to_string(b) + " " + std::to_string(a) + "\n";
    }
    return text;
}
