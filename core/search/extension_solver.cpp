#include "extension_solver.h"

#include "colouring_search.h"

#include <climits>

namespace {

// Search nodes between two looks at the stop flag: a node costs at most a few microseconds.
constexpr std::uint64_t PollInterval = 256;

} // namespace

void ExtensionSolver::SetBorders(int n, const BitSet* neighbours) {
    for (int v = 0; v <= n; ++v) {
        neighbours_[v] = neighbours[v];
        domains_[v] = 0;
        sizes_[v] = 0;
        witness_[v] = 0;
    }
    trail_.clear();
    nodes_ = 0;
    stopped_ = false;
}

bool ExtensionSolver::Assign(int v, int c, BitSet open) {
    const BitSet colour = BitOf(c);
    for (BitSet rest = neighbours_[v] & open; rest != 0; rest &= rest - 1) {
        const int u = LowestOf(rest);
        if ((domains_[u] & colour) != 0) {
            trail_.push_back({u, domains_[u]});
            domains_[u] &= ~colour;
            if (--sizes_[u] == 0) {
                return false;
            }
        }
    }
    return true;
}

void ExtensionSolver::Undo(std::size_t mark) {
    while (trail_.size() > mark) {
        const Change& change = trail_.back();
        domains_[change.Region] = change.Domain;
        ++sizes_[change.Region];
        trail_.pop_back();
    }
}

ExtensionSolver::Result ExtensionSolver::Solve(BitSet part, std::uint64_t nodes) {
    nodeLimit_ = nodes < UINT64_MAX - nodes_ ? nodes_ + nodes : UINT64_MAX;
    outOfNodes_ = false;
    const bool found = SolveAll(part);
    if (stopped_ && !outOfNodes_) {
        return Result::Stopped;
    }
    if (outOfNodes_) {
        stopped_ = false;
        return Result::OutOfNodes;
    }
    return found ? Result::Found : Result::None;
}

BitSet ExtensionSolver::ConnectedPart(int v, BitSet within) const {
    BitSet part = BitOf(v);
    BitSet frontier = part;
    while (frontier != 0) {
        BitSet next = 0;
        for (; frontier != 0; frontier &= frontier - 1) {
            next |= neighbours_[LowestOf(frontier)];
        }
        frontier = next & within & ~part;
        part |= frontier;
    }
    return part;
}

// A region with more colours than uncoloured neighbours can always be coloured once they are, so
// such regions are set aside, repeatedly, and only what remains is searched.
bool ExtensionSolver::SolveAll(BitSet regions) {
    int degree[MaxVertexCount + 1];
    BitSet pending = 0;
    for (BitSet r = regions; r != 0; r &= r - 1) {
        const int v = LowestOf(r);
        degree[v] = CountOf(neighbours_[v] & regions);
        if (sizes_[v] > degree[v]) {
            pending |= BitOf(v);
        }
    }
    int easy[MaxVertexCount];
    int easyCount = 0;
    BitSet core = regions;
    while (pending != 0) {
        const int v = LowestOf(pending);
        pending &= pending - 1;
        core &= ~BitOf(v);
        easy[easyCount++] = v;
        for (BitSet r = neighbours_[v] & core; r != 0; r &= r - 1) {
            const int u = LowestOf(r);
            if (sizes_[u] > --degree[u]) {
                pending |= BitOf(u);
            }
        }
    }
    for (BitSet rest = core; rest != 0;) {
        const BitSet part = ConnectedPart(LowestOf(rest), rest);
        if (!SolveConnected(part)) {
            return false;
        }
        rest &= ~part;
    }
    BitSet coloured = core;
    while (easyCount > 0) {
        const int v = easy[--easyCount];
        BitSet taken = 0;
        for (BitSet r = neighbours_[v] & coloured; r != 0; r &= r - 1) {
            taken |= BitOf(witness_[LowestOf(r)]);
        }
        witness_[v] = HighestOf(domains_[v] & ~taken);
        coloured |= BitOf(v);
    }
    return true;
}

// Every region of part has at most as many colours as uncoloured neighbours.
bool ExtensionSolver::SolveConnected(BitSet part) {
    if (StopDue()) {
        return false;
    }
    const int v = MostConstrained(part);
    const BitSet rest = part & ~BitOf(v);
    // Colours that no region of the part has lost are interchangeable: one of them will do.
    BitSet common = ~BitSet{0};
    for (BitSet r = part; r != 0; r &= r - 1) {
        common &= domains_[LowestOf(r)];
    }
    BitSet candidates = domains_[v];
    while (candidates != 0) {
        const int c = HighestOf(candidates);
        candidates &= ~BitOf(c);
        if ((common & BitOf(c)) != 0) {
            candidates &= ~common;
        }
        const std::size_t mark = Mark();
        if (Assign(v, c, rest) && SolveAll(rest)) {
            Undo(mark);
            witness_[v] = c;
            return true;
        }
        Undo(mark);
        if (stopped_) {
            return false;
        }
    }
    return false;
}

// Smallest domain first, then the most borders inside the part. A region with one colour left
// is taken at once: it has no choice to make.
int ExtensionSolver::MostConstrained(BitSet part) const {
    int best = 0;
    int bestSize = INT_MAX;
    int bestDegree = -1;
    for (BitSet r = part; r != 0; r &= r - 1) {
        const int v = LowestOf(r);
        const int size = sizes_[v];
        if (size <= 1) {
            return v;
        }
        if (size > bestSize) {
            continue;
        }
        const int degree = CountOf(neighbours_[v] & part);
        if (size < bestSize || degree > bestDegree) {
            best = v;
            bestSize = size;
            bestDegree = degree;
        }
    }
    return best;
}

bool ExtensionSolver::StopDue() {
    if (++nodes_ % PollInterval == 0 && StopRequested()) {
        stopped_ = true;
    }
    if (nodes_ > nodeLimit_) {
        stopped_ = true;
        outOfNodes_ = true;
    }
    return stopped_;
}
