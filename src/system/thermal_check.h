#pragma once

#include "runtime/json_value.h"
#include "runtime/mac_test_outcome.h"
#include "system/advanced_answer.h"

#include <optional>

// One thermal sample as the details write it: seven keys, absent readings as
// null (a reading that is not a finite number counts as absent).
JSONValue thermalSampleJSON(const ThermalSample &sample);

// "mac_thermal": a pass, or a skip that asks a person to look; never a fail.
// The samples come only from the advanced checks' report.
MacTestOutcome thermalOutcome(const std::optional<AdminResult> &answer);
