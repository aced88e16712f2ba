// SPDX-License-Identifier: GPL-3.0-or-later
// `cmake --install` into a fresh prefix puts the three programs, the desktop
// entry, the icon and the data files' MIME type where the desktop finds them,
// and the desktop's own tools accept them; the manual and the example data
// file go where the program looks for them.
#include "ProcessRun.h"
#include "app/ProgramFiles.h"
#include "support/NeededPart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>
#include <memory>

using audrel::desktoptest::ProcessRun;
using audrel::desktoptest::runProgram;

namespace {

// Build-set folders relative to the install prefix; every installed path is built from one of
// them.
const QString kBinDir = QStringLiteral(AUDREL_INSTALL_BINDIR);
const QString kDataDir = QStringLiteral(AUDREL_INSTALL_DATADIR);
const QString kMimeType = QStringLiteral("application/x-audrel-dosi");

// The key=value lines of the [Desktop Entry] group.
QMap<QString, QString> desktopEntry(const QString& path)
{
    QMap<QString, QString> entry;
    QFile file(path);
    // An unreadable file gives an empty map, which the desktop-entry test's `isEmpty` assertion
    // reports.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return entry;
    bool inGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // Any group header ends the previous group, so keys from other groups such as actions are
        // never mixed in.
        if (line.startsWith(u'['))
            inGroup = line == QLatin1String("[Desktop Entry]");
        // `equals > 0` skips lines with no `=` and lines that start with one; localized keys like
        // `Comment[pt_BR]` are kept whole as their own key.
        const qsizetype equals = line.indexOf(u'=');
        if (inGroup && equals > 0)
            entry.insert(line.left(equals), line.mid(equals + 1));
    }
    return entry;
}

// All tests share one installed prefix: the suite setup installs once, and each test checks files
// under it.
class Installed : public ::testing::Test
{
protected:
    // One install for the whole suite: it copies the programs once.
    static void SetUpTestSuite()
    {
        // A fresh empty prefix, removed with everything in it when `TearDownTestSuite` resets the
        // pointer.
        s_prefix = std::make_unique<QTemporaryDir>();
        // Runs `cmake --install` on the build folder with the full system environment, not the
        // display-less default of `runProgram`.
        s_install = runProgram(QStringLiteral(AUDREL_CMAKE),
            {QStringLiteral("--install"), QStringLiteral(AUDREL_BUILD_DIR),
                QStringLiteral("--prefix"), s_prefix->path()},
            QProcessEnvironment::systemEnvironment());
    }
    static void TearDownTestSuite() { s_prefix.reset(); }

    // Every test stops at once if the prefix could not be made or the install failed, and shows
    // the install's output.
    void SetUp() override
    {
        ASSERT_TRUE(s_prefix->isValid());
        ASSERT_EQ(s_install.exitCode, 0) << s_install.err.constData() << s_install.out.constData();
    }

    static QString path(const QString& relative) { return s_prefix->filePath(relative); }
    // Paths under the installed data folder, for example `icons/hicolor/16x16/apps/audrel.png`.
    static QString data(const QString& relative) { return path(kDataDir + u'/' + relative); }

    static std::unique_ptr<QTemporaryDir> s_prefix;
    static ProcessRun s_install;
};

std::unique_ptr<QTemporaryDir> Installed::s_prefix;
ProcessRun Installed::s_install;

// The hicolor sizes each installed PNG must exist in; `BuiltInIconHasEverySize` checks the same
// list for the built-in icon.
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

} // namespace

TEST_F(Installed, ProgramsAreInTheBinFolderAndRun)
{
    // Each installed program must be an executable file and answer `--version` with its own name
    // and the version, run without a display.
    for (const char* name : {"audrel", "audrel-cli", "audrel-metersim"}) {
        const QFileInfo program(path(kBinDir + u'/' + QLatin1String(name)));
        EXPECT_TRUE(program.isFile() && program.isExecutable()) << name;
        const auto run = runProgram(program.filePath(), {QStringLiteral("--version")});
        EXPECT_EQ(run.exitCode, 0) << name << ": " << run.err.constData();
        EXPECT_EQ(run.out, QByteArray(name) + " " AUDREL_PROJECT_VERSION "\n");
    }
}

