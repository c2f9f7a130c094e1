#include "media/mic_level_tracker.h"

#include <cmath>

namespace {
constexpr int settlingBlocks = 3;
constexpr double detectionPeakDb = -50;
constexpr double detectionSpanDb = 18;
constexpr double silenceThresholdDb = -150;
} // namespace

void MicLevelTracker::add(double db)
{
    if (skipped < settlingBlocks) {
        ++skipped;
        return;
    }
    if (!std::isfinite(db))
        return;
    if (blocks == 0)
        floorDb = db;
    else if (db < floorDb)
        floorDb = db;
    if (db >= peakDb)
        peakDb = db;
    ++blocks;
}

bool MicLevelTracker::soundDetected() const
{
    return blocks > 1 && peakDb >= detectionPeakDb && peakDb - floorDb >= detectionSpanDb;
}

void DigitalSilenceDetector::add(double db, double seconds)
{
    if (skipped < settlingBlocks) {
        ++skipped;
        return;
    }
    ++blocks;
    if (!std::isfinite(db) || db <= silenceThresholdDb)
        silentSeconds += seconds;
    else
        hasSignal = true;
}
