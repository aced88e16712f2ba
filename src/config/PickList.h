// SPDX-License-Identifier: GPL-3.0-or-later
// A pick-only list of the configuration windows. Every key typed into it is
// discarded, so a value changes only when the user picks an item. It can
// also show a text that is none of its items (the meter may report "Imp" for
// a list that offers only "Fast" and "Slow", or "Dia" in an hour cell).
#pragma once

#include <QComboBox>

namespace audrel::config {

class PickList : public QComboBox
{
    Q_OBJECT

public:
    explicit PickList(QWidget* parent = nullptr);
    PickList(
        const QString& objectName, const QStringList& items, const QString& text, QWidget* parent);

    // The text shown, item or not.
    [[nodiscard]] QString text() const { return currentText(); }
    // Shows a text without counting as a pick (no picked signal).
    void setText(const QString& text);

Q_SIGNALS:
    // The user picked an item; the text shown is already that item.
    void picked(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};

} // namespace audrel::config
