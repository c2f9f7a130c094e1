#include "media/mic_diagnostics.h"

#include "core/localization.h"
#include "core/check_catalogue.h"

QString MicDiagnostics::pathText(Path path)
{
    switch (path) {
    case Path::ForcedBuiltIn:
        return QStringLiteral("integrato_forzato");
    case Path::DefaultInput:
        return QStringLiteral("predefinito");
    }
    return {};
}

JSONObject MicDiagnostics::detail() const
{
    JSONObject detail{
        {"autorizzazione", authorization},
        {"dispositivo_forzato", forcedDevice},
        {"frequenza_hz", JSONValue::fromDouble(sampleRate)},
        {"canali", channels},
        {"silenzio_digitale", digitalSilence},
        {"percorso", path ? pathText(*path) : QStringLiteral("nessuno")},
        {"tentativi", attempts},
        {"permesso_appena_concesso", permissionJustGranted},
    };
    if (defaultInput) {
        detail.insert_or_assign(QStringLiteral("ingresso_predefinito"),
                                JSONObject{{"id", std::int64_t(defaultInput->id)},
                                           {"nome", defaultInput->name},
                                           {"trasporto", defaultInput->transport},
                                           {"integrato", defaultInput->builtIn}});
    }
    return detail;
}

QString micAuthorizationText(MicrophonePermissionService::Status status)
{
    switch (status) {
    case MicrophonePermissionService::Status::NotDetermined:
        return QStringLiteral("non_chiesta");
    case MicrophonePermissionService::Status::Restricted:
        return QStringLiteral("limitata");
    case MicrophonePermissionService::Status::Denied:
        return QStringLiteral("negata");
    case MicrophonePermissionService::Status::Authorized:
        return QStringLiteral("concessa");
    }
    return QStringLiteral("sconosciuta");
}

MacTestOutcome noAudioOutcome(const JSONObject &detail, const QString &code)
{
    JSONObject raw{
        {"reason", "audio_assente"},
        {"esito", "microphone.audio_assente"},
        {"metodo", CheckCatalogue::methodLabel(code)},
    };
    for (const auto &[key, value] : detail)
        raw.emplace(key, value); // the three keys above stay
    raw.insert_or_assign(QStringLiteral("silenzio_digitale"), true);
    return {TestStatus::Skip, localized("Nessun audio dal microfono"), std::move(raw)};
}
