/*
 * Places the regions of a planar map without crossing lines: the map is tested for planarity,
 * joined up and completed with Boost's augmentations, and the face with the most regions is chosen
 * as the outline. Regions of that outline go evenly round the unit circle, and every other region
 * sits at the mean of its neighbours. Each augmentation changes the edges, so each one is followed
 * by a fresh embedding. A map that is not planar gives nothing.
 */
#include "planar_drawing.h"

#include <Eigen/Dense>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/boyer_myrvold_planar_test.hpp>
#include <boost/graph/make_biconnected_planar.hpp>
#include <boost/graph/make_connected.hpp>
#include <boost/graph/make_maximal_planar.hpp>
#include <boost/graph/planar_face_traversal.hpp>
#include <cmath>
#include <numbers>

namespace layout {

namespace {

using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS,
                                    boost::property<boost::vertex_index_t, int>,
                                    boost::property<boost::edge_index_t, int>>;
using Vertex = boost::graph_traits<Graph>::vertex_descriptor;
using Embedding = std::vector<std::vector<boost::graph_traits<Graph>::edge_descriptor>>;

// The embedding of the graph as it is now; Boost's augmentations need the edges numbered afresh.
bool Embed(Graph& graph, Embedding& embedding) {
    int index = 0;
    for (const auto edge : boost::make_iterator_range(boost::edges(graph))) {
        boost::put(boost::edge_index, graph, edge, index++);
    }
    // Sized to the vertices present now, so it grows once the outside region is added.
    embedding.assign(boost::num_vertices(graph), {});
    return boost::boyer_myrvold_planarity_test(boost::boyer_myrvold_params::graph = graph,
                                               boost::boyer_myrvold_params::embedding =
                                                   &embedding[0]);
}

// Gathers the regions of each face in the order the traversal walks it, one list per face.
struct Faces : boost::planar_face_traversal_visitor {
    std::vector<std::vector<int>> All;
    void begin_face() { All.emplace_back(); }
    void next_vertex(Vertex v) { All.back().push_back(static_cast<int>(v)); }
};

} // namespace

std::optional<PlanarDrawing> DrawPlanar(int regions, const std::vector<Line>& lines) {
    Graph graph(regions);
    for (const Line& line : lines) {
        boost::add_edge(line.A, line.B, graph);
    }
    Embedding embedding;
    if (!Embed(graph, embedding)) {
        return std::nullopt;
    }
    PlanarDrawing drawing{Positions(regions), std::vector<bool>(regions, false)};
    // With fewer than three regions there is no face to pick, so they lie on the x axis at 0 and
    // 1, all on the outline.
    if (regions < 3) {
        for (int v = 0; v < regions; ++v) {
            drawing.At[v] = {static_cast<double>(v), 0};
            drawing.Outline[v] = true;
        }
        return drawing;
    }
    // Edges added here stay in the graph, so they also count as neighbours when the inner regions
    // are averaged below.
    boost::make_connected(graph);
    Embed(graph, embedding);
    boost::make_biconnected_planar(graph, &embedding[0]);
    Embed(graph, embedding);
    Faces faces;
    boost::planar_face_traversal(graph, &embedding[0], faces);
    // On a tie in size, the first face found is kept.
    const std::vector<int>* outline = &faces.All.front();
    for (const std::vector<int>& face : faces.All) {
        if (face.size() > outline->size()) {
            outline = &face;
        }
    }
    // A region outside, bordering the whole outline, keeps the outline a face while the rest is
    // completed to triangles; the order of its neighbours is then the outline's order.
    const Vertex outside = boost::add_vertex(graph);
    for (const int v : *outline) {
        if (!boost::edge(outside, v, graph).second) {
            boost::add_edge(outside, v, graph);
        }
    }
    Embed(graph, embedding);
    boost::make_maximal_planar(graph, &embedding[0]);
    Embed(graph, embedding);
    std::vector<int> ring;
    // Going round the outside region's edges in embedding order gives the outline in ring order.
    // Each step takes the edge's end that is not the outside region.
    for (const auto edge : embedding[outside]) {
        const Vertex s = boost::source(edge, graph);
        ring.push_back(static_cast<int>(s == outside ? boost::target(edge, graph) : s));
    }
    for (std::size_t i = 0; i < ring.size(); ++i) {
        // For a ring of four: angles 0, π/2, π and 3π/2, so (1,0), (0,1), (-1,0), (0,-1).
        const double angle = 2 * std::numbers::pi * static_cast<double>(i) / ring.size();
        drawing.At[ring[i]] = {std::cos(angle), std::sin(angle)};
        drawing.Outline[ring[i]] = true;
    }

    // Each inner region at the mean of its neighbours: one linear system for them all.
    std::vector<int> unknown(regions, -1);
    // Each inner region gets a row in the system. Outline regions stay at -1.
    int inner = 0;
    for (int v = 0; v < regions; ++v) {
        if (!drawing.Outline[v]) {
            unknown[v] = inner++;
        }
    }
    if (inner == 0) {
        return drawing;
    }
    Eigen::MatrixXd weights = Eigen::MatrixXd::Zero(inner, inner);
    Eigen::MatrixXd fixed = Eigen::MatrixXd::Zero(inner, 2);
    for (int v = 0; v < regions; ++v) {
        if (unknown[v] < 0) {
            continue;
        }
        const int row = unknown[v];
        for (const Vertex u : boost::make_iterator_range(boost::adjacent_vertices(v, graph))) {
            // The outside region's index is regions, past the end of unknown, and it has no
            // position, so it is skipped.
            if (u == outside) {
                continue;
            }
            // The diagonal counts the neighbours, and each inner neighbour subtracts one. For v
            // beside outline points (1,0) and (0,1) and inner u: 2·v − u = (1,1).
            weights(row, row) += 1;
            if (unknown[u] < 0) {
                fixed(row, 0) += drawing.At[u].X;
                fixed(row, 1) += drawing.At[u].Y;
            } else {
                weights(row, unknown[u]) -= 1;
            }
        }
    }
    const Eigen::MatrixXd solved = weights.partialPivLu().solve(fixed);
    for (int v = 0; v < regions; ++v) {
        if (unknown[v] >= 0) {
            drawing.At[v] = {solved(unknown[v], 0), solved(unknown[v], 1)};
        }
    }
    return drawing;
}

} // namespace layout
