#include "core/platform/system/random.h"

#include <algorithm>
#include <chrono>

namespace kvr {

UniformRandom::UniformRandom(quint64 seed) : m_engine(seed) {}

quint64 UniformRandom::clockSeed() {
    return static_cast<quint64>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

double UniformRandom::unit() {
    // 53 random bits: every value is a multiple of 2^-53 below 1.
    return static_cast<double>(m_engine() >> 11) * 0x1.0p-53;
}

int UniformRandom::draw(int n) {
    if (n <= 1)
        return 0;
    // n * u stays below n for u < 1 at these sizes; the bound guards the rounding all the same.
    return std::min(n - 1, static_cast<int>(n * unit()));
}

} // namespace kvr
