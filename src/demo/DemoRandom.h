#pragma once

#include <QtGlobal>
#include <cmath>
#include <cstddef>
#include <random>

namespace demo {

// The demo's random draws. std::mt19937 gives the same numbers everywhere; the standard
// distributions do not, so every draw is made from its raw output. Each part of the demo keeps a
// stream of its own (its own seed), so that adding draws to one part leaves the rows of the
// others as they were.
class Rng {
  public:
    explicit Rng(quint32 seed) : engine_(seed) {}
    quint32 next() { return static_cast<quint32>(engine_()); }
    int below(int n) { return n <= 1 ? 0 : static_cast<int>(next() % static_cast<quint32>(n)); }
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }  // both ends included
    double unit() { return next() / 4294967296.0; }
    bool chance(double p) { return unit() < p; }
    double money(double lo, double hi) { return cents(lo + unit() * (hi - lo)); }
    static double cents(double v) { return std::round(v * 100.0) / 100.0; }
    template <typename T, std::size_t N>
    const T& pick(const T (&items)[N]) {
        return items[below(static_cast<int>(N))];
    }
    // An index drawn by weight.
    template <typename T, std::size_t N>
    int weighted(const T (&items)[N]) {
        int total = 0;
        for (const T& item : items) total += item.weight;
        int r = below(total);
        for (std::size_t i = 0; i < N; ++i) {
            r -= items[i].weight;
            if (r < 0) return static_cast<int>(i);
        }
        return static_cast<int>(N) - 1;
    }

  private:
    std::mt19937 engine_;
};

}  // namespace demo
