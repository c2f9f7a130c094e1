#include "media/speaker_verdict.h"

#include "core/localization.h"
#include "core/check_catalogue.h"

#include <cmath>

namespace {

const QString code = QStringLiteral("audio_channels");

// One decimal, halves away from zero.
double oneDecimal(double value)
{
    return std::round(value * 10) / 10;
}

// A gain as the verdict shows it without decimals: one that rounds to zero
// shows as zero (a plain "+0"), never as a negative zero ("-0"). The halves
// round as the formatting does, to even, so -0.5 is zero too.
double shownGain(double gain)
{
    return std::nearbyint(gain) == 0 ? 0.0 : gain;
}

void addMissing(JSONObject &raw, const JSONObject &detail)
{
    for (const auto &[key, value] : detail)
        raw.emplace(key, value);
}

} // namespace

JSONObject channelDetail(double quietDb, double leftDb, double rightDb, double noiseRmsDb)
{
    const double left = leftDb - quietDb;
    const double right = rightDb - quietDb;
    if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(noiseRmsDb))
        return {{"misura_non_valida", true}};
    return {
        {"guadagno_sinistro_db", JSONValue::fromDouble(oneDecimal(left))},
        {"guadagno_destro_db", JSONValue::fromDouble(oneDecimal(right))},
        {"rumore_db", JSONValue::fromDouble(oneDecimal(noiseRmsDb))},
        {"soglia_ok_db", JSONValue::fromDouble(speakerHeardDb)},
        {"soglia_muto_db", JSONValue::fromDouble(speakerMuteDb)},
    };
}

std::optional<MacTestOutcome> measuredSpeakerOutcome(bool stereoAsMono, const JSONObject &detail, double quietDb,
                                                     double leftDb, double rightDb, double noiseRmsDb)
{
    if (stereoAsMono || std::isnan(noiseRmsDb) || noiseRmsDb < speakerLeastNoiseDb)
        return std::nullopt;
    const double left = leftDb - quietDb;
    const double right = rightDb - quietDb;
    // A gain that is not a finite number (a broken recording) decides nothing.
    if (!std::isfinite(left) || !std::isfinite(right))
        return std::nullopt;

    MacTestOutcome outcome;
    std::optional<QString> muteSide;
    if (left >= speakerHeardDb && right >= speakerHeardDb) {
        outcome.status = TestStatus::Pass;
    } else if (left >= speakerHeardDb && right < speakerMuteDb) {
        outcome.status = TestStatus::Fail;
        muteSide = QStringLiteral("destro");
    } else if (left < speakerMuteDb && right >= speakerHeardDb) {
        outcome.status = TestStatus::Fail;
        muteSide = QStringLiteral("sinistro");
    } else {
        return std::nullopt;
    }
    outcome.measuredValue =
        localizedFormat("Sinistro %+.0f dB · destro %+.0f dB", {shownGain(left), shownGain(right)});
    outcome.raw = channelDetail(quietDb, leftDb, rightDb, noiseRmsDb);
    addMissing(outcome.raw, detail);
    if (muteSide)
        outcome.raw.insert_or_assign(QStringLiteral("canale_muto"), *muteSide);
    outcome.raw.insert_or_assign(QStringLiteral("esito"), outcome.status == TestStatus::Pass
                                                              ? QStringLiteral("*.superato")
                                                              : QStringLiteral("audio_channels.guasto"));
    outcome.raw.insert_or_assign(QStringLiteral("metodo"), CheckCatalogue::methodLabel(code));
    return outcome;
}

MacTestOutcome declaredSpeakerOutcome(bool heard, const QString &reason,
                                      const std::optional<AudioAnalysis::ChannelReading> &reading, bool stereoAsMono,
                                      const JSONObject &detail)
{
    MacTestOutcome outcome;
    if (reading)
        outcome.raw = channelDetail(reading->quietDb, reading->leftDb, reading->rightDb, reading->noiseRmsDb);
    addMissing(outcome.raw, detail);
    outcome.raw.insert_or_assign(QStringLiteral("motivo_conferma"), reason);
    outcome.raw.insert_or_assign(QStringLiteral("stereo_mono"), stereoAsMono);
    if (heard) {
        outcome.status = TestStatus::Pass;
        outcome.measuredValue = localized("Toni sentiti dai due lati");
        outcome.raw.insert_or_assign(QStringLiteral("esito"), QStringLiteral("*.superato"));
    } else {
        outcome.status = TestStatus::Fail;
        outcome.measuredValue = localized("Un lato muto o distorto");
        outcome.raw.insert_or_assign(QStringLiteral("esito"), QStringLiteral("audio_channels.guasto"));
    }
    outcome.raw.insert_or_assign(QStringLiteral("metodo"), QStringLiteral("dichiarata"));
    return outcome;
}
