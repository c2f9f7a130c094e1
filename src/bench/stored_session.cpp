#include "bench/stored_session.h"

#include "bench/internet_date.h"
#include "core/json_member_reader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(sessionLog, "velmyr.session")

namespace {

constexpr QLatin1StringView kDiagnosisId("diagnosis_id");
constexpr QLatin1StringView kToken("token");
constexpr QLatin1StringView kStoreName("store_name");
constexpr QLatin1StringView kExpiresAt("expires_at");
constexpr QLatin1StringView kMicRelaunchDone("mic_relaunch_done");
constexpr QLatin1StringView kPendingFrames("pending_frames");
constexpr QLatin1StringView kLanguage("language");
constexpr QLatin1StringView kHeldRequests("held_requests");
constexpr QLatin1StringView kPreparation("preparation");

// The texts of an array of saved messages, oldest first. A damaged entry loses
// only itself: the others still count.
std::optional<QStringList> messages(const std::optional<QJsonArray> &entries, const char *what)
{
    if (!entries)
        return std::nullopt;
    QStringList texts;
    for (qsizetype index = 0; index < entries->size(); ++index) {
        const QJsonValue entry = entries->at(index);
        if (!entry.isString()) {
            qCWarning(sessionLog).nospace() << "The saved " << what << ' ' << index + 1 << " of " << entries->size()
                                            << " is not a message and is dropped";
            continue;
        }
        texts.append(entry.toString());
    }
    return texts;
}

} // namespace

QByteArray StoredSession::toJson() const
{
    QJsonObject object{
        {kDiagnosisId, diagnosisId},
        {kToken, token},
        {kStoreName, storeName},
        {kExpiresAt, formatInternetDate(expiresAt)},
    };
    if (micRelaunchDone)
        object.insert(kMicRelaunchDone, *micRelaunchDone);
    if (pendingFrames)
        object.insert(kPendingFrames, QJsonArray::fromStringList(*pendingFrames));
    if (language)
        object.insert(kLanguage, *language);
    if (heldRequests)
        object.insert(kHeldRequests, QJsonArray::fromStringList(*heldRequests));
    if (preparation)
        object.insert(kPreparation, *preparation);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<StoredSession> StoredSession::fromJson(QByteArrayView json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();

    JsonMemberReader read(object);
    const std::optional<QString> diagnosisId = read.text(kDiagnosisId);
    const std::optional<QString> token = read.text(kToken);
    const std::optional<QString> storeName = read.text(kStoreName);
    const std::optional<QString> expiresAtText = read.text(kExpiresAt);
    if (!diagnosisId || !token || !storeName || !expiresAtText)
        return std::nullopt;
    const auto expiresAt = parseInternetDate(*expiresAtText, DateFraction::None);
    if (!expiresAt)
        return std::nullopt;
    StoredSession session;
    session.diagnosisId = *diagnosisId;
    session.token = *token;
    session.storeName = *storeName;
    session.expiresAt = *expiresAt;
    session.micRelaunchDone = read.boolean(kMicRelaunchDone);
    session.pendingFrames = messages(read.array(kPendingFrames), "message");
    session.language = read.text(kLanguage);
    session.heldRequests = messages(read.array(kHeldRequests), "request");
    session.preparation = read.object(kPreparation);
    if (!read.ok())
        return std::nullopt;
    return session;
}
