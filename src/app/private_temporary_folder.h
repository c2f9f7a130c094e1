#pragma once

#include <QDir>
#include <QString>

#include <optional>

// The application's own folder in the user's temporary directory,
// "it.hollisk.velmyr.mac". Only a real folder (never a symbolic link) owned by
// this user counts as ours.
namespace PrivateTemporaryFolder {

inline constexpr char name[] = "it.hollisk.velmyr.mac";

// The folder's path, whether or not it exists.
QString path(const QString &temporaryRoot = QDir::tempPath());

// Creates the folder with mode 0700, or narrows an existing one of ours to
// 0700; its path, or nothing when the place is taken by anything that is not
// ours (a symbolic link, a file, another user's folder).
std::optional<QString> ensure(const QString &temporaryRoot = QDir::tempPath());

// Removes the folder with everything in it when it is ours. Symbolic links
// inside are removed as links; nothing outside the folder is ever touched.
// False when there was nothing of ours to remove or a part stayed.
bool remove(const QString &temporaryRoot = QDir::tempPath());

} // namespace PrivateTemporaryFolder
