/*
 * Tests the text reader on good and bad inputs, the DIMACS writer against the reader on random
 * maps, well-known benchmark instances through reading and the final colouring, and, where
 * present, a folder of published benchmark files. Good cases pair bytes with the expected region
 * count and border list; bad ones come from the shared table with their line and message. Borders
 * are compared as ordered lists, so duplicate and reversed edges collapsing into one border with
 * the smaller region first is part of what is checked.
 */
#include "map_file_cases.h"

#include "core/files/dimacs_format.h"
#include "core/files/map_file_reader.h"
#include "core/files/map_text.h"
#include "core/model/map_model.h"
#include "core/search/final_result.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iconv.h>
#include <iostream>
#include <random>
#include <set>
#include <sstream>

using namespace std::string_literals;

namespace {

// The text in UTF-16 of the given byte order, after the mark, as the C library encodes it.
std::string Utf16(const std::string& mark, std::string utf8, bool bigEndian) {
    // The explicit byte-order names make iconv write no mark of its own, so the caller's mark,
    // possibly empty, is the only one.
    const iconv_t convert = iconv_open(bigEndian ? "UTF-16BE" : "UTF-16LE", "UTF-8");
    // Ample room: a one-byte UTF-8 character becomes two bytes, a four-byte one a four-byte
    // surrogate pair.
    std::string bytes(4 * utf8.size(), '\0');
    char* in = utf8.data();
    std::size_t inLeft = utf8.size();
    char* out = bytes.data();
    std::size_t outLeft = bytes.size();
    // iconv returns (size_t)-1 on failure.
    const bool done = iconv(convert, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1);
    iconv_close(convert);
    // A failure is recorded but the converted part is still returned, so the test using it fails
    // on its own check too.
    EXPECT_TRUE(done && inLeft == 0);
    // Keeps only the bytes written: "p\n" in little-endian order becomes "p", 0, "\n", 0.
    bytes.resize(bytes.size() - outLeft);
    return mark + bytes;
}

struct GoodMapFile {
    const char* Name;
    std::string Bytes;
    int Regions;
    std::vector<Border> Borders;
};

class GoodFiles : public testing::TestWithParam<GoodMapFile> {};

TEST_P(GoodFiles, ReadAsTheMapTheyHold) {
    const MapReadResult read = ReadMapText(GetParam().Bytes);
    ASSERT_TRUE(read.Ok()) << "line " << read.Error.Line << ": " << read.Error.What;
    EXPECT_EQ(read.Map.VertexCount, GetParam().Regions);
    EXPECT_EQ(read.Map.Borders, GetParam().Borders);
}

// The "p" line's border count is not checked, and "p col" is read like "p edge". A matrix holds 0
// or 1 per region pair, split by blanks or commas, and a 1 in either triangle makes a border.
// Lines may end in "\n", "\r\n" or a lone "\r", even mixed in one file. Kinds n, s, l, b, d, v and
// x are skipped. UTF-16 is recognised with or without a mark, in either byte order.
const GoodMapFile GoodMapFiles[] = {
    {"Dimacs", "p edge 4 3\ne 1 2\ne 2 3\ne 3 4\n", 4, {{1, 2}, {2, 3}, {3, 4}}},
    {"DimacsCol", "p col 3 1\ne 1 3\n", 3, {{1, 3}}},
    {"EdgesTwiceAndEitherWay", "p edge 3 4\ne 2 1\ne 1 2\ne 3 1\ne 3 1\n", 3, {{1, 2}, {1, 3}}},
    {"CommentsAnywhere", "c head\np edge 3 1\nc between\ne 1 2\nc\nc tail", 3, {{1, 2}}},
    {"WindowsLineEnds",
     "c made on Windows\r\np edge 3 2\r\ne 1 2\r\ne 2 3\r\n",
     3,
     {{1, 2}, {2, 3}}},
    {"BlankLinesTabsAndTrailingSpaces", "\n\n  p\tedge  3 1   \n\n\te 3\t2 \t\n\n", 3, {{2, 3}}},
    {"NoLastLineEnd", "p edge 2 1\ne 1 2", 2, {{1, 2}}},
    {"EdgeCountNeedNotMatch", "p edge 3 17\ne 1 2\n", 3, {{1, 2}}},
    {"NoEdges", "p edge 100 0\n", 100, {}},
    {"ByteOrderMark", "\xEF\xBB\xBFp edge 2 1\ne 1 2\n", 2, {{1, 2}}},
    {"Utf8Comment", "c Карта России\np edge 2 1\ne 2 1\n", 2, {{1, 2}}},
    {"MatrixWithBlanks", "0 1 0\n1 0 1\n0 1 0\n", 3, {{1, 2}, {2, 3}}},
    {"MatrixWithCommas", "0,1,1\r\n1, 0 ,0\r\n1,0,0\r\n", 3, {{1, 2}, {1, 3}}},
    {"MatrixEitherTriangle", "0 1 0 0\n0 0 0 0\n0 0 0 0\n0 0 1 0\n", 4, {{1, 2}, {3, 4}}},
    {"MatrixWithCommentAndBlankLines", "c textbook map\n\n0 1\n\n1 0\n\n", 2, {{1, 2}}},
    {"MatrixOfOneRegion", "0\n", 1, {}},
    // The format's other kinds of line, and a solver's answer appended to its input.
    {"NodeLines", "p edge 3 1\nn 1 5\nn 3 -2\ne 1 3\n", 3, {{1, 3}}},
    {"SolutionLinesAfterTheEdges", "p edge 3 2\ne 1 2\ne 2 3\ns 2\n", 3, {{1, 2}, {2, 3}}},
    {"AColouringAppended", "p edge 2 1\ne 1 2\ns col 2\nb 2\nl 1 1\nl 2 2\n", 2, {{1, 2}}},
    {"GeometricAndParameterLines",
     "p edge 2 1\nd 2 L2\nv 0 0\nv 1 1\nx MAXLENGTH 2\ne 1 2\n",
     2,
     {{1, 2}}},
    {"OldMacLineEnds", "c made on a Mac\rp edge 3 2\re 1 2\re 2 3\r", 3, {{1, 2}, {2, 3}}},
    {"MixedLineEnds", "p edge 4 3\r\ne 1 2\re 2 3\ne 3 4", 4, {{1, 2}, {2, 3}, {3, 4}}},
    {"MatrixWithOldMacLineEnds", "0 1\r1 0\r", 2, {{1, 2}}},
    // Text in other encodings than UTF-8.
    {"Latin1Comment",
     "c Gr\xf6\xdf"
     "e\np edge 3 1\ne 1 2\n",
     3,
     {{1, 2}}},
    {"Windows1251Comment", "c \xca\xe0\xf0\xf2\xe0\np edge 2 1\ne 1 2\n", 2, {{1, 2}}},
    {"Utf16LittleEndian",
     Utf16("\xff\xfe", "c Карта\r\np edge 3 1\r\ne 3 2\r\n", false),
     3,
     {{2, 3}}},
    {"Utf16BigEndian", Utf16("\xfe\xff", "p edge 3 1\ne 1 3\n", true), 3, {{1, 3}}},
    {"Utf16WithoutMark", Utf16("", "p edge 2 1\ne 1 2\n", false), 2, {{1, 2}}},
    {"Utf16BigEndianWithoutMark", Utf16("", "0 1\n1 0\n", true), 2, {{1, 2}}},
    {"Utf16BeyondTheBasicPlane",
     Utf16("\xff\xfe", "c 🗺\np edge 2 1\ne 1 2\n", false),
     2,
     {{1, 2}}},
};

// Names the test instances after each case; gtest requires them unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Files, GoodFiles, testing::ValuesIn(GoodMapFiles),
                         [](const auto& info) { return std::string(info.param.Name); });

