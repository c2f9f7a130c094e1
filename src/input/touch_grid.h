#pragma once

#include "core/mac_test_outcome.h"

#include <QPointF>
#include <QSet>

#include <algorithm>

// The trackpad divided into zones for the surface test. Zone index = column +
// columns × row, row 0 being the top row as drawn, column 0 the left one.
struct TouchGrid {
    int columns = 8;
    int rows = 5;
    QSet<int> touched;

    bool operator==(const TouchGrid &) const = default;

    // The zones along one side: a count below one is one zone, and a side
    // holds at most largestSide zones, so that every zone index and the total
    // fit an int whatever the counts.
    static constexpr int largestSide = 1 << 15;
    static int side(int count) { return std::clamp(count, 1, largestSide); }

    // The zone of a normalised trackpad point (x and y from 0 to 1, origin at
    // the bottom-left corner, y growing upwards) in a grid of side(columns) ×
    // side(rows) zones. Points outside the trackpad fall in the nearest zone; a
    // coordinate that is not a number counts as 0.
    static int cellIndex(int columns, int rows, QPointF point);

    int total() const { return side(columns) * side(rows); }
    // Marks the zone of every point; true when a zone was new.
    bool mark(const QList<QPointF> &points);
    bool complete() const { return touched.size() >= total(); }
};

// The outcome of the surface test on a grid of TouchGrid::side(columns) ×
// TouchGrid::side(rows) zones: pass only when every zone was touched and no
// fault was declared.
MacTestOutcome trackpadGridOutcome(int columns, int rows, const QSet<int> &touched, bool declared, bool external);

// The most fingers seen on the trackpad at once.
struct FingerTracker {
    int maxFingers = 0;

    bool operator==(const FingerTracker &) const = default;

    // A count below zero is none; one above 2^20 counts as 2^20.
    void record(qsizetype fingers);
    bool twoSeen() const { return maxFingers > 1; }
};

// The outcome of the multi-touch test: pass when two or more fingers were seen
// together and no fault was declared.
MacTestOutcome multitouchOutcome(int maxFingers, bool declared, bool external);
