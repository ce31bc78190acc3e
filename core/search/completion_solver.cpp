/*
 * Encodes map colouring with k colours as clauses in one CaDiCaL instance, where variable
 * Colour(v, c) = (v - 1) * k + c means region v takes colour c (k = 4: region 3, colour 2 is
 * variable 10). The constructor writes every clause once; each Complete call poses one question
 * through assumptions, so clauses learnt earlier carry over. StopRequested() is polled while
 * encoding and, through the terminator, while solving.
 */
#include "completion_solver.h"

#include "colouring_search.h"

#include <algorithm>
#include <cadical.hpp>

// CaDiCaL polls this during solve(); returning true ends the solve, which Complete reports as
// Stopped.
struct CompletionSolver::StopWatch : CaDiCaL::Terminator {
    bool terminate() override { return StopRequested(); }
};

CompletionSolver::CompletionSolver(int n, const BitSet* neighbours, int k,
                                   const std::vector<int>& colours, int fixed,
                                   const std::vector<BitSet>& cliques)
    : n_(n), k_(k), fixed_(fixed), witness_(colours), watch_(std::make_unique<StopWatch>()),
      solver_(std::make_unique<CaDiCaL::Solver>()) {
    CaDiCaL::Solver& s = *solver_;
    s.set("quiet", 1);
    s.connect_terminator(watch_.get());
    const auto clause = [&s](std::initializer_list<int> literals) {
        for (const int literal : literals) {
            s.add(literal);
        }
        s.add(0);
    };
    for (int v = 1; v <= n; ++v) {
        // A dense map of 100 regions takes a tenth of a second to write down.
        if (StopRequested()) {
            // The clause set is partial, so Complete answers Stopped to every question.
            encoded_ = false;
            return;
        }
        if (v <= fixed) {
            clause({Colour(v, colours[v])});
        }
        for (int c = 1; c <= k; ++c) {
            s.add(Colour(v, c));
        }
        s.add(0);
        for (int c = 1; c <= k; ++c) {
            for (int d = c + 1; d <= k; ++d) {
                clause({-Colour(v, c), -Colour(v, d)});
            }
        }
        // Only neighbours numbered below v are taken, so each border is written once, when its
        // higher-numbered region is reached.
        for (BitSet r = neighbours[v] & BitsUpTo(v - 1); r != 0; r &= r - 1) {
            for (int c = 1; c <= k; ++c) {
                clause({-Colour(v, c), -Colour(LowestOf(r), c)});
            }
        }
    }
    OrderCommonColours(neighbours, colours);
    // Redundant, but it lets the solver see at once what it would otherwise learn region by region.
    for (const BitSet clique : cliques) {
        for (int c = 1; c <= k; ++c) {
            for (BitSet r = clique; r != 0; r &= r - 1) {
                s.add(Colour(LowestOf(r), c));
            }
            s.add(0);
        }
    }
}

// Value precedence among the common colours, over the open regions most neighbours first: the
// j-th common colour first appears after the one before it. "Used" variables follow the colour
// variables: used(i, j) says common colour j is taken by one of the first i + 1 regions in order.
void CompletionSolver::OrderCommonColours(const BitSet* neighbours,
                                          const std::vector<int>& colours) {
    // Starts with colours 1..k and drops each colour that a fixed region bordering some open
    // region holds; what is left clashes with no fixed region.
    BitSet common = BitsUpTo(k_);
    std::vector<int> order;
    for (int v = fixed_ + 1; v <= n_; ++v) {
        order.push_back(v);
        for (BitSet r = neighbours[v] & BitsUpTo(fixed_); r != 0; r &= r - 1) {
            common &= ~BitOf(colours[LowestOf(r)]);
        }
    }
    std::vector<int> shared;
    for (BitSet c = common; c != 0; c &= c - 1) {
        shared.push_back(LowestOf(c));
    }
    const int m = static_cast<int>(shared.size());
    // inOrder_ then stays 0, and Complete assumes nothing extra.
    if (m < 2 || order.empty()) {
        return;
    }
    const BitSet open = BitsUpTo(n_) & ~BitsUpTo(fixed_);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return CountOf(neighbours[a] & open) > CountOf(neighbours[b] & open);
    });
    // A selector variable placed just above the colour variables: the precedence clauses hold only
    // while it is assumed.
    inOrder_ = n_ * k_ + 1;
    const auto used = [&](int i, int j) { return inOrder_ + 1 + i * m + j; };
    CaDiCaL::Solver& s = *solver_;
    const auto clause = [&s](std::initializer_list<int> literals) {
        for (const int literal : literals) {
            s.add(literal);
        }
        s.add(0);
    };
    for (int i = 0; i < static_cast<int>(order.size()); ++i) {
        for (int j = 0; j < m; ++j) {
            const int x = Colour(order[i], shared[j]);
            // Together with the two clauses below, makes used(i, j) true exactly when one of the
            // first i + 1 regions takes common colour j.
            clause({-x, used(i, j)});
            if (i > 0) {
                clause({-used(i - 1, j), used(i, j)});
                clause({-used(i, j), used(i - 1, j), x});
                if (j > 0) {
                    // Under the selector, common colour j may appear only after common colour j -
                    // 1 has been used; at i = 0 only the first common colour may appear.
                    clause({-inOrder_, -x, used(i - 1, j - 1)});
                }
            } else {
                clause({-used(i, j), x});
                if (j > 0) {
                    clause({-inOrder_, -x});
                }
            }
        }
    }
}

CompletionSolver::~CompletionSolver() {
    solver_->disconnect_terminator();
}

CompletionSolver::Result CompletionSolver::Complete(const std::vector<int>& colours, int upTo) {
    if (!encoded_) {
        return Result::Stopped;
    }
    for (int v = fixed_ + 1; v <= upTo; ++v) {
        solver_->assume(Colour(v, colours[v]));
    }
    // Precedence is assumed only when no open region is fixed, since a fixed open colour could
    // contradict it.
    if (upTo == fixed_ && inOrder_ != 0) {
        solver_->assume(inOrder_);
    }
    // Start from the last colouring found: a question usually changes little of it.
    for (int v = upTo + 1; v <= n_; ++v) {
        for (int c = 1; c <= k_; ++c) {
            solver_->phase(c == witness_[v] ? Colour(v, c) : -Colour(v, c));
        }
    }
    // 10 means satisfiable and 20 unsatisfiable; anything else, such as a solve ended by the
    // terminator, counts as Stopped.
    const int result = solver_->solve();
    if (result == 20) {
        return Result::None;
    }
    if (result != 10) {
        return Result::Stopped;
    }
    for (int v = 1; v <= n_; ++v) {
        for (int c = 1; c <= k_; ++c) {
            if (solver_->val(Colour(v, c)) > 0) {
                witness_[v] = c;
                break;
            }
        }
    }
    return Result::Found;
}