class BadFiles : public testing::TestWithParam<BadMapFile> {};

TEST_P(BadFiles, AreRefusedAtTheirLineWithTheReason) {
    const MapReadResult read = ReadMapText(GetParam().Bytes);
    EXPECT_FALSE(read.Ok());
    EXPECT_EQ(read.Error.Line, GetParam().Line);
    EXPECT_EQ(read.Error.What, GetParam().What);
}

INSTANTIATE_TEST_SUITE_P(Files, BadFiles, testing::ValuesIn(BadMapFiles()),
                         [](const auto& info) { return std::string(info.param.Name); });

// The fixed seed makes each run build the same 300 maps.
TEST(MapFormats, RandomMapsSurviveWritingAndReading) {
    std::mt19937 random(11);
    for (int trial = 0; trial < 300; ++trial) {
        const int n = std::uniform_int_distribution(1, MaxVertexCount)(random);
        // The border chance is drawn anew per trial, so both sparse and dense maps occur.
        std::bernoulli_distribution border(std::uniform_real_distribution(0.0, 1.0)(random));
        FileMap map{n, {}};
        for (int a = 1; a <= n; ++a) {
            for (int b = a + 1; b <= n; ++b) {
                // Borders are added in increasing (a, b) order with a < b, so the read list must
                // match this exact order.
                if (border(random)) {
                    map.Borders.push_back({a, b});
                }
            }
        }
        const std::string text = WriteDimacs(map, {"trial " + std::to_string(trial)});
        const MapReadResult read = ReadMapText(text);
        ASSERT_TRUE(read.Ok()) << read.Error.What;
        EXPECT_EQ(read.Map.VertexCount, n);
        ASSERT_EQ(read.Map.Borders, map.Borders) << "trial " << trial;
    }
}

