// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataListWindow.h"

#include "files/DataFileSave.h"
#include "files/DataFileWriter.h"
#include "files/SettingsPairs.h"
#include "logger/DataSetView.h"
#include "monitor/LibraryAutoAdd.h"
#include "monitor/MeterSession.h"
#include "monitor/SaveElsewhere.h"
#include "platform/Dialogs.h"
#include "platform/EscapeCloses.h"
#include "platform/ToolbarAccess.h"
#include "state/ProgramState.h"
#include "views/BusyMessages.h"
#include "views/CsvExportCommand.h"
#include "views/DataListView.h"
#include "views/GridLook.h"
#include "views/SummaryGrid.h"
#include "views/ViewIcons.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeySequence>
#include <QToolBar>

namespace audrel::views {

namespace {

// Rows between two looks at the clock while a list is built.
constexpr qsizetype kRowsPerClockCheck = 2048;
// The file view's size; the summary grid may ask for more width.
constexpr QSize kDefaultSize {1040, 760};
// The body's margins and frames beside the summary grid.
constexpr int kSideRoom = 24;
// Room for a stamp and a level text per row.
constexpr qsizetype kTextBytesPerRow = 24;

// The heading line of the list in a saved file; the rows follow it.
const QByteArray kListHeading = QByteArrayLiteral("No.s\t     Data  Hora    \tdB\t\r\n");

// Sets a flag for the life of a scope.
class BusyScope
{
public:
    explicit BusyScope(bool& flag)
        : m_flag(flag)
    {
        m_flag = true;
    }
    ~BusyScope() { m_flag = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& m_flag;
};

// The hourglass pointer for the life of a scope.
class WaitCursor
{
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

QString percentText(qsizetype done, qsizetype total)
{
    const double percent = total > 0 ? double(done) * 100.0 / double(total) : 100.0;
    return QString::number(percent, 'f', 2) + QLatin1Char('%');
}

} // namespace

DataListWindow::DataListWindow(monitor::MeterSession& session, QWidget* parent)
    : QMainWindow(parent, Qt::Window)
    , m_session(session)
{
    setObjectName(QStringLiteral("DataListdB"));
    platform::closeOnEscape(*this);
    setWindowTitle(kCaption);

    auto* toolbar = addToolBar(QStringLiteral("Toolbar1"));
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    toolbar->setMovable(false);
    toolbar->setIconSize(QSize(32, 32));
    m_save = toolbar->addAction(viewIcon(ViewImage::Save), QStringLiteral("Save"));
    m_save->setObjectName(QStringLiteral("Save"));
    m_save->setToolTip(QStringLiteral("Salvar como"));
    m_save->setShortcut(QKeySequence::Save);
    connect(m_save, &QAction::triggered, this, &DataListWindow::save);
    m_csv = toolbar->addAction(viewIcon(ViewImage::Csv), QStringLiteral("Csv"));
    m_csv->setObjectName(QStringLiteral("Csv"));
    m_csv->setToolTip(QStringLiteral("Exportar CSV"));
    m_csv->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    connect(m_csv, &QAction::triggered, this, &DataListWindow::exportCsv);
    platform::makeToolbarAccessible(*toolbar);

    m_body = new DataListView(this);
    setCentralWidget(m_body);

    // Wide enough for the whole summary row, as tall as the file view.
    const int summaryWidth = widthForColumns(m_body->summaryGrid()) + kSideRoom;
    resize(std::max(kDefaultSize.width(), summaryWidth), kDefaultSize.height());
}

void DataListWindow::showDataSet(const logger::DataSetView& view)
{
    BusyScope busy(m_busy);
    const logger::SettingsPanels& p = view.panels();
    m_body->setSettings(files::dataListSettings(
        p.response, p.weighting, p.threshold, p.criterion, p.exchangeRate, p.peak, p.range));
    m_body->setCalibration(p.calibrationTime, p.calibrationLevel);
    m_body->setMaximum(p.maximumTitle, p.maximum);
    m_body->setSummaryRow(view.summaryRow());
    m_body->setPauses(QList<QStringList>(view.pauseRows().begin(), view.pauseRows().end()));
    m_body->clearSamples();

    // The list is built in the compact sample table and handed to the model
    // in one piece; the caption tells how far it got, a few times a second.
    const qsizetype rows = view.rowCount();
    files::SampleTable table;
    table.reserve(rows, rows * kTextBytesPerRow);
    QElapsedTimer sinceCaption;
    sinceCaption.start();
    for (qsizetype i = 0; i < rows; ++i) {
        table.append(i + 1, view.rowStampText(i), view.rowLevelText(i));
        if ((i + 1) % kRowsPerClockCheck == 0
            && sinceCaption.elapsed() >= kProgressInterval.count()) {
            setWindowTitle(percentText(i + 1, rows));
            QCoreApplication::processEvents();
            sinceCaption.restart();
        }
    }
    m_body->setSamples(std::move(table));
    setWindowTitle(kCaption);
}

void DataListWindow::save()
{
    if (m_busy)
        return;
    if (m_session.state().recordingActive) {
        m_session.dialogs().message(
            this, kSaveDuringRecording, platform::MessageIcon::Information, windowTitle());
        return;
    }
    const QString fileName = m_session.dialogs().saveDataFileName(this);
    if (fileName.isEmpty())
        return;

    BusyScope busy(m_busy);
    const QByteArray bytes = files::dataLoggerFile(m_body->contents());
    QString error;
    bool written = false;
    {
        WaitCursor hourglass;
        written = writeFile(fileName, bytes, &error);
        setWindowTitle(kCaption);
    }
    if (!written) {
        written = !monitor::chooseElsewhere(
            m_session.dialogs(), this, bytes, error, fileName, [this, &bytes](qsizetype done) {
                showRowsWritten(bytes, done);
            }).isEmpty();
    }
    setWindowTitle(kCaption);
    if (written)
        (void)monitor::addSavedFileToLibrary(m_session.dialogs(), this, bytes);
}

void DataListWindow::exportCsv()
{
    if (m_busy)
        return;
    BusyScope busy(m_busy);
    (void)exportSamplesCsv(m_session.dialogs(), this, m_body->samples());
}

bool DataListWindow::writeFile(const QString& fileName, const QByteArray& bytes, QString* error)
{
    m_sinceCaption.start();
    return files::saveDataFile(
        fileName, bytes, error, [this, &bytes](qsizetype done) { showRowsWritten(bytes, done); });
}

void DataListWindow::showRowsWritten(const QByteArray& bytes, qsizetype done)
{
    if (m_sinceCaption.isValid() && m_sinceCaption.elapsed() < kProgressInterval.count())
        return;
    // The rows of the list are the lines after its heading.
    const qsizetype heading = bytes.indexOf(kListHeading);
    const qsizetype listStart = heading < 0 ? bytes.size() : heading + kListHeading.size();
    const qsizetype rows = done > listStart
        ? QByteArrayView(bytes).sliced(listStart, done - listStart).count('\n')
        : 0;
    setWindowTitle(QString::number(rows) + QString::fromUtf8("gravações completas"));
    QCoreApplication::processEvents();
    m_sinceCaption.start();
}

void DataListWindow::closeEvent(QCloseEvent* event)
{
    if (m_busy) {
        m_session.dialogs().notify(this, kLoggerBusy, platform::MessageIcon::Information, kCaption);
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace audrel::views
