#pragma once

#include "core/model/bit_set.h"
#include "core/model/map_model.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Completes a partial colouring of a map in which every uncoloured region may take only the
// colours of its domain, or proves that no completion exists. Regions that can always be coloured
// last are set aside, the rest are taken most constrained first, each choice is checked against
// the domains of its neighbours at once, and parts that fall apart are solved one by one.
class ExtensionSolver {
public:
    // OutOfNodes: the search visited more nodes than it was allowed and gave up.
    enum class Result { Found, None, Stopped, OutOfNodes };

    // Neighbours[v] for regions 1..n; clears the domains.
    void SetBorders(int n, const BitSet* neighbours);

    BitSet Domain(int v) const { return domains_[v]; }
    void SetDomain(int v, BitSet domain) {
        domains_[v] = domain;
        sizes_[v] = CountOf(domain);
    }

    // Gives v colour c: c leaves the domains of v's neighbours in open. False when one of them is
    // left with an empty domain; the removals made stay until Undo either way.
    bool Assign(int v, int c, BitSet open);
    std::size_t Mark() const { return trail_.size(); }
    void Undo(std::size_t mark);

    // Looks for a colouring of part, a union of connected parts of the uncoloured regions, within
    // `nodes` search nodes. Domains are as before on return; on Found, Witness(v) holds one for
    // each region of part.
    Result Solve(BitSet part, std::uint64_t nodes = UINT64_MAX);
    int Witness(int v) const { return witness_[v]; }

    // The regions of within reachable from v across borders inside within; v must be in it.
    BitSet ConnectedPart(int v, BitSet within) const;

private:
    // One colour taken out of a region's domain.
    struct Change {
        int Region;
        BitSet Domain;
    };

    bool SolveAll(BitSet regions);
    bool SolveConnected(BitSet part);
    int MostConstrained(BitSet part) const;
    bool StopDue();

    BitSet neighbours_[MaxVertexCount + 1] = {};
    BitSet domains_[MaxVertexCount + 1] = {};
    int sizes_[MaxVertexCount + 1] = {};
    int witness_[MaxVertexCount + 1] = {};
    std::vector<Change> trail_;
    std::uint64_t nodes_ = 0;
    std::uint64_t nodeLimit_ = UINT64_MAX;
    bool stopped_ = false;
    bool outOfNodes_ = false;
};
