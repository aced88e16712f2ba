// SPDX-License-Identifier: GPL-3.0-or-later
#include "PickList.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

namespace audrel::config {

PickList::PickList(QWidget* parent)
    : QComboBox(parent)
{
    // An editable list with a read-only edit field is the one Qt list that
    // shows any text; the field only displays.
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    setMaxVisibleItems(16);
    lineEdit()->setReadOnly(true);
    lineEdit()->installEventFilter(this);
    lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QComboBox::activated, this, [this](int index) {
        // Picking the item that is already current leaves a foreign text in
        // place otherwise.
        setEditText(itemText(index));
        Q_EMIT picked(itemText(index));
    });
}

PickList::PickList(
    const QString& objectName, const QStringList& items, const QString& text, QWidget* parent)
    : PickList(parent)
{
    setObjectName(objectName);
    addItems(items);
    setText(text);
}

void PickList::setText(const QString& text)
{
    const int index = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        setCurrentIndex(index);
    setEditText(text);
}

bool PickList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit()) {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
            return true; // typed keys never change the value
        case QEvent::MouseButtonPress:
            if (isEnabled())
                showPopup();
            return true;
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            return true;
        default:
            break;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void PickList::keyPressEvent(QKeyEvent* event)
{
    event->accept();
}

void PickList::keyReleaseEvent(QKeyEvent* event)
{
    event->accept();
}

void PickList::wheelEvent(QWheelEvent* event)
{
    // The wheel would change a value without a pick while the user scrolls.
    event->accept();
}

} // namespace audrel::config
