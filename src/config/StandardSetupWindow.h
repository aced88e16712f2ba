// SPDX-License-Identifier: GPL-3.0-or-later
// `Setup`, "Configurações de gravação": which exposure standard the meter
// applies (eight fixed ones, nine user rows) and the settings of the user
// rows. OK writes the choice with "Q" and the user table with "K".
#pragma once

#include "MeterWindow.h"
#include "UserPresetTable.h"

#include <QByteArrayView>

#include <array>

class QButtonGroup;
class QGridLayout;
class QLabel;
class QPushButton;
class QRadioButton;

namespace audrel::monitor {
class MeterSession;
}

namespace audrel::config {

class PickList;

class StandardSetupWindow : public MeterWindow
{
    Q_OBJECT

public:
    static inline const QString kCaption = QStringLiteral("Configurações de gravação");

    StandardSetupWindow(monitor::MeterSession& session, QWidget* parent);

    // Checks the option of a preset index (none for an index the meter
    // should not have reported).
    void checkPreset(int presetIndex);
    // Shows the user rows of a table read from the meter.
    void showUserTable(QByteArrayView table);

    [[nodiscard]] std::array<StandardTexts, kUserRows> userRows() const;
    // A list of user row r: "ComboSFI", "ComboCA", "ComboLT", "ComboLC",
    // "ComboER", "ComboLL", "ComboRange", "CombomL".
    [[nodiscard]] PickList* userList(const QString& name, int row) const;
    [[nodiscard]] QRadioButton* option(int index) const;

    // CmdOK: sends the standard and the user table, closes.
    void accept();

protected:
    void onClosing() override;

private:
    struct UserRow
    {
        PickList* response = nullptr;
        PickList* weighting = nullptr;
        PickList* threshold = nullptr;
        PickList* criterion = nullptr;
        PickList* exchangeRate = nullptr;
        PickList* peak = nullptr;
        PickList* range = nullptr;
        PickList* levelMode = nullptr;
    };

    void build();
    void addUserRow(QGridLayout& grid, int gridRow, int r);

    monitor::MeterSession& m_session;
    QButtonGroup* m_options = nullptr;
    std::array<UserRow, kUserRows> m_rows;
    QPushButton* m_ok = nullptr;
};

} // namespace audrel::config
