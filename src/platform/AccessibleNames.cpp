// SPDX-License-Identifier: GPL-3.0-or-later
#include "AccessibleNames.h"

#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QVariant>
#include <QWidget>

namespace audrel::platform {

namespace {

// The dynamic property announceAs sets on a window and markedWindow reads back.
constexpr const char* kRoleProperty = "audrel-accessible-role";

// Qt asks each installed factory for an object's interface before its own:
// a plain widget marked by announceAs gets its role here.
QAccessibleInterface* markedWindow(const QString& /*className*/, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || !widget->isWindow())
        return nullptr;
    const QVariant role = widget->property(kRoleProperty);
    if (!role.isValid())
        return nullptr;
    // The role was stored as an int by announceAs and is cast back here; unmarked widgets and
    // non-windows got nullptr above, leaving them to Qt's own interfaces.
    return new QAccessibleWidget(widget, QAccessible::Role(role.toInt()));
}

void announceAs(QWidget& window, QAccessible::Role role)
{
    // The function-local static installs the factory once, on the first call; every later call
    // only sets the property.
    static const bool installed = [] {
        QAccessible::installFactory(markedWindow);
        return true;
    }();
    Q_UNUSED(installed);
    window.setProperty(kRoleProperty, int(role));
}

} // namespace

QLabel* labelFor(QWidget& field, const QString& caption)
{
    // Parented to the field's parent, which then owns it; a field without a parent leaves the
    // label to the caller.
    auto* label = new QLabel(caption, field.parentWidget());
    label->setBuddy(&field);
    return label;
}

void nameInput(QWidget& input, const QString& name)
{
    input.setAccessibleName(name);
    // Only a combo box with a parent gets the extra label; any other input keeps just its
    // accessible name.
    if (!qobject_cast<QComboBox*>(&input) || !input.parentWidget())
        return;
    auto* label = new QLabel(name, input.parentWidget()); // owned by the parent
    label->setObjectName(QStringLiteral("AccessibleName"));
    label->setBuddy(&input);
    // Hidden so it takes no room, while its buddy link still points at the combo box.
    label->hide();
}

void announceAsWindow(QWidget& window)
{
    announceAs(window, QAccessible::Window);
}

void announceAsDialog(QWidget& window)
{
    announceAs(window, QAccessible::Dialog);
}

} // namespace audrel::platform
