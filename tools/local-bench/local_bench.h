#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

// One diagnosis served on 127.0.0.1, as a shop's bench would serve it: the claim
// of one code, the WebSocket link, then every test code asked one at a time (the
// next only once the Mac has answered the last), and the diagnosis closed at the
// end. Every frame of the link becomes one line for a person or a script to
// read: a word the Mac sent (a test code, a status, a type) is shown as it is
// when it is one plain word, otherwise in double quotes with its line breaks,
// control characters, quotes and backslashes escaped.
class LocalBench final : public QObject
{
    Q_OBJECT

public:
    struct Options {
        quint16 port = 0;          // 0: a free port
        QString code;              // the six digits the Mac types
        QStringList codes;         // asked in this order
    };
    static QString defaultCode();
    // Every test code, automatic checks first, in the catalogue's order.
    static QStringList defaultCodes();
    // The options of a command line, or the reason they cannot be used.
    struct Parsed {
        std::optional<Options> options;
        QString error;
    };
    static Parsed parse(const QStringList &arguments);

    // `print` receives each line, without its line break.
    LocalBench(Options options, std::function<void(const QString &)> print, QObject *parent = nullptr);
    ~LocalBench() override;

    bool isListening() const;
    QUrl url() const;

    // The bench operator's cancel of the test the Mac is running now.
    void cancelRunning();

signals:
    // The diagnosis is over: closed by the bench after the last test, or ended
    // by the person at the Mac.
    void finished();

private:
    struct Private;
    std::unique_ptr<Private> d;
};
