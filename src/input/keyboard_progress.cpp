#include "input/keyboard_progress.h"

#include "core/localization.h"

#include <algorithm>
#include <iterator>

KeyboardProgress::KeyboardProgress(const KeyRows &rows)
{
    for (const std::vector<KeyCap> &row : rows) {
        for (const KeyCap &key : row) {
            all.insert(key.code);
            if (!key.optional)
                required.insert(key.code);
        }
    }
}

void KeyboardProgress::mark(std::uint16_t code)
{
    if (all.contains(code))
        pressed.insert(code);
}

bool KeyboardProgress::isComplete() const
{
    return std::includes(pressed.begin(), pressed.end(), required.begin(), required.end());
}

std::vector<std::uint16_t> KeyboardProgress::missing() const
{
    std::vector<std::uint16_t> codes;
    std::set_difference(required.begin(), required.end(), pressed.begin(), pressed.end(), std::back_inserter(codes));
    return codes;
}

MacTestOutcome keyboardOutcome(const std::set<std::uint16_t> &required, const std::set<std::uint16_t> &pressed,
                               KeyboardLayoutKind layout, bool declared, bool externalKeyboard)
{
    KeyboardProgress progress;
    progress.required = required;
    progress.pressed = pressed;
    const std::vector<std::uint16_t> missing = progress.missing();

    const auto requiredCount = std::int64_t(required.size());
    const std::int64_t received = requiredCount - std::int64_t(missing.size());
    const auto optionalReceived = std::int64_t(std::count_if(
        pressed.begin(), pressed.end(), [&required](std::uint16_t code) { return !required.contains(code); }));
    JSONValue::Array missingCodes;
    for (const std::uint16_t code : missing)
        missingCodes.emplace_back(std::int64_t{code});

    const bool passed = missing.empty() && !declared;
    MacTestOutcome outcome;
    outcome.raw = {
        {"layout", keyboardLayoutRawValue(layout)},
        {"tasti_totali", requiredCount},
        {"tasti_provati", received},
        {"tasti_facoltativi_provati", optionalReceived},
        {"tasti_mancanti", missingCodes},
        {"tastiera_esterna", externalKeyboard},
        {"esito", passed ? "*.superato" : "*.guasto"},
        {"metodo", declared || externalKeyboard ? "dichiarata" : "misurata"},
    };
    if (passed) {
        outcome.status = TestStatus::Pass;
        outcome.measuredValue = localizedFormat("Tutti i %lld tasti rilevati", {requiredCount});
    } else {
        outcome.status = TestStatus::Fail;
        const auto count = std::int64_t(missing.size());
        outcome.measuredValue = localizedPlural("%lld tasti non rilevati", count, {count});
    }
    return outcome;
}
