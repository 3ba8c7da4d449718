#pragma once
// The random generator of the program: one uniform generator gives u in [0,1), and a draw r(n) is the integer
// part of n * u, a whole number from 0 to n - 1. The program seeds it from the clock; tests pass a seed or
// a source of their own that hands out chosen numbers.
#include <QtGlobal>

#include <random>

namespace kvr {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A whole number from 0 to n - 1 (n at least 1).
    virtual int draw(int n) = 0;
};

class UniformRandom : public RandomSource {
public:
    explicit UniformRandom(quint64 seed);
    // Seeded from the clock.
    static quint64 clockSeed();
    // u in [0,1), uniform.
    double unit();
    int draw(int n) override;

private:
    std::mt19937_64 m_engine;
};

} // namespace kvr
