#include "final_result.h"

#include "colouring_search.h"
#include "completion_solver.h"
#include "extension_solver.h"
#include "max_clique.h"
#include "model_borders.h"

#include "core/model/bit_set.h"

#include <algorithm>
#include <memory>

// The search reports in lexicographic order of the colourings, so its last report is the
// greatest colouring it reaches. Let G be its first report (first fit in region order), using
// `used` colours, and opened[k] the region where G first takes colour k. A later report keeps G up
// to some region d, takes a larger colour there and from then on no colour above the ColourCount k
// of that point, so opened[k] < d < opened[k + 1]. Conversely every colouring with colours 1..k
// that keeps G up to opened[k] is reported, with ColourCount k: the first region where it leaves G
// cannot take a smaller colour than first fit gave it. The last report is therefore the greatest
// such colouring for the smallest k that has one (k = used always has G itself). No k below the
// size of a clique can colour the map at all, so those are not asked.
//
// Each question is put to the DSATUR-like ExtensionSolver first, which answers most of them in
// microseconds; one it cannot answer within a budget of nodes goes to a SAT solver instead, one
// incremental instance for the k at hand, which learns from each question for the next.

namespace {

// Nodes ExtensionSolver may visit on one question: some milliseconds, more than it needs on
// nearly every question of an everyday map.
constexpr std::uint64_t NodeBudget = 30000;
// Cliques of the largest size told to the SAT solver: the queens' lines number dozens.
constexpr int CliqueLimit = 4000;

BitSet ColoursAround(int v, BitSet regions, const BitSet* neighbours, const int* colours) {
    BitSet taken = 0;
    for (BitSet r = neighbours[v] & regions; r != 0; r &= r - 1) {
        taken |= BitOf(colours[LowestOf(r)]);
    }
    return taken;
}

// The questions for one k: regions 1..opened[k] keep G, the rest take colours 1..k.
class Questions {
public:
    Questions(int n, const BitSet* neighbours, int cliqueSize, const std::vector<int>& first,
              int fixed, int k, ExtensionSolver& solver, std::uint64_t nodes)
        : n_(n), neighbours_(neighbours), cliqueSize_(cliqueSize), first_(first), fixed_(fixed),
          k_(k), solver_(solver), nodes_(nodes) {}

