#include "bench/stored_session.h"

#include "bench/internet_date.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(sessionLog, "velmyr.session")

namespace {

const QString kDiagnosisId = QStringLiteral("diagnosis_id");
const QString kToken = QStringLiteral("token");
const QString kStoreName = QStringLiteral("store_name");
const QString kExpiresAt = QStringLiteral("expires_at");
const QString kMicRelaunchDone = QStringLiteral("mic_relaunch_done");
const QString kPendingFrames = QStringLiteral("pending_frames");
const QString kLanguage = QStringLiteral("language");

// A present key that is not JSON null.
bool hasValue(const QJsonObject &object, const QString &key)
{
    const auto it = object.constFind(key);
    return it != object.constEnd() && !it->isNull();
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
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<StoredSession> StoredSession::fromJson(QByteArrayView json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();

    for (const QString &key : {kDiagnosisId, kToken, kStoreName, kExpiresAt}) {
        if (!object.value(key).isString())
            return std::nullopt;
    }
    StoredSession session;
    session.diagnosisId = object.value(kDiagnosisId).toString();
    session.token = object.value(kToken).toString();
    session.storeName = object.value(kStoreName).toString();
    const auto expiresAt = parseInternetDate(object.value(kExpiresAt).toString(), DateFraction::None);
    if (!expiresAt)
        return std::nullopt;
    session.expiresAt = *expiresAt;

    if (hasValue(object, kMicRelaunchDone)) {
        const QJsonValue value = object.value(kMicRelaunchDone);
        if (!value.isBool())
            return std::nullopt;
        session.micRelaunchDone = value.toBool();
    }
    if (hasValue(object, kPendingFrames)) {
        const QJsonValue value = object.value(kPendingFrames);
        if (!value.isArray())
            return std::nullopt;
        // A damaged entry loses only itself: the others still reach the bench.
        QStringList frames;
        const QJsonArray entries = value.toArray();
        for (qsizetype index = 0; index < entries.size(); ++index) {
            const QJsonValue frame = entries.at(index);
            if (!frame.isString()) {
                qCWarning(sessionLog).nospace() << "The saved message " << index + 1 << " of " << entries.size()
                                                << " is not a message and is dropped";
                continue;
            }
            frames.append(frame.toString());
        }
        session.pendingFrames = frames;
    }
    if (hasValue(object, kLanguage)) {
        const QJsonValue value = object.value(kLanguage);
        if (!value.isString())
            return std::nullopt;
        session.language = value.toString();
    }
    return session;
}