TEST(MapFormats, WritesCommentsThenTheCountThenEachBorder) {
    // A line break inside a comment becomes a space, an empty comment leaves "c" alone, and the
    // "p" line counts each border once.
    EXPECT_EQ(WriteDimacs({3, {{1, 2}, {2, 3}}}, {"one", "two\nlines", ""}),
              "c one\nc two lines\nc\np edge 3 2\ne 1 2\ne 2 3\n");
}

// Well-known instances, generated as their files are published: the counts they are known by,
// and the colouring a full run would end with is a proper one of at least their chromatic number.
struct Instance {
    std::string Name;
    int Regions;
    Edges Graph;
    // The counts the instance is published with; the generated graph and the read map must both
    // match them.
    std::size_t KnownRegions;
    std::size_t KnownBorders;
    // A lower bound: no proper colouring can use fewer colours.
    int ChromaticNumber;
    // The direct final result takes seconds on queen8_8 and minutes on queen10_10.
    bool Colour = true;
};

// The benchmark file mycielK holds M(K+1), so the generator gets Order + 1: myciel3 is M4 with 11
// regions and 20 borders.
std::vector<Instance> Instances() {
    std::vector<Instance> instances;
    const struct {
        int Order;
        std::size_t Regions, Borders;
    } myciel[] = {{3, 11, 20}, {4, 23, 71}, {5, 47, 236}, {6, 95, 755}};
    for (const auto& m : myciel) {
        int regions = 0;
        Edges graph = MycielskiGraph(m.Order + 1, regions);
        instances.push_back({"myciel" + std::to_string(m.Order), regions, std::move(graph),
                             m.Regions, m.Borders, m.Order + 1});
    }
    const struct {
        int Side;
        std::size_t Borders;
        int Chromatic;
        // Only the first three queens instances run the final colouring.
        bool Colour;
    } queens[] = {{5, 160, 5, true},
                  {6, 290, 7, true},
                  {7, 476, 7, true},
                  {8, 728, 9, false},
                  {10, 1470, 11, false}};
    for (const auto& q : queens) {
        const std::string side = std::to_string(q.Side);
        instances.push_back({"queen" + side + "_" + side, QueensGraphRegions(q.Side),
                             QueensGraph(q.Side), static_cast<std::size_t>(q.Side * q.Side),
                             q.Borders, q.Chromatic, q.Colour});
    }
    return instances;
}

