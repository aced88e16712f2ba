// SPDX-License-Identifier: GPL-3.0-or-later
// audrel-cli-report: "audrel-cli report" runs this program in its place. The
// report draws its graphs with widgets, whose libraries take as long to load
// as the rest of audrel-cli's start; kept apart, only the report pays for
// them.
#include "CliCommands.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char** argv)
{
    // The widgets are never shown: a QApplication, but no display.
    audrel::cli::prepareReportApplication();
    QApplication app(argc, argv);
    // The library of measurements is found by these names, as audrel's own.
    QCoreApplication::setOrganizationName(QStringLiteral("audrel"));
    QCoreApplication::setApplicationName(QStringLiteral("audrel"));
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    return audrel::cli::runReport(args);
}