TEST_F(Installed, CliReportRunsItsInstalledDrawingProgram)
{
    // audrel-cli report hands over to audrel-cli-report in the libexec folder.
    const QString out = path(QStringLiteral("report.pdf"));
    // The PDF is written into the prefix, so it is removed with the prefix.
    const auto run = runProgram(path(kBinDir + QStringLiteral("/audrel-cli")),
        {QStringLiteral("report"),
            QStringLiteral(AUDREL_TEST_DATA "/files/recording-two-pauses.dosi"),
            QStringLiteral("-o"), out});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    QFile pdf(out);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // Only the first five bytes are read: the PDF header mark, enough to tell a PDF was drawn.
    EXPECT_EQ(pdf.read(5), "%PDF-");
}

// The program in the prefix's bin folder finds its manual, copyright and
// example in the prefix (not in the source tree), the same bytes as the
// source copies.
TEST_F(Installed, ManualAndExampleAreWhereTheProgramLooks)
{
    // The lookup starts from the prefix's bin folder, so the expected paths below are all inside
    // the prefix.
    const audrel::app::ProgramFiles files = audrel::app::findProgramFiles(
        path(kBinDir), QString(), QStringLiteral("/nonexistent/GPL-3"));
    const QString docs = data(QStringLiteral("doc/audrel/"));
    EXPECT_EQ(files.manual, docs + QStringLiteral("manual.html"));
    EXPECT_EQ(files.copyright, docs + QStringLiteral("copyright"));
    EXPECT_TRUE(QFileInfo::exists(docs + QStringLiteral("README.md")));
    EXPECT_EQ(files.example, data(QStringLiteral("audrel/exemplos/exemplo-jornada.dosi")));

    // Returns the file's bytes, or a marker text when it cannot be opened, so a failure shows
    // which side was unreadable.
    const auto bytes = [](const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
    };
    const QString source = QStringLiteral(AUDREL_SOURCE_DIR);
    EXPECT_EQ(bytes(files.manual), bytes(source + QStringLiteral("/docs/manual/manual.html")));
    EXPECT_EQ(bytes(files.example),
        bytes(source + QStringLiteral("/desktop/exemplos/exemplo-jornada.dosi")));
}

TEST_F(Installed, IconInEverySizeAndAsDrawing)
{
    // For each size the PNG must load, be square at that size and keep transparency.
    for (const int size : kIconSizes) {
        const QString file = data(QStringLiteral("icons/hicolor/%1x%1/apps/audrel.png").arg(size));
        const QImage image(file);
        ASSERT_FALSE(image.isNull()) << file.toStdString();
        EXPECT_EQ(image.size(), QSize(size, size)) << file.toStdString();
        EXPECT_TRUE(image.hasAlphaChannel()) << file.toStdString();
    }
    QFile svg(data(QStringLiteral("icons/hicolor/scalable/apps/audrel.svg")));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&svg);
    ASSERT_TRUE(xml.readNextStartElement());
    EXPECT_EQ(xml.name(), QLatin1String("svg"));
    // `hasError` only reports what has been read, so the whole file is read before checking it.
    while (!xml.atEnd())
        xml.readNext();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
}

TEST_F(Installed, DesktopEntryStartsTheProgramWithFiles)
{
    const auto entry = desktopEntry(data(QStringLiteral("applications/audrel.desktop")));
    ASSERT_FALSE(entry.isEmpty());
    EXPECT_EQ(entry.value(QStringLiteral("Type")), QLatin1String("Application"));
    EXPECT_EQ(entry.value(QStringLiteral("Name")), QLatin1String("Audrel"));
    EXPECT_EQ(entry.value(QStringLiteral("Exec")), QLatin1String("audrel %F"));
    EXPECT_EQ(entry.value(QStringLiteral("Icon")), QLatin1String("audrel"));
    EXPECT_EQ(entry.value(QStringLiteral("Terminal")), QLatin1String("false"));
    // The value is `;`-separated and may end in `;`; only membership of the type is checked.
    EXPECT_TRUE(entry.value(QStringLiteral("MimeType")).split(u';').contains(kMimeType));
    EXPECT_TRUE(
        entry.value(QStringLiteral("Comment[pt_BR]")).contains(QStringLiteral("dosímetro")));
    const QStringList categories = entry.value(QStringLiteral("Categories")).split(u';');
    // Either category is accepted.
    EXPECT_TRUE(categories.contains(QLatin1String("Science"))
        || categories.contains(QLatin1String("Utility")));
    // The program Exec names is the one installed.
    EXPECT_TRUE(QFileInfo(path(kBinDir + QStringLiteral("/audrel"))).isExecutable());
}

