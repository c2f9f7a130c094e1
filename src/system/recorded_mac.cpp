#include "system/recorded_mac.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString shippedFolder = QStringLiteral(":/recorded-macs");

} // namespace

// The resources exist only where the build carries them. Outside any
// namespace, as the resource's initialiser is.
static void loadShippedResources()
{
#ifndef Q_OS_MACOS
    static const bool loaded = [] {
        Q_INIT_RESOURCE(recorded_macs);
        return true;
    }();
    Q_UNUSED(loaded);
#endif
}

QStringList shippedRecordedMacs()
{
    loadShippedResources();
    QStringList names;
    for (const QString &file : QDir(shippedFolder + QStringLiteral("/macs")).entryList({QStringLiteral("*.json")}))
        names << QFileInfo(file).completeBaseName();
    return names;
}

std::optional<RecordedMac> loadRecordedMac(const QString &nameOrPath, std::shared_ptr<PlatformBackend> interactive,
                                           QString *error)
{
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return std::nullopt;
    };

    QString descriptionPath;
    QString fixturesFolder;
    if (shippedRecordedMacs().contains(nameOrPath)) {
        descriptionPath = shippedFolder + QStringLiteral("/macs/") + nameOrPath + QStringLiteral(".json");
        fixturesFolder = shippedFolder;
    } else if (QFileInfo(nameOrPath).isFile()) {
        descriptionPath = nameOrPath;
        // Above the description's folder as it is named: a link to that folder
        // does not take the recordings along to where it really lies.
        fixturesFolder = QDir::cleanPath(QFileInfo(nameOrPath).absolutePath() + QStringLiteral("/.."));
    } else {
        return fail(QStringLiteral("no recorded Mac is named %1 and no such file exists").arg(quotedForMessage(nameOrPath)));
    }

    QFile file(descriptionPath);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1 cannot be read: %2").arg(quotedForMessage(descriptionPath), file.errorString()));
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return fail(QStringLiteral("%1 is not JSON: %2 at byte %3")
                        .arg(quotedForMessage(descriptionPath), parseError.errorString())
                        .arg(parseError.offset));
    const QJsonObject description = document.object();
    if (!description.value(QStringLiteral("platform")).isObject()
        || !description.value(QStringLiteral("tools")).isArray())
        return fail(QStringLiteral("%1 has no \"platform\" object and \"tools\" list").arg(quotedForMessage(descriptionPath)));

    QString toolError;
    std::optional<QList<RecordedTool>> tools =
        readRecordedTools(description.value(QStringLiteral("tools")).toArray(), fixturesFolder, &toolError);
    if (!tools)
        return fail(QStringLiteral("%1: %2").arg(quotedForMessage(descriptionPath), toolError));

    RecordedMac mac;
    mac.platform = std::make_shared<RecordedPlatformBackend>(std::move(interactive));
    mac.platform->readDescription(description.value(QStringLiteral("platform")).toObject());
    mac.tools = std::move(*tools);
    return mac;
}
