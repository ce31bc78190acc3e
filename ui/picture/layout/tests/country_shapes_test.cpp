// The countries checked against Boost.Geometry on planar maps of every kind.
#include "planar_maps.h"

#include "ui/picture/layout/country_shapes.h"
#include "ui/picture/layout/map_layout.h"

#include <boost/geometry.hpp>
#include <gtest/gtest.h>
#include <numeric>
#include <set>

namespace layout {

namespace {

namespace bg = boost::geometry;
using GeoPoint = bg::model::d2::point_xy<double>;
// Counter-clockwise outlines in x and y, their last point not repeated: the shapes as made.
using GeoPolygon = bg::model::polygon<GeoPoint, false, false>;
using GeoShapes = bg::model::multi_polygon<GeoPolygon>;
using GeoBox = bg::model::box<GeoPoint>;

// Shared borders and overlaps are measured to this, in lengths of about one line.
constexpr double Hair = 1e-7;

// Points are copied in order into an open ring (the last point not repeated), as the GeoPolygon
// alias expects.
bg::model::ring<GeoPoint, false, false> GeoRing(const Ring& ring) {
    bg::model::ring<GeoPoint, false, false> out;
    for (const Point& p : ring) {
        out.push_back({p.X, p.Y});
    }
    return out;
}

// The outline becomes the outer ring and each enclave an inner ring, so is_valid below also checks
// each enclave as a hole of its country, winding included.
GeoPolygon GeoCountry(const Country& country) {
    GeoPolygon polygon;
    polygon.outer() = GeoRing(country.Outline);
    for (const Ring& enclave : country.Enclaves) {
        polygon.inners().push_back(GeoRing(enclave));
    }
    return polygon;
}

// The groups of regions that border one another, found afresh.
std::vector<int> GroupOf(const PlanarMap& map) {
    std::vector<int> group(map.Regions);
    std::iota(group.begin(), group.end(), 0);
    // Follows parents to the root; it changes nothing on the way.
    const auto find = [&](int v) {
        while (group[v] != v) {
            v = group[v];
        }
        return v;
    };
    for (const Line& line : map.Lines) {
        group[find(line.A)] = find(line.B);
    }
    // After this loop each entry is its group's root, so group[u] == v tests membership directly.
    for (int v = 0; v < map.Regions; ++v) {
        group[v] = find(v);
    }
    return group;
}

// Against Boost.Geometry: every shape a valid polygon holding its region's position; each pair
// sharing a stretch of border exactly when their regions border, and no two overlapping; the
// shapes of each island filling its coast.
void ExpectCountries(const PlanarMap& map) {
    // Names the map in every failure reported below.
    SCOPED_TRACE(map.Name);
    const std::optional<CountryMap> drawn = DrawCountries(map.Regions, map.Lines);
    // An ASSERT here returns only from this helper, so a test that loops over maps goes on to its
    // next map.
    ASSERT_TRUE(drawn.has_value());
    ASSERT_EQ(drawn->Countries.size(), static_cast<std::size_t>(map.Regions));
    ASSERT_EQ(drawn->At.size(), static_cast<std::size_t>(map.Regions));
    std::vector<GeoPolygon> shapes;
    std::vector<GeoBox> boxes;
    for (int v = 0; v < map.Regions; ++v) {
        shapes.push_back(GeoCountry(drawn->Countries[v]));
        std::string why;
        EXPECT_TRUE(bg::is_valid(shapes[v], why)) << "region " << v + 1 << ": " << why;
        EXPECT_TRUE(bg::within(GeoPoint(drawn->At[v].X, drawn->At[v].Y), shapes[v]))
            << "region " << v + 1 << " outside its country";
        // Envelopes give a cheap test that rules out most far-apart pairs before the costly union.
        boxes.push_back(bg::return_envelope<GeoBox>(shapes[v]));
    }
    // Each line is stored as (smaller, larger), so a line given either way or twice counts once.
    std::set<std::pair<int, int>> borders;
    for (const Line& line : map.Lines) {
        borders.insert({std::min(line.A, line.B), std::max(line.A, line.B)});
    }
    for (int a = 0; a < map.Regions; ++a) {
        for (int b = a + 1; b < map.Regions; ++b) {
            const bool border = borders.count({a, b}) > 0;
            // Disjoint boxes mean the shapes cannot touch, so a bordering pair is a failure here.
            if (bg::disjoint(boxes[a], boxes[b])) {
                EXPECT_FALSE(border) << "regions " << a + 1 << " and " << b + 1 << " far apart";
                continue;
            }
            GeoShapes both;
            bg::union_(shapes[a], shapes[b], both);
            // Areas and perimeters by inclusion–exclusion. For two unit squares sharing a side:
            // areas 1 + 1 minus a union of 2 gives an overlap of 0, and perimeters 4 + 4 minus 6
            // gives a shared border of (8 − 6) / 2 = 1.
            const double overlap = bg::area(shapes[a]) + bg::area(shapes[b]) - bg::area(both);
            // What their union's edge lacks of theirs is what they share, counted from both.
            const double shared =
                (bg::perimeter(shapes[a]) + bg::perimeter(shapes[b]) - bg::perimeter(both)) / 2;
            // Hair is absolute, against lengths of about one line.
            EXPECT_LT(overlap, Hair) << "regions " << a + 1 << " and " << b + 1 << " overlap";
            if (border) {
                EXPECT_GT(shared, Hair) << "regions " << a + 1 << " and " << b + 1
                                        << " border without sharing a border";
            } else {
                EXPECT_LT(shared, Hair) << "regions " << a + 1 << " and " << b + 1
                                        << " share a border without bordering";
            }
        }
    }
    const std::vector<int> group = GroupOf(map);
    const std::size_t islands = std::set<int>(group.begin(), group.end()).size();
    // One coast is expected for each group of bordering regions, lone regions included.
    ASSERT_EQ(drawn->Coasts.size(), islands);
    std::vector<bool> used(islands, false);
    for (int v = 0; v < map.Regions; ++v) {
        // Only the root of each group is used, to visit each island once.
        if (group[v] != v) {
            continue;
        }
        // The island holding this group: the coast around its first region.
        const GeoPoint first(drawn->At[v].X, drawn->At[v].Y);
        int island = -1;
        // Every coast is tried, so a point inside two coasts is caught, not just the first match.
        for (std::size_t c = 0; c < islands; ++c) {
            GeoPolygon coast;
            coast.outer() = GeoRing(drawn->Coasts[c]);
            if (bg::within(first, coast)) {
                EXPECT_EQ(island, -1) << "region " << v + 1 << " on two islands";
                island = static_cast<int>(c);
            }
        }
        ASSERT_GE(island, 0) << "region " << v + 1 << " on no island";
        // Two groups landing in one coast would mean two islands drawn as one.
        EXPECT_FALSE(used[island]);
        used[island] = true;
        GeoPolygon coast;
        coast.outer() = GeoRing(drawn->Coasts[island]);
        std::string why;
        EXPECT_TRUE(bg::is_valid(coast, why)) << "coast of region " << v + 1 << ": " << why;
        double land = 0;
        for (int u = 0; u < map.Regions; ++u) {
            if (group[u] == v) {
                // covered_by, unlike within, lets a country's edge lie on the coast itself, which
                // is the case for every country reaching the sea.
                EXPECT_TRUE(bg::covered_by(shapes[u], coast))
                    << "region " << u + 1 << " off its island";
                land += bg::area(shapes[u]);
            }
        }
        // The tolerance grows with the island's land and never falls below Hair, so small islands
        // are held to an absolute bound.
        EXPECT_NEAR(land, bg::area(coast), Hair * std::max(1.0, land))
            << "the island of region " << v + 1 << " not filled by its countries";
    }
}

TEST(CountryShapes, BuiltInMap) {
    ExpectCountries(BuiltInPlanarMap());
}

TEST(CountryShapes, RandomTriangulations) {
    // Seeds 10 * regions + seed differ for every size and seed, so no two cases draw the same map.
    for (const int regions : {3, 4, 10, 30, 60, 100}) {
        for (unsigned seed = 1; seed <= 3; ++seed) {
            ExpectCountries(TriangulationMap(regions, 10 * regions + seed));
        }
    }
}

TEST(CountryShapes, Grids) {
    for (const auto& [w, h] :
         {std::pair{1, 2}, {1, 3}, {1, 12}, {2, 2}, {5, 5}, {10, 10}, {3, 8}}) {
        ExpectCountries(GridMap(w, h));
    }
}

TEST(CountryShapes, GridsWithDiagonals) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
        ExpectCountries(DiagonalGridMap(3 + seed, 2 + 2 * seed, seed));
    }
}