TEST(MapFormats, WellKnownInstancesReadAndColour) {
    for (const Instance& instance : Instances()) {
        SCOPED_TRACE(instance.Name);
        // Checks the generators against the published counts before anything is read.
        ASSERT_EQ(static_cast<std::size_t>(instance.Regions), instance.KnownRegions);
        ASSERT_EQ(instance.Graph.size(), instance.KnownBorders);
        const MapReadResult read =
            ReadMapText(PublishedDimacs(instance.Name, instance.Regions, instance.Graph));
        ASSERT_TRUE(read.Ok()) << read.Error.What;
        EXPECT_EQ(static_cast<std::size_t>(read.Map.VertexCount), instance.KnownRegions);
        // The file lists each border twice, so getting the known count back shows the reader
        // merged the reversed pairs.
        EXPECT_EQ(read.Map.Borders.size(), instance.KnownBorders);
        if (!instance.Colour) {
            continue;
        }

        // FindFinalColouring takes no map, so it works on what LoadMap just loaded, and the two
        // must run in this order.
        LoadMap(read.Map);
        FinalColouring result;
        ASSERT_TRUE(FindFinalColouring(result));
        std::set<int> used;
        // Colours are indexed by region number from 1, and each must lie between 1 and
        // ColourCount.
        for (int v = 1; v <= instance.Regions; ++v) {
            ASSERT_GE(result.Colours[v], 1);
            ASSERT_LE(result.Colours[v], result.ColourCount);
            used.insert(result.Colours[v]);
        }
        // With every colour inside 1..ColourCount, as many distinct colours as ColourCount means
        // each number is in use.
        EXPECT_EQ(static_cast<int>(used.size()), result.ColourCount);
        for (const auto& [a, b] : instance.Graph) {
            EXPECT_NE(result.Colours[a], result.Colours[b]) << "border " << a << "-" << b;
        }
        EXPECT_GE(result.ColourCount, instance.ChromaticNumber);
    }
}

// The field's benchmark maps, where the machine has them: every one of at most 100 regions opens
// as the map its lines give, read here line by line with the standard library; every larger one
// is refused with the reason.
TEST(MapFormats, TheSharedBenchmarkMapsOpenOrAreRefusedWithTheReason) {
    const char* given = std::getenv("MAP_COLOURING_SHARED_MAPS");
    // The environment variable overrides the folder fixed when the test is built.
    const std::filesystem::path folder = given != nullptr ? given : SHARED_MAPS_FOLDER;
    if (!std::filesystem::is_directory(folder)) {
        GTEST_SKIP() << "no benchmark maps in " << folder
                     << "; MAP_COLOURING_SHARED_MAPS names another folder";
    }
    int opened = 0;
    int refused = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".col") {
            continue;
        }
        SCOPED_TRACE(entry.path().string());
        // An independent parse: the third word of a "p" line is the region count, and "e" lines go
        // into a set as (smaller, larger), so repeats and reversed pairs collapse. Other lines are
        // skipped, and a file with no "p" line keeps 0 regions.
        std::ifstream file(entry.path());
        int regions = 0;
        std::set<std::pair<int, int>> borders;
        for (std::string line; std::getline(file, line);) {
            std::istringstream words(line);
            std::string kind, format;
            int a = 0, b = 0;
            words >> kind;
            if (kind == "p") {
                words >> format >> regions;
            } else if (kind == "e" && words >> a >> b) {
                borders.insert({std::min(a, b), std::max(a, b)});
            }
        }
        const MapReadResult read = ReadMapFile(entry.path());
        // Files of up to MaxVertexCount regions must open; larger ones must fail with the count
        // message, whose text gives the limit as 100.
        if (regions <= MaxVertexCount) {
            ASSERT_TRUE(read.Ok()) << read.Error.Line << ": " << read.Error.What;
            EXPECT_EQ(read.Map.VertexCount, regions);
            std::set<std::pair<int, int>> got;
            // Compared as sets, so the order and repeats of the reader's borders do not matter
            // here.
            for (const Border& border : read.Map.Borders) {
                got.insert({border.A, border.B});
            }
            EXPECT_EQ(got, borders);
            ++opened;
        } else {
            EXPECT_EQ(read.Error.What, "число областей " + std::to_string(regions) +
                                           " больше 100, а в таблице помещается не больше 100");
            ++refused;
        }
    }
    std::cout << opened << " maps opened, " << refused << " larger ones refused\n";
}

} // namespace
