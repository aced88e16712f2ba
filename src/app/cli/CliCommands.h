// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

namespace audrel::cli {

// Each returns the process exit code: 0 on success, 1 on bad input, 2 on bad usage.
int runStats(const QStringList& args); // StatsCommand.cpp
int runDecode(const QStringList& args); // DecodeCommand.cpp
int runLibrary(const QStringList& args); // LibraryCommand.cpp
int runExport(const QStringList& args); // ExportCommand.cpp
int runReanalyse(const QStringList& args); // ReanalyseCommand.cpp
int runAssess(const QStringList& args); // AssessCommand.cpp
// audrel-cli report: runs audrel-cli-report with the same arguments in
// audrel-cli's place; it returns only when that program cannot start.
int startReport(const QStringList& args); // ReportLauncher.cpp
// audrel-cli-report, which needs a QApplication: the report itself.
int runReport(const QStringList& args); // ReportCommand.cpp
// Before its QApplication is made: the offscreen platform unless another is
// chosen, and Qt's own notices kept off the error output.
void prepareReportApplication(); // ReportCommand.cpp

} // namespace audrel::cli