TEST(CountryShapes, VoronoiCells) {
    for (const int regions : {10, 40, 100}) {
        ExpectCountries(VoronoiMap(regions, static_cast<unsigned>(regions)));
    }
}

// All a tree's countries reach the sea: it has no face but the one outside.
TEST(CountryShapes, Trees) {
    for (const int regions : {2, 3, 5, 12, 30, 100}) {
        for (unsigned seed = 1; seed <= 2; ++seed) {
            ExpectCountries(TreeMap(regions, 100 * regions + seed));
        }
    }
    // Region 0 at the centre borders all 20 others, which border nothing else.
    PlanarMap star{"a star of 20", 21, {}};
    for (int v = 1; v <= 20; ++v) {
        star.Lines.push_back({0, v});
    }
    ExpectCountries(star);
}

// Pieces hung into faces: their countries are enclaves, holes in a neighbour's.
TEST(CountryShapes, Enclaves) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
        ExpectCountries(WithHangers(GridMap(5, 4), 6, seed));
        ExpectCountries(WithHangers(TriangulationMap(30, seed), 8, seed));
        ExpectCountries(WithHangers(BuiltInPlanarMap(), 10, seed));
    }
}

TEST(CountryShapes, SeveralIslandsAndLoneRegions) {
    ExpectCountries(Together({BuiltInPlanarMap(), GridMap(3, 3), TreeMap(5, 2)}, 4));
    ExpectCountries(Together({GridMap(1, 2), GridMap(1, 2)}, 1));
    ExpectCountries(Together({}, 1));
    ExpectCountries(Together({}, 100));
    ExpectCountries(Together({TriangulationMap(40, 3), WithHangers(GridMap(4, 4), 5, 9)}, 10));
}