    // Whether regions fixed+1..upTo, coloured as in colours (and as in the solver's domains),
    // leave a colouring of part, the union of the connected parts of the rest that they touch.
    // On Found, witness holds one for part.
    ExtensionSolver::Result Ask(BitSet part, const std::vector<int>& colours, int upTo,
                                std::vector<int>& witness) {
        const ExtensionSolver::Result quick = solver_.Solve(part, nodes_);
        if (quick == ExtensionSolver::Result::Found) {
            for (BitSet r = part; r != 0; r &= r - 1) {
                witness[LowestOf(r)] = solver_.Witness(LowestOf(r));
            }
        }
        if (quick != ExtensionSolver::Result::OutOfNodes) {
            return quick;
        }
        if (!sat_) {
            const std::vector<BitSet> cliques =
                k_ == cliqueSize_
                    ? CliquesOfSize(n_, neighbours_, BitsUpTo(n_), k_, CliqueLimit, StopRequested)
                    : std::vector<BitSet>{};
            sat_ = std::make_unique<CompletionSolver>(n_, neighbours_, k_, first_, fixed_, cliques);
        }
        switch (sat_->Complete(colours, upTo)) {
        case CompletionSolver::Result::Found:
            for (int v = upTo + 1; v <= n_; ++v) {
                witness[v] = sat_->Witness(v);
            }
            return ExtensionSolver::Result::Found;
        case CompletionSolver::Result::None:
            return ExtensionSolver::Result::None;
        case CompletionSolver::Result::Stopped:
            break;
        }
        return ExtensionSolver::Result::Stopped;
    }

private:
    int n_;
    const BitSet* neighbours_;
    int cliqueSize_;
    const std::vector<int>& first_;
    int fixed_;
    int k_;
    ExtensionSolver& solver_;
    std::uint64_t nodes_;
    std::unique_ptr<CompletionSolver> sat_;
};

// Regions fixed+1..n in order, each given the greatest colour that still leaves a completion.
// witness is such a completion on entry, and is kept one as regions are fixed.
bool TakeGreatest(int fixed, int n, const BitSet* neighbours, ExtensionSolver& solver,
                  Questions& questions, std::vector<int>& witness, std::vector<int>& colours) {
    BitSet open = BitsUpTo(n) & ~BitsUpTo(fixed);
    for (int d = fixed + 1; d <= n; ++d) {
        open &= ~BitOf(d);
        int chosen = witness[d];
        for (BitSet above = solver.Domain(d) & ~BitsUpTo(chosen); above != 0;) {
            const int c = HighestOf(above);
            above &= ~BitOf(c);
            const std::size_t mark = solver.Mark();
            if (solver.Assign(d, c, open)) {
                // Only the parts where the witness used c need solving again.
                BitSet affected = 0;
                for (BitSet r = neighbours[d] & open; r != 0; r &= r - 1) {
                    const int u = LowestOf(r);
                    if (witness[u] == c && (affected & BitOf(u)) == 0) {
                        affected |= solver.ConnectedPart(u, open);
                    }
                }
                colours[d] = c;
                const ExtensionSolver::Result found = questions.Ask(affected, colours, d, witness);
                if (found == ExtensionSolver::Result::Stopped) {
                    return false;
                }
                if (found == ExtensionSolver::Result::Found) {
                    chosen = c;
                    break;
                }
            }
            solver.Undo(mark);
        }
        if (chosen == witness[d]) {
            // Cannot empty a domain: the witness gives every neighbour another colour.
            solver.Assign(d, chosen, open);
        }
        witness[d] = chosen;
        colours[d] = chosen;
    }
    return true;
}

} // namespace

bool FindFinalColouring(FinalColouring& result) {
    return FindFinalColouring(result, NodeBudget);
}

bool FindFinalColouring(FinalColouring& result, std::uint64_t nodes) {
    const ModelBorders borders = BordersOfModel();
    const int n = borders.Count;
    const BitSet* neighbours = borders.Neighbours.data();
    result.Colours.assign(n + 1, 0);
    if (n == 0) {
        result.ColourCount = 1;
        return !StopRequested();
    }

    std::vector<int> first(n + 1, 0);
    std::vector<int> opened(n + 2, 0);
    int used = 0;
    for (int v = 1; v <= n; ++v) {
        first[v] = LowestOf(~(ColoursAround(v, BitsUpTo(v - 1), neighbours, first.data()) | 1));
        if (first[v] > used) {
            used = first[v];
            opened[used] = v;
        }
    }
    const int cliqueSize = CountOf(MaximumClique(n, neighbours, BitsUpTo(n), StopRequested));
    if (StopRequested()) {
        return false;
    }

    ExtensionSolver solver;
    solver.SetBorders(n, neighbours);
    std::vector<int> witness = first;
    std::unique_ptr<Questions> questions;
    int k = std::max(cliqueSize, 1);
    for (;; ++k) {
        const BitSet prefix = BitsUpTo(opened[k]);
        for (int v = opened[k] + 1; v <= n; ++v) {
            solver.SetDomain(v, BitsUpTo(k) & ~ColoursAround(v, prefix, neighbours, first.data()));
        }
        questions = std::make_unique<Questions>(n, neighbours, cliqueSize, first, opened[k], k,
                                                solver, nodes);
        if (k == used) {
            break;
        }
        const ExtensionSolver::Result found =
            questions->Ask(BitsUpTo(n) & ~prefix, first, opened[k], witness);
        if (found == ExtensionSolver::Result::Stopped) {
            return false;
        }
        if (found == ExtensionSolver::Result::Found) {
            break;
        }
    }
    result.ColourCount = k;
    result.Colours = first;
    return TakeGreatest(opened[k], n, neighbours, solver, *questions, witness, result.Colours) &&
           !StopRequested();
}
