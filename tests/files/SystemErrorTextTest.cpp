// SPDX-License-Identifier: GPL-3.0-or-later
// The system's reasons in Portuguese, with the system's words kept after
// them: the table, then the messages of real failures (a missing folder, a
// full device, a file-size limit, a read-only file system).
#include "files/SystemErrorText.h"

#include "files/DataFileSave.h"
#include "files/FileRead.h"
#include "files/FlushedLineFile.h"
#include "support/FullDisk.h"

#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <gtest/gtest.h>
#include <iostream>
#include <sys/mount.h>

using namespace audrel;

namespace {

QString withSystemText(const char* reason, int errorNumber)
{
    return QString::fromUtf8(reason) + QString::fromUtf8(" — ") + qt_error_string(errorNumber);
}

// A temporary folder mounted as a read-only file system (needs the right to
// mount, as the tests have when they run as root).
class ReadOnlyFolder
{
public:
    ReadOnlyFolder()
    {
        const QByteArray where = QFile::encodeName(m_dir.path());
        m_mounted = m_dir.isValid()
            && ::mount("tmpfs", where.constData(), "tmpfs", MS_RDONLY, "size=64k") == 0;
    }
    ~ReadOnlyFolder()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    [[nodiscard]] bool isMounted() const { return m_mounted; }
    [[nodiscard]] QString filePath(const char* name) const
    {
        return m_dir.filePath(QLatin1String(name));
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

} // namespace

TEST(SystemErrorText, KnownReasonsInPortugueseWithTheSystemTextAfterThem)
{
    const struct
    {
        int number;
        const char* reason;
    } cases[] = {
        {ENOSPC, "sem espaço no disco"},
        {EACCES, "permissão negada"},
        {EPERM, "operação não permitida"},
        {ENOENT, "arquivo não encontrado"},
        {ENOTDIR, "pasta não encontrada"},
        {EROFS, "sistema de arquivos somente leitura"},
        {EFBIG, "arquivo grande demais"},
        {EISDIR, "é uma pasta"},
        {EIO, "erro de leitura ou gravação no dispositivo"},
        {ENAMETOOLONG, "nome de arquivo longo demais"},
        {EBUSY, "dispositivo ou recurso ocupado"},
#ifdef EDQUOT
        {EDQUOT, "cota de disco esgotada"},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        const QString system = qt_error_string(c.number);
        EXPECT_EQ(files::portugueseReason(c.number), QString::fromUtf8(c.reason));
        EXPECT_EQ(files::systemErrorText(c.number, system), withSystemText(c.reason, c.number));
        // A QFileDevice gives only the text: the number is found from it.
        EXPECT_EQ(files::systemErrorText(system), withSystemText(c.reason, c.number));
        EXPECT_EQ(files::systemErrorText(c.number, QString()), QString::fromUtf8(c.reason));
    }
    EXPECT_EQ(files::systemErrorText(QStringLiteral("No space left on device")),
        QString::fromUtf8("sem espaço no disco — No space left on device"))
        << "the system's text in the C locale";
}

TEST(SystemErrorText, AnUnknownReasonIsTheSystemTextAlone)
{
    const QString system = qt_error_string(EPIPE);
    EXPECT_TRUE(files::portugueseReason(EPIPE).isEmpty());
    EXPECT_EQ(files::systemErrorText(EPIPE, system), system);
    EXPECT_EQ(files::systemErrorText(system), system);
    EXPECT_EQ(files::systemErrorText(QStringLiteral("Filename refers to a directory")),
        QStringLiteral("Filename refers to a directory"));
    EXPECT_TRUE(files::systemErrorText(QString()).isEmpty());
}

TEST(SystemErrorText, SaveAndOpenMessagesSayTheReasonInPortuguese)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString missing = dir.filePath(QStringLiteral("gone/survey.dosi"));
    const QString notFound = withSystemText("arquivo não encontrado", ENOENT);

    QString error;
    EXPECT_FALSE(files::saveDataFile(missing, "x", &error));
    EXPECT_EQ(error, missing + QStringLiteral(": ") + notFound);

    const files::FileBytes read = files::readFileCapped(missing, files::kMaxDataFileBytes);
    EXPECT_EQ(read.reasonInPortuguese(), notFound);
    EXPECT_EQ(read.reasonInEnglish(), qt_error_string(ENOENT)) << "audrel-cli stays English";

    const QString target = dir.filePath(QStringLiteral("survey.dosi"));
    {
        // No room at all: the first write is refused whole, with EFBIG. (A
        // write the limit cuts short is only counted short by Qt, which then
        // has no reason to give.)
        testsupport::FileSizeLimit limit(0);
        EXPECT_FALSE(files::saveDataFile(target, QByteArray(64 * 1024, 'x'), &error));
    }
    EXPECT_TRUE(error.endsWith(withSystemText("arquivo grande demais", EFBIG)))
        << qPrintable(error);
}

TEST(SystemErrorText, TheRecordingsTemporaryFileOnAFullDeviceSaysSo)
{
    // /dev/full refuses every write with ENOSPC, as a full disk does.
    files::FlushedLineFile file;
    file.open(QStringLiteral("/dev/full"));
    file.write("1\t2026/12/12 10:00:00\t85.3\t\r\n");
    ASSERT_TRUE(file.hasFailed());
    EXPECT_EQ(file.takeError(), withSystemText("sem espaço no disco", ENOSPC));
}

TEST(SystemErrorText, FullAndReadOnlyDisksSaySo)
{
    QString error;
    for (const testsupport::DiskFault fault : testsupport::diskFaults()) {
        SCOPED_TRACE(::testing::Message() << fault);
        testsupport::FullFolder full(fault);
        ASSERT_TRUE(full.isReady());
        full.fill();
        EXPECT_FALSE(files::saveDataFile(full.filePath(QStringLiteral("a.dosi")), "x", &error));
        full.makeRoom();
        const int number = fault == testsupport::DiskFault::SizeLimit ? EFBIG : ENOSPC;
        EXPECT_TRUE(error.endsWith(
            full.reasonInPortuguese() + QString::fromUtf8(" — ") + qt_error_string(number)))
            << qPrintable(error);
    }
    // A read-only file system cannot be had without the right to mount; the
    // table above holds its text.
    if (!testsupport::mayMountTmpfs()) {
        std::cout << "[   NOTE   ] no right to mount: the read-only file system is not tried\n";
        return;
    }
    ReadOnlyFolder readOnly;
    ASSERT_TRUE(readOnly.isMounted());
    EXPECT_FALSE(files::saveDataFile(readOnly.filePath("a.dosi"), "x", &error));
    EXPECT_TRUE(error.endsWith(withSystemText("sistema de arquivos somente leitura", EROFS)))
        << qPrintable(error);
}
