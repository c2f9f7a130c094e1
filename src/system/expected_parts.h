#pragma once

#include <QSet>
#include <QString>

#include <optional>

enum class MacFamily { Laptop, AllInOne, Desktop, Unknown };

// The family of a Mac from its model identifier and the marketing model name
// of its hardware profile: the model table first, then the identifier's prefix
// and the words of the name.
MacFamily classifyMacFamily(const std::optional<QString> &modelIdentifier,
                            const std::optional<QString> &modelName);

// What the live probes found on this Mac.
struct HardwarePresence {
    bool battery = false;
    bool builtInDisplay = false;
    bool touchID = false;
    bool keyboard = false;
    bool trackpad = false;
    bool forceTouch = false;
    bool camera = false;
    bool speakers = false;
    bool microphone = false;
    bool ambientLight = false;
    bool lidSensor = false;

    bool operator==(const HardwarePresence &) const = default;
};

// The built-in parts a Mac of a given model must have.
struct ExpectedParts {
    MacFamily family = MacFamily::Unknown;
    bool battery = false;
    bool builtInDisplay = false;
    bool keyboard = false;
    bool trackpad = false;
    bool forceTouch = false;
    bool camera = false;
    bool stereoSpeakers = false;
    bool microphone = false;
    bool touchID = false;

    bool operator==(const ExpectedParts &) const = default;

    // `arch` is "arm64" or "x86_64"; it decides Force Touch for a laptop the
    // model table does not know.
    static ExpectedParts forModel(const std::optional<QString> &modelIdentifier,
                                  const std::optional<QString> &modelName,
                                  const QString &arch);

    // The test codes whose part `parts` says must be present.
    static QSet<QString> testCodes(const ExpectedParts &parts);

    // The expected parts of the Mac this process runs on: family unknown with
    // nothing expected until an identity collection stores a value. Both are
    // copies made under one process-wide lock; safe from any thread.
    static ExpectedParts current();
    static void setCurrent(const ExpectedParts &parts);
};

// What the capability list counts as present: what the probes found, or what
// the model must have.
HardwarePresence mergePresence(const HardwarePresence &found, const ExpectedParts &expected);
