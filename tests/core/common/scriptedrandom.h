#pragma once
// A random source for the game's tests: hands out the numbers it was given, in order, then numbers from a
// seeded generator; records the range of every draw.
#include "core/platform/system/random.h"

#include <QList>
#include <QtGlobal>

#include <initializer_list>

namespace testsupport {

class ScriptedRandom : public kvr::RandomSource {
public:
    explicit ScriptedRandom(quint64 seed = 1) : m_rest(seed) {}

    void queue(std::initializer_list<int> numbers) { m_queue.append(QList<int>(numbers)); }
    void queue(const QList<int>& numbers) { m_queue.append(numbers); }
    bool scriptUsedUp() const { return m_queue.isEmpty(); }
    int scriptLeft() const { return int(m_queue.size()); }

    // The n of every draw, in order.
    QList<int> draws;

    int draw(int n) override {
        draws.append(n);
        if (m_queue.isEmpty())
            return m_rest.draw(n);
        const int v = m_queue.takeFirst();
        if (v < 0 || v >= n)
            qFatal("scripted number %d is outside 0..%d", v, n - 1);
        return v;
    }

private:
    QList<int> m_queue;
    kvr::UniformRandom m_rest;
};

} // namespace testsupport
