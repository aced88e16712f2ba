// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader finds in a window, through Qt's accessibility
// interface (the one AT-SPI is served from): the inputs it would announce
// without a name, and the role it gives the window itself.
#pragma once

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStringList>
#include <QWidget>

namespace audrel::testsupport {

namespace detail {

inline bool isInput(const QWidget& widget)
{
    if (qobject_cast<const QLineEdit*>(&widget)) {
        // The text part of a spin box or an editable combo box is spoken
        // with its owner.
        const QWidget* owner = widget.parentWidget();
        return !qobject_cast<const QAbstractSpinBox*>(owner)
            && !qobject_cast<const QComboBox*>(owner);
    }
    if (qobject_cast<const QAbstractSlider*>(&widget))
        return !qobject_cast<const QScrollBar*>(&widget);
    return qobject_cast<const QComboBox*>(&widget)
        || qobject_cast<const QAbstractSpinBox*>(&widget);
}

inline QString describe(const QWidget& widget)
{
    return QStringLiteral("%1 \"%2\"")
        .arg(QLatin1String(widget.metaObject()->className()), widget.objectName());
}

} // namespace detail

// The inputs on the screen in `window` that have no name of their own: no
// label that names them (a buddy, read out through the "labelled by"
// relation; a group box's title names the group) and no accessible name other than their value. A combo box on
// Linux is always "named" by its current value, so only a label names it.
inline QStringList unnamedInputs(QWidget& window)
{
    QStringList unnamed;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window) || !detail::isInput(*widget))
            continue;
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(widget);
        if (!spoken) {
            unnamed << detail::describe(*widget);
            continue;
        }
        const QString name = spoken->text(QAccessible::Name);
        // A group box's title is also offered as a label, but it names the
        // group, not the field: only a label of its own counts.
        bool labelled = false;
        for (const auto& [label, relation] : spoken->relations(QAccessible::Label))
            labelled = labelled || qobject_cast<QLabel*>(label->object());
        const auto* group = qobject_cast<const QGroupBox*>(widget->parentWidget());
        const bool onlyTheGroups = group && name == group->title();
        if (!labelled
            && (name.isEmpty() || name == spoken->text(QAccessible::Value) || onlyTheGroups))
            unnamed << detail::describe(*widget) + QStringLiteral(" read as \"%1\"").arg(name);
    }
    return unnamed;
}

// A top-level window is announced as a window or a dialog, never as a
// "filler" (the role of a plain widget).
inline bool speaksAsAWindow(QWidget& window)
{
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(&window);
    return spoken
        && (spoken->role() == QAccessible::Window || spoken->role() == QAccessible::Dialog);
}

} // namespace audrel::testsupport
