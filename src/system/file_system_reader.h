#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

// One entry of a folder listing.
struct FolderEntry {
    QString name;
    std::optional<QDateTime> modified; // content modification date (UTC); absent when it cannot be read

    bool operator==(const FolderEntry &) const = default;
};

// The few file reads the automatic checks make, behind one small interface so
// that tests can point them at a folder of their own.
class FileSystemReader
{
public:
    virtual ~FileSystemReader() = default;

    // The entries of a folder, hidden ones included, without "." and "..", in
    // the order the system lists them; nothing when the folder cannot be listed.
    virtual std::optional<QList<FolderEntry>> listFolder(const QString &path) const = 0;

    // At most `maxBytes` from the start of a regular file. Nothing when the file
    // cannot be opened or is not a regular file: a named pipe or a device is
    // never read, so it can never block the caller.
    virtual std::optional<QByteArray> readStart(const QString &path, qint64 maxBytes) const = 0;
};

// This machine's files. With a root, every absolute path is taken inside that
// folder instead ("/Users" becomes "<root>/Users").
std::shared_ptr<const FileSystemReader> localFileSystem(const QString &root = QString());