TEST_F(Installed, DesktopEntryPassesTheDesktopsValidator)
{
    const QString validator
        = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    AUDREL_NEEDS(!validator.isEmpty(),
        "desktop-file-validate is not installed (Debian: desktop-file-utils)");
    // The validator gets the installed entry, not the source file.
    const auto run = runProgram(validator, {data(QStringLiteral("applications/audrel.desktop"))});
    EXPECT_EQ(run.exitCode, 0) << run.out.constData() << run.err.constData();
    // It prints hints and warnings but still ends with 0 for them.
    EXPECT_TRUE(run.out.isEmpty() && run.err.isEmpty())
        << run.out.constData() << run.err.constData();
}

TEST_F(Installed, MimeTypeNamesTheDataFiles)
{
    QFile file(data(QStringLiteral("mime/packages/audrel.xml")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList types;
    QStringList globs;
    QStringList magic;
    bool portugueseComment = false;
    while (!xml.atEnd()) {
        // Only start elements matter; each wanted kind is collected in file order, every
        // occurrence kept.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto attributes = xml.attributes();
        if (xml.name() == QLatin1String("mime-type"))
            types << attributes.value(QLatin1String("type")).toString();
        else if (xml.name() == QLatin1String("glob"))
            globs << attributes.value(QLatin1String("pattern")).toString();
        else if (xml.name() == QLatin1String("match"))
            magic << attributes.value(QLatin1String("value")).toString();
        else if (xml.name() == QLatin1String("comment")
            && attributes.value(QLatin1String("xml:lang")) == QLatin1String("pt_BR"))
            portugueseComment = true;
    }
    // Checked after the loop because the reader stops at the first error, leaving the lists short.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // Exactly one type, one glob and three magic values in this order; an extra or reordered entry
    // fails.
    EXPECT_EQ(types, QStringList {kMimeType});
    EXPECT_EQ(globs, QStringList {QStringLiteral("*.dosi")});
    EXPECT_EQ(magic,
        (QStringList {QStringLiteral("Real Time Data"), QStringLiteral("Real Time List"),
            QStringLiteral("Data Logger vOZ")}));
    EXPECT_TRUE(portugueseComment);

    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    // `xmllint` is optional here: without it only Qt's own parse checks the file.
    if (!xmllint.isEmpty()) {
        const auto lint = runProgram(xmllint, {QStringLiteral("--noout"), file.fileName()});
        EXPECT_EQ(lint.exitCode, 0) << lint.err.constData();
    }
}

// The MIME database built from the installed type, as the desktop builds it
// after an install, recognises data files by their name and, without the
// name, by their first line.
TEST_F(Installed, DesktopRecognisesDataFiles)
{
    const QString updater = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    AUDREL_NEEDS(
        !updater.isEmpty(), "update-mime-database is not installed (Debian: shared-mime-info)");
    // Compiles the installed package file into the prefix's MIME folder, as the desktop does after
    // an install.
    const auto update = runProgram(updater, {data(QStringLiteral("mime"))});
    ASSERT_EQ(update.exitCode, 0) << update.err.constData();
    QFile globs(data(QStringLiteral("mime/globs2")));
    ASSERT_TRUE(globs.open(QIODevice::ReadOnly));
    // The compiled glob list must map the type to `*.dosi`.
    EXPECT_TRUE(globs.readAll().contains("application/x-audrel-dosi:*.dosi"));

    // QMimeDatabase reads the folders once, at its first use in this process,
    // which no other test of this program makes.
    qputenv(
        "XDG_DATA_DIRS", (s_prefix->filePath(kDataDir) + QStringLiteral(":/usr/share")).toUtf8());
    // Built only after the variable is set, since it reads the folders at its first use.
    const QMimeDatabase database;
    const QTemporaryDir files;
    // Writes one file into a temporary folder and returns its path; a failed open fails the test
    // but still returns the path.
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(files.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    EXPECT_EQ(
        database
            .mimeTypeForFile(QStringLiteral(AUDREL_TEST_DATA "/files/recording-two-pauses.dosi"))
            .name(),
        kMimeType);
    // Each file is named after its first line with spaces removed and has no `.dosi` ending, so
    // only the content match can identify it.
    for (const QByteArray firstLine : {"Real Time Data", "Real Time List", "Data Logger vOZ"}) {
        const QString file = write(QString::fromLatin1(firstLine).remove(u' '),
            firstLine + "\r\n\r\nPonderação de tempo:Fast\r\n");
        EXPECT_EQ(database.mimeTypeForFile(file).name(), kMimeType) << firstLine.constData();
    }
    // A first line that only starts like the real ones must not be taken for a data file.
    EXPECT_NE(database.mimeTypeForFile(write(QStringLiteral("notes"), "Real time notes\n")).name(),
        kMimeType);
}
