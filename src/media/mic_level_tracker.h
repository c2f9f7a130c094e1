#pragma once

// The floor and peak of the block levels of one recording. The first three
// blocks of a recording are never counted: the input settles during them.
struct MicLevelTracker {
    double floorDb = 0;    // lowest counted block level
    double peakDb = -200;  // highest counted block level
    int blocks = 0;        // counted blocks
    int skipped = 0;       // blocks ignored at the start (at most 3)

    // Adds one block level in dB. A level that is not finite (NaN, or the
    // infinity of infinite samples) is not counted.
    void add(double db);

    // Sound was heard: at least two counted blocks, a peak of at least -50 dB
    // and at least 18 dB between floor and peak.
    bool soundDetected() const;

    bool operator==(const MicLevelTracker &) const = default;
};

// Whether an input delivers anything but digital silence. The first three
// blocks are ignored, as by MicLevelTracker.
struct DigitalSilenceDetector {
    int skipped = 0;
    bool hasSignal = false;     // a counted block was above the silence threshold
    double silentSeconds = 0;   // total duration of the counted silent blocks
    int blocks = 0;

    // Adds one block: its level in dB and its duration in seconds. A level that
    // is not finite, or at most -150 dB, is silence.
    void add(double db, double seconds);

    bool operator==(const DigitalSilenceDetector &) const = default;
};
