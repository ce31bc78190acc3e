// Searches for the palette's table: 20 sRGB colours light enough for black numbers, as far apart
// in CIEDE2000 as it can get them, the first 8 also for the three dichromacies.
//
// palette_search [least contrast of black] [restarts] [steps per restart] [most chroma]
//                [least distance from white] [least chroma]
// palette_search order RRGGBB x 20: the figures of a table, the first eight those kept apart
//                for dichromats, put in the order the table takes.

#include "colour_science.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int Colours = 20;
constexpr int Safe = 8;
constexpr int Views = 4; // as seen, then with each dichromacy
// The targets the score is measured against: 1 where both are just met.
constexpr double SeenTarget = 12;
constexpr double DichromatTarget = 10;
// Cells without a colour are white: every colour stays well clear of it, so as to look coloured.
constexpr std::uint32_t White = 0xffffff;

struct Candidate {
    std::uint32_t Rgb;
    std::array<Lab, Views> Look;
};

std::array<Lab, Views> Looks(std::uint32_t rgb) {
    const LinearRgb linear = Linear(rgb);
    return {LabOf(linear), LabOf(Simulated(linear, Dichromacy::Protanopia)),
            LabOf(Simulated(linear, Dichromacy::Deuteranopia)),
            LabOf(Simulated(linear, Dichromacy::Tritanopia))};
}

// Candidates of CIELAB chroma between the least, not to look grey, and the most: softer tints
// suit a map.
std::vector<Candidate> Candidates(double leastContrast, double leastChroma, double mostChroma,
                                  double fromWhite) {
    const Lab white = LabOf(Linear(White));
    std::vector<Candidate> all;
    for (int r = 0; r < 256; r += 3) {
        for (int g = 0; g < 256; g += 3) {
            for (int b = 0; b < 256; b += 3) {
                const std::uint32_t rgb = (r << 16) | (g << 8) | b;
                if (ContrastRatio(RelativeLuminance(rgb), 0) < leastContrast) {
                    continue;
                }
                const auto look = Looks(rgb);
                const double chroma = std::hypot(look[0].A, look[0].B);
                if (Ciede2000(look[0], white) >= fromWhite && chroma >= leastChroma &&
                    chroma <= mostChroma) {
                    all.push_back({rgb, look});
                }
            }
        }
    }
    return all;
}

// The least distance as seen among all the colours, and with each dichromacy among the first.
struct Spread {
    double Seen = 0;
    std::array<double, Views> Least{};
    double Score = 0;
};

Spread SpreadOf(const std::vector<const Candidate*>& colours) {
    Spread s;
    s.Least.fill(1e9);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        for (std::size_t j = i + 1; j < colours.size(); ++j) {
            s.Least[0] = std::min(s.Least[0], Ciede2000(colours[i]->Look[0], colours[j]->Look[0]));
            if (j < Safe) {
                for (int v = 1; v < Views; ++v) {
                    s.Least[v] =
                        std::min(s.Least[v], Ciede2000(colours[i]->Look[v], colours[j]->Look[v]));
                }
            }
        }
    }
    s.Seen = s.Least[0];
    double dichromat = 1e9;
    for (int v = 1; v < Views; ++v) {
        dichromat = std::min(dichromat, s.Least[v]);
    }
    s.Score = std::min(s.Seen / SeenTarget, dichromat / DichromatTarget);
    return s;
}

std::uint32_t Nudged(std::uint32_t rgb, std::mt19937& random, int reach) {
    std::uniform_int_distribution<int> step(-reach, reach);
    std::uint32_t out = 0;
    for (int shift : {16, 8, 0}) {
        const int c =
            std::clamp(static_cast<int>((rgb >> shift) & 0xff) + 3 * step(random), 0, 255);
        out |= static_cast<std::uint32_t>(c / 3 * 3) << shift;
    }
    return out;
}

double Apart(const Candidate* x, const Candidate* y, bool safe) {
    double d = Ciede2000(x->Look[0], y->Look[0]) / SeenTarget;
    if (safe) {
        for (int v = 1; v < Views; ++v) {
            d = std::min(d, Ciede2000(x->Look[v], y->Look[v]) / DichromatTarget);
        }
    }
    return d;
}

// Each next one the farthest from those before it; the very first, the one farthest from its
// nearest among them.
void Greedily(std::vector<const Candidate*> left, bool safe, std::vector<const Candidate*>& order) {
    while (!left.empty()) {
        auto best = left.begin();
        double bestApart = -1;
        for (auto it = left.begin(); it != left.end(); ++it) {
            double d = 1e9;
            for (const Candidate* c : order.empty() ? left : order) {
                if (c != *it) {
                    d = std::min(d, Apart(*it, c, safe));
                }
            }
            if (d > bestApart) {
                bestApart = d;
                best = it;
            }
        }
        order.push_back(*best);
        left.erase(best);
    }
}

