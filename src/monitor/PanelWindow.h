// SPDX-License-Identifier: GPL-3.0-or-later
// The main window `Panel`: the live readout, the port label with its service
// functions, and the toolbar that opens every other window.
#pragma once

#include <QHash>
#include <QMainWindow>

#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QToolBar;

namespace audrel::monitor {

class ClickableLabel;
class MeterSession;

class PanelWindow : public QMainWindow
{
    Q_OBJECT

public:
    static inline const QString kCaption = QStringLiteral("Painel (Velcorin) V8.25");
    static inline const QString kCaptionMark = QStringLiteral("628553");

    explicit PanelWindow(MeterSession& session, QWidget* parent = nullptr);
    ~PanelWindow() override;

    [[nodiscard]] MeterSession& session() { return m_session; }

    // Toolbar buttons by key ("Save", "RunPause", ... "Setup").
    [[nodiscard]] QAction* toolbarAction(const QString& key) const;
    // Installs the command a toolbar key runs; a key without one does nothing.
    void setCommand(const QString& key, std::function<void()> command);
    void runCommand(const QString& key);

    // The level text shown in `LbldB`.
    [[nodiscard]] QString levelDisplayText() const;
    // The caption of a value panel (`PlFSI`, `PlRange`, ...), for the data files.
    [[nodiscard]] QString panelText(const QString& name) const;

    // `LblCOM`: "COM3", or "Sem Comunicação" / "Wait".
    void showPortLabel();

    // Recording indicators driven by the recording tick.
    [[nodiscard]] QLabel* recordingLabel() const { return m_lblRecording; }
    [[nodiscard]] QLabel* countLabel() const { return m_lblCount; }
    [[nodiscard]] QLabel* fileNameLabel() const { return m_lblFileName; }
    // While a recording has no reading from the meter: that it is not
    // measuring, and how many of its seconds were not measured so far.
    void showNotMeasured(bool shown, qint64 seconds);
    [[nodiscard]] QLabel* notMeasuredLabel() const { return m_lblNotMeasured; }

    // The arrow of the Open button: the files opened last.
    [[nodiscard]] QMenu* recentFilesMenu() const { return m_recentMenu; }

Q_SIGNALS:
    void closing();
    // Data files dropped on the window, or one picked from the recent files:
    // they open in the file view, as Open would.
    void filesToOpen(const QStringList& paths);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildPanels();
    void buildToolbar();
    void buildRecentFilesMenu();
    void fillRecentFilesMenu();
    void buildServiceControls();
    void showReadout();
    void showLevels();
    void onSearchingChanged(bool searching);
    void onPortLabelClicked();
    void onPortLabelDoubleClicked();
    void deleteAnySchedule();
    void sendServiceValue(int value);
    void eraseMemory();

    MeterSession& m_session;
    QLabel* m_lbldB = nullptr;
    QHash<QString, QLabel*> m_panels; // value panels by name
    QLabel* m_titleMax = nullptr;
    ClickableLabel* m_lblCOM = nullptr;
    QPushButton* m_cmdDelAny = nullptr;
    QComboBox* m_combo6162 = nullptr;
    QLabel* m_lblRecording = nullptr;
    QLabel* m_lblCount = nullptr;
    QLabel* m_lblFileName = nullptr;
    QLabel* m_lblNotMeasured = nullptr;
    QToolBar* m_toolbar = nullptr;
    QMenu* m_recentMenu = nullptr;
    QHash<QString, QAction*> m_actions;
    // Greyed out while no meter answers, with the tooltip each had before.
    QHash<QAction*, QString> m_disabledBySearch;
    QHash<QString, std::function<void()>> m_commands;
};

} // namespace audrel::monitor
