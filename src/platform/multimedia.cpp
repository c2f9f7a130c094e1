#include "platform/multimedia.h"

#include "platform/gui_thread.h"

#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QPluginLoader>

namespace {

Q_LOGGING_CATEGORY(multimediaLog, "velmyr.multimedia")

// Where the plug-in is: inside an application bundle its PlugIns folder, and
// nowhere else (a bundle never loads code from outside itself); for the
// executables of the build tree, where the build puts it.
QString pluginPath()
{
#if defined(Q_OS_MACOS)
    const QDir executables(QCoreApplication::applicationDirPath());
    if (executables.dirName() == QLatin1String("MacOS")
        && executables.absolutePath().endsWith(QLatin1String(".app/Contents/MacOS")))
        return executables.absoluteFilePath(QStringLiteral("../PlugIns/velmyr/" VELMYR_MULTIMEDIA_PLUGIN_NAME));
#endif
    return QStringLiteral(VELMYR_MULTIMEDIA_PLUGIN_BUILT);
}

MultimediaBackend *load()
{
    QPluginLoader loader(pluginPath());
    QObject *instance = loader.instance(); // stays loaded for the rest of the run
    auto *backend = qobject_cast<MultimediaBackend *>(instance);
    if (!backend)
        qCWarning(multimediaLog) << "No audio or camera: cannot load" << loader.fileName() << loader.errorString();
    return backend;
}

} // namespace

MultimediaBackend *multimediaBackend()
{
    if (!QCoreApplication::instance())
        return nullptr;
    Q_ASSERT(onGuiThread());
    static MultimediaBackend *const backend = load();
    return backend;
}
