// SPDX-License-Identifier: GPL-3.0-or-later
#include "WorkdayField.h"

#include "exposure/Assessment.h"

#include <QDoubleSpinBox>
#include <QLocale>

namespace audrel::views {

QDoubleSpinBox* workdayField(QWidget* parent, const QString& objectName)
{
    auto* field = new QDoubleSpinBox(parent);
    field->setObjectName(objectName);
    // C locale, so the decimal separator is always a point, whatever the system language.
    field->setLocale(QLocale::c());
    field->setDecimals(2);
    // The spin box clamps typed or stepped values to this range.
    field->setRange(0.25, 24.0);
    field->setSingleStep(0.5);
    field->setSuffix(QStringLiteral(" h"));
    field->setValue(exposure::kDefaultWorkdayHours);
    field->setKeyboardTracking(false);
    return field;
}

} // namespace audrel::views
