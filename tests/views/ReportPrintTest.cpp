// SPDX-License-Identifier: GPL-3.0-or-later
// The file view's report on the printer: the records-per-row question, the
// PDF it produces, and what the file view hands to the report.
#include "views/ReportPrint.h"

#include "ViewFixture.h"
#include "support/NeededPart.h"

#include <QAction>
#include <QFontInfo>
#include <QLineEdit>

using namespace audrel;
using namespace audrel::viewtests;

namespace {

// Twelve samples whose levels run from 70.1 to 71.2, since 70.0 + i / 10.0 is divided as a double
// (i = 1 gives "70.1", i = 12 gives "71.2"), plus one pause from 10:00:02 to 10:00:05 lasting 3
// seconds.
FileRecipe twelveSamples()
{
    FileRecipe file;
    for (int i = 1; i <= 12; ++i)
        file.levels << QByteArray::number(70.0 + i / 10.0, 'f', 1);
    file.pauses = {{"10:00:02", "10:00:05", "3"}};
    return file;
}

} // namespace

// Checks that ReportContents takes the window's identification fields, the file's settings lines,
// its statistics row, its pause list and its sample heading.
TEST_F(ViewFixture, ReportContentsComeFromTheView)
{
    views::FileListWindow* view = openFile(twelveSamples());
    ASSERT_NE(view, nullptr);
    view->identificationField(0)->setText(QStringLiteral("Ana"));
    const files::ReportContents report = view->reportContents();
    ASSERT_EQ(report.identification.size(), 4);
    EXPECT_EQ(report.identification.at(0).caption, QStringLiteral("Nome"));
    EXPECT_EQ(report.identification.at(0).text, QStringLiteral("Ana"));
    EXPECT_EQ(report.identification.at(3).caption, QStringLiteral("Observação"));
    // The eight settings are the seven settings lines plus the closing LFMax line that fileBytes
    // writes. Index 5 holds the "Peak Type" value and index 7 holds the recipe's default maximum.
    ASSERT_EQ(report.settings.size(), 8);
    EXPECT_EQ(report.settings.at(5).caption, QStringLiteral("Valor de pico"));
    EXPECT_EQ(report.settings.at(5).text, QStringLiteral("Llpk"));
    EXPECT_EQ(report.settings.at(7).caption, QStringLiteral("LFMax dB"));
    EXPECT_EQ(report.settings.at(7).text, QStringLiteral("94.2"));
    // Index 1 of the statistics is the Leq column, which is 78.4 in fileBytes's values line; index
    // 0 would be Dose.
    EXPECT_EQ(report.statisticsValues.value(1), QStringLiteral("78.4"));
    EXPECT_TRUE(report.pausesShown);
    EXPECT_EQ(report.pauseRows.size(), 1);
    // Index 1 is the date-and-time column of the sample header line.
    EXPECT_EQ(report.sampleHeadings.value(1), QStringLiteral("     Data  Hora    "));
}

TEST_F(ViewFixture, ReportFontIsFixedPitchAtEightPoints)
{
    const QFont font = views::reportFont();
    // The failure message names the font family that was actually resolved, so a wrong pick can be
    // read off.
    EXPECT_TRUE(QFontInfo(font).fixedPitch()) << QFontInfo(font).family().toStdString();
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 8.0);
}

// Prints through the scripted printer dialog into a PDF. The answers "7" (above 5) and "abc" (not
// a number) are turned down before "5" is taken, so the records-per-row question is asked three
// times.
TEST_F(ViewFixture, ReportPrintsToPdfAfterAValidRecordsPerRowAnswer)
{
    views::FileListWindow* view = openFile(twelveSamples(), QStringLiteral("report.dosi"));
    ASSERT_NE(view, nullptr);
    // Field 1 is the one captioned "Departamento" in the PDF check below.
    view->identificationField(1)->setText(QStringLiteral("Qualidade"));
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    dialogs.printToPdf = pdf;
    dialogs.inputAnswers = {QStringLiteral("7"), QStringLiteral("abc"), QStringLiteral("5")};
    view->toolbarAction(QStringLiteral("Print"))->trigger();

    EXPECT_EQ(dialogs.inputPrompts.size(), 3) << "asked until the answer lies in 1..5";
    EXPECT_EQ(dialogs.inputPrompts.value(0), views::kRecordsPerRowPrompt);
    // Printing changes the caption for a while, and it must be back to the file name afterwards.
    EXPECT_EQ(view->windowTitle(), QStringLiteral("report.dosi")) << "caption restored";
    ASSERT_TRUE(QFile::exists(pdf));
    // Everything after this point reads the PDF's text, so it depends on the pdftotext tool being
    // found.
    AUDREL_NEEDS(havePdfText(), "pdftotext is not installed");
    // The PDF's text comes back with its runs of blanks shortened.
    const QString text = pdfText(pdf).simplified();
    // Each expected text is also simplified, so its spacing only has to match once runs of blanks
    // collapse to one. With five records per row, samples 1 to 5 share a row. The row that starts
    // at sample 11 (i = 10, stamped 10:00:10) holds only 71.1 and 71.2.
    for (const char* expected : {"Departamento : Qualidade", "Valor de pico : Llpk",
             "LFMax dB : 94.2", "PDose", "0.0123", "12.34", "10:00:05",
             "70.1    70.2    70.3    70.4    70.5", "11  2024/03/05 10:00:10    71.1    71.2"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected).simplified())) << expected << "\n"
                                                                             << text.toStdString();
}

TEST_F(ViewFixture, ReportCancelPrintsNothing)
{
    views::FileListWindow* view = openFile(twelveSamples());
    ASSERT_NE(view, nullptr);
    // Cancel at the printer dialog.
    EXPECT_FALSE(
        views::printReport(*view, session, view->reportContents(), view->body().samples()));
    EXPECT_TRUE(dialogs.inputPrompts.isEmpty());
    // Cancel at the records-per-row question.
    const QString pdf = dir.filePath(QStringLiteral("cancelled.pdf"));
    dialogs.printToPdf = pdf;
    // A nullopt answer cancels the input dialog. printReport then returns false after a single
    // prompt and writes no file.
    dialogs.inputAnswers = {std::nullopt};
    EXPECT_FALSE(
        views::printReport(*view, session, view->reportContents(), view->body().samples()));
    EXPECT_EQ(dialogs.inputPrompts.size(), 1);
    EXPECT_FALSE(QFile::exists(pdf));
}