// The four most used colours first: the four of the first eight farthest apart as seen and
// with each dichromacy; then the other four of them, then the rest, each the farthest from
// those before it.
std::vector<const Candidate*> Ordered(const std::vector<const Candidate*>& set) {
    std::array<int, 4> bestFour{0, 1, 2, 3};
    double bestApart = -1;
    for (int a = 0; a < Safe; ++a) {
        for (int b = a + 1; b < Safe; ++b) {
            for (int c = b + 1; c < Safe; ++c) {
                for (int d = c + 1; d < Safe; ++d) {
                    const std::array<int, 4> four{a, b, c, d};
                    double least = 1e9;
                    for (int i = 0; i < 4; ++i) {
                        for (int j = i + 1; j < 4; ++j) {
                            least = std::min(least, Apart(set[four[i]], set[four[j]], true));
                        }
                    }
                    if (least > bestApart) {
                        bestApart = least;
                        bestFour = four;
                    }
                }
            }
        }
    }
    std::vector<const Candidate*> four;
    std::vector<const Candidate*> safeRest;
    for (int i = 0; i < Safe; ++i) {
        (std::find(bestFour.begin(), bestFour.end(), i) != bestFour.end() ? four : safeRest)
            .push_back(set[i]);
    }
    std::vector<const Candidate*> order;
    Greedily(four, true, order);
    Greedily(safeRest, true, order);
    Greedily({set.begin() + Safe, set.end()}, false, order);
    return order;
}

void Report(const std::vector<const Candidate*>& colours) {
    const Spread spread = SpreadOf(colours);
    std::printf("least CIEDE2000: seen %.2f; among the first %d, protanopia %.2f, deuteranopia "
                "%.2f, tritanopia %.2f\n",
                spread.Least[0], Safe, spread.Least[1], spread.Least[2], spread.Least[3]);
    double contrast = 1e9;
    for (const Candidate* c : colours) {
        contrast = std::min(contrast, ContrastRatio(RelativeLuminance(c->Rgb), 0));
    }
    std::printf("least contrast of black: %.2f:1\n", contrast);
    for (int i = 0; i < Colours; ++i) {
        std::printf("0x%06x,%s", colours[i]->Rgb, i % 5 == 4 ? "\n" : " ");
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 + Colours && std::string(argv[1]) == "order") {
        std::vector<Candidate> given;
        for (int i = 0; i < Colours; ++i) {
            const auto rgb = static_cast<std::uint32_t>(std::strtoul(argv[2 + i], nullptr, 16));
            given.push_back({rgb, Looks(rgb)});
        }
        std::vector<const Candidate*> set;
        for (const Candidate& c : given) {
            set.push_back(&c);
        }
        Report(Ordered(set));
        return 0;
    }
    const double leastContrast = argc > 1 ? std::atof(argv[1]) : 7.0;
    const int restarts = argc > 2 ? std::atoi(argv[2]) : 8;
    const int steps = argc > 3 ? std::atoi(argv[3]) : 200000;
    const double mostChroma = argc > 4 ? std::atof(argv[4]) : 200;
    const double fromWhite = argc > 5 ? std::atof(argv[5]) : SeenTarget;
    const double leastChroma = argc > 6 ? std::atof(argv[6]) : 0;
    const std::vector<Candidate> all =
        Candidates(leastContrast, leastChroma, mostChroma, fromWhite);
    std::vector<const Candidate*> byRgb(1 << 24, nullptr);
    for (const Candidate& c : all) {
        byRgb[c.Rgb] = &c;
    }
    std::printf("%zu candidates: black at %.1f:1 or more, chroma %.0f to %.0f, %.0f from white\n",
                all.size(), leastContrast, leastChroma, mostChroma, fromWhite);

    std::vector<const Candidate*> best;
    Spread bestSpread;
    for (int restart = 0; restart < restarts; ++restart) {
        std::mt19937 random(1000 + restart);
        std::uniform_int_distribution<std::size_t> any(0, all.size() - 1);
        std::vector<const Candidate*> set(Colours);
        for (auto& c : set) {
            c = &all[any(random)];
        }
        Spread spread = SpreadOf(set);
        std::uniform_int_distribution<int> slot(0, Colours - 1);
        std::uniform_real_distribution<double> unit(0, 1);
        for (int step = 0; step < steps; ++step) {
            // Annealed: a worse set is taken now and then, less often as the search goes on.
            const double heat = 0.02 * (1 - static_cast<double>(step) / steps);
            const int i = slot(random);
            const Candidate* was = set[i];
            const Candidate* next = nullptr;
            if (unit(random) < 0.2) {
                next = &all[any(random)];
            } else {
                next = byRgb[Nudged(was->Rgb, random, 1 + static_cast<int>(4 * unit(random)))];
            }
            if (next == nullptr) {
                continue;
            }
            set[i] = next;
            const Spread tried = SpreadOf(set);
            if (tried.Score >= spread.Score ||
                unit(random) < std::exp((tried.Score - spread.Score) / std::max(heat, 1e-9))) {
                spread = tried;
            } else {
                set[i] = was;
            }
        }
        std::printf("restart %d: score %.3f, seen %.2f, protan %.2f, deutan %.2f, tritan %.2f\n",
                    restart, spread.Score, spread.Least[0], spread.Least[1], spread.Least[2],
                    spread.Least[3]);
        std::fflush(stdout);
        if (spread.Score > bestSpread.Score) {
            bestSpread = spread;
            best = set;
        }
    }
    Report(Ordered(best));
    return 0;
}
