#include "bench/bench_endpoints.h"

#include "build_config.h"

#include <QHostAddress>

namespace {

// Plain http is allowed only to this machine itself.
bool isAcceptable(const QUrl &url)
{
    return url.scheme() != QLatin1String("http") || isLoopbackHost(url.host());
}

} // namespace

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    QHostAddress address;
    return address.setAddress(host) && address.isLoopback();
}

QUrl defaultBenchBaseURL()
{
    return QUrl(QString::fromUtf8(BuildConfig::defaultBaseUrl), QUrl::StrictMode);
}

QUrl benchBaseURL(const QProcessEnvironment &environment)
{
    const QString name = QStringLiteral("VELMYR_BASE_URL");
    if (!environment.contains(name))
        return defaultBenchBaseURL();
    QString text = environment.value(name);

    // Only spaces and tabs are trimmed; a line break stays and makes the URL unusable.
    qsizetype begin = 0;
    qsizetype end = text.size();
    auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (begin < end && blank(text.at(begin)))
        ++begin;
    while (end > begin && blank(text.at(end - 1)))
        --end;
    text = text.mid(begin, end - begin);
    while (text.endsWith(u'/'))
        text.chop(1);
    if (text.isEmpty())
        return defaultBenchBaseURL();

    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || !isAcceptable(url))
        return defaultBenchBaseURL();
    return url;
}

QUrl benchSocketURL(const QUrl &baseURL)
{
    auto derive = [](QUrl url) {
        // QUrl keeps schemes in lower case, so "HTTP" reads as "http" here.
        url.setScheme(url.scheme() == QLatin1String("http") ? QStringLiteral("ws") : QStringLiteral("wss"));
        url.setPath(QStringLiteral("/v1/ws/mac"));
        return url;
    };
    if (baseURL.isValid() && isAcceptable(baseURL)) {
        // A socket needs a host: "banco.example.it:8080" without "https://" reads as
        // a scheme and a path, and would give "wss:/v1/ws/mac".
        const QUrl socket = derive(baseURL);
        if (socket.isValid() && !socket.host().isEmpty())
            return socket;
    }
    return derive(defaultBenchBaseURL());
}