// Maps of every kind and size, drawn at random.
TEST(CountryShapes, ManyGeneratedMaps) {
    for (int seed = 1; seed <= 8; ++seed) {
        const auto s = static_cast<unsigned>(seed);
        // The sizes cycle through a spread by multiplying the seed modulo a range; each kind of
        // map gets its own seed offset.
        ExpectCountries(TriangulationMap(5 + seed * 37 % 96, 1000 + s));
        ExpectCountries(TreeMap(2 + seed * 53 % 99, 2000 + s));
        ExpectCountries(VoronoiMap(3 + seed * 29 % 98, 3000 + s));
        ExpectCountries(WithHangers(TriangulationMap(4 + seed * 17 % 60, 4000 + s), seed, s));
        ExpectCountries(WithHangers(VoronoiMap(5 + seed * 13 % 60, 5000 + s), seed, s));
        ExpectCountries(DiagonalGridMap(2 + seed % 9, 2 + seed * 7 % 9, s));
    }
}

// The same again, and the same from the map's drawing made already.
TEST(CountryShapes, GivesTheSameMapTheSameShapes) {
    const PlanarMap map = WithHangers(BuiltInPlanarMap(), 6, 3);
    const auto first = DrawCountries(map.Regions, map.Lines);
    // This call hands over a layout made beforehand with LayOutMap; the points are compared with
    // exact equality, so both ways must give bit-identical outlines.
    const auto second =
        DrawCountries(map.Regions, map.Lines, {}, LayOutMap(map.Regions, map.Lines));
    ASSERT_TRUE(first && second);
    for (int v = 0; v < map.Regions; ++v) {
        const Ring& a = first->Countries[v].Outline;
        const Ring& b = second->Countries[v].Outline;
        // Only outlines are compared, not enclaves or coasts.
        ASSERT_EQ(a.size(), b.size()) << "region " << v + 1;
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].X, b[i].X);
            EXPECT_EQ(a[i].Y, b[i].Y);
        }
    }
}

TEST(CountryShapes, NoneForAMapThatCannotBeDrawnWithoutCrossings) {
    // Five regions all bordering each other form K5, which has no drawing without crossings, so
    // DrawCountries must return nothing.
    PlanarMap five{"five all bordering", 5, {}};
    for (int a = 0; a < 5; ++a) {
        for (int b = a + 1; b < 5; ++b) {
            five.Lines.push_back({a, b});
        }
    }
    EXPECT_FALSE(DrawCountries(five.Regions, five.Lines).has_value());
    // An empty map still yields a value, with no countries.
    EXPECT_TRUE(DrawCountries(0, {}).has_value());
}

} // namespace

} // namespace layout
