#pragma once

#include "system/command_runner.h"

#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What one system tool printed when it ran with these arguments on a recorded
// Mac; nothing for a tool that could not run.
struct RecordedTool {
    QString path;
    QStringList arguments;
    std::optional<QString> output;
    // A program that runs in the tool's place, its arguments after it; empty:
    // `output` answers.
    QStringList program;
};

// The "tools" list of a recorded Mac: each entry names its "path" and
// "arguments" and holds either its "output" inline (null: the tool cannot
// run), or a "fixture", the name of a file with that output relative to
// `fixturesFolder` (a folder or a resource path), or a "program": a list of
// the absolute path of a program and its arguments, which runs for real in
// the tool's place (a tool that takes its time).
//
// A fixture must be a regular file inside that folder once every link and
// ".." in its name are resolved, of at most the size the command runner keeps
// of a tool's output, and its name must hold no NUL. The folder is the one
// `fixturesFolder` names, and a fixture is opened beneath it by the kernel,
// one component at a time, never through a link that leads out nor one put
// in place meanwhile; a link's absolute target counts only where it names
// the folder as named or as it really lies. Each file is read once, and the
// tools that name the same file share its text. Nothing, and a one-line reason naming the tool in
// `error`, when an entry is not of that form or its fixture is refused.
std::optional<QList<RecordedTool>> readRecordedTools(const QJsonArray &tools, const QString &fixturesFolder,
                                                     QString *error);

// `text` as it stands in a one-line message: as it is when it is a plain word,
// otherwise in double quotes, with quotes, backslashes, control characters
// and line breaks escaped as in C ("\n", "\t", "\u2028"), so that no name
// splits the line.
QString quotedForMessage(const QString &text);

// The recorded answer for exactly this tool and these arguments, the first one
// listed; null for a call the recording does not hold.
const RecordedTool *findRecordedTool(const QList<RecordedTool> &tools, const QString &path,
                                     const QStringList &arguments);

// A runner that answers every call from `tools`, starting nothing but the
// programs that stand in for tools (through runCommand, with the call's time
// limit and stop). A call the recording does not hold answers as a tool that
// is not there does (nothing); so does a call whose stop is already requested.
// Any thread.
CommandRunner recordedCommandRunner(QList<RecordedTool> tools);
