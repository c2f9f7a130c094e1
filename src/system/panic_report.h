#pragma once

#include <QString>

#include <optional>

// Whether a file of the diagnostic reports folder is a kernel panic report: its
// name, in any case, ends with ".panic", begins with "panic-full", or begins with
// "kernel" and contains "panic".
bool isPanicReportName(const QString &fileName);

// The part that a panic report's text points to: "ssd", "gpu", "smc",
// "scheda_logica" or "ram", by the first suspect of a fixed table with a keyword
// in the text (case-insensitive); nothing when no keyword occurs. Only the panic
// message and the backtrace count: a report's list of loaded kernel extensions,
// which names every driver, is not read.
std::optional<QString> panicSuspect(const QString &reportText);
