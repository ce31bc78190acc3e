#include "stress_layout.h"

#include <graphviz/gvc.h>
#include <memory>
#include <mutex>
#include <string>

namespace layout {

namespace {

// Graphviz keeps the state of a layout in globals of its own: one layout at a time, whichever
// thread asks.
std::mutex GraphvizMutex;

struct ContextDeleter {
    void operator()(GVC_t* context) const { gvFreeContext(context); }
};

// Made once, since it loads the layout plugins; Graphviz's warnings (an iteration limit reached)
// are no business of the user's.
GVC_t* Context() {
    static const std::unique_ptr<GVC_t, ContextDeleter> context = [] {
        agseterr(AGMAX);
        return std::unique_ptr<GVC_t, ContextDeleter>(gvContext());
    }();
    return context.get();
}

// cgraph takes names as writable strings it does not change.
char* Text(const char* text) {
    return const_cast<char*>(text);
}

struct GraphDeleter {
    void operator()(Agraph_t* graph) const {
        gvFreeLayout(Context(), graph);
        agclose(graph);
    }
};

constexpr double PointsPerInch = 72.0;

} // namespace

Positions StressLayout(int regions, const std::vector<Line>& lines,
                       const std::optional<Positions>& start, const std::vector<bool>& pinned) {
    const std::lock_guard lock(GraphvizMutex);
    GVC_t* context = Context();
    const std::unique_ptr<Agraph_t, GraphDeleter> graph(agopen(Text("map"), Agundirected, nullptr));
    Agraph_t* g = graph.get();
    agattr(g, AGRAPH, Text("mode"), Text("major"));
    agattr(g, AGRAPH, Text("overlap"), Text("true"));
    agattr(g, AGRAPH, Text("splines"), Text("false"));
    if (!start) {
        agattr(g, AGRAPH, Text("start"), Text("regular"));
    }
    // No labels, so that no text is measured.
    agattr(g, AGNODE, Text("label"), Text(""));
    agattr(g, AGNODE, Text("shape"), Text("point"));
    Agsym_t* pos = agattr(g, AGNODE, Text("pos"), Text(""));
    std::vector<Agnode_t*> nodes(regions);
    for (int v = 0; v < regions; ++v) {
        nodes[v] = agnode(g, Text(std::to_string(v).c_str()), 1);
        if (start) {
            const std::string at = std::to_string((*start)[v].X) + "," +
                                   std::to_string((*start)[v].Y) +
                                   (v < static_cast<int>(pinned.size()) && pinned[v] ? "!" : "");
            agxset(nodes[v], pos, Text(at.c_str()));
        }
    }
    for (const Line& line : lines) {
        agedge(g, nodes[line.A], nodes[line.B], nullptr, 1);
    }
    if (gvLayout(context, g, "neato") != 0) {
        return {};
    }
    Positions result(regions);
    for (int v = 0; v < regions; ++v) {
        result[v] = {ND_coord(nodes[v]).x / PointsPerInch, ND_coord(nodes[v]).y / PointsPerInch};
    }
    return result;
}

} // namespace layout
