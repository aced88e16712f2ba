// SPDX-License-Identifier: GPL-3.0-or-later
// The field for the workday a measurement stands for, in hours (a quarter of
// an hour to 24, 8 unless changed), as the re-analysis window and "Resumo
// diário" offer it; its value is taken when it is left, not at every key.
#pragma once

#include <QString>

class QDoubleSpinBox;
class QWidget;

namespace audrel::views {

[[nodiscard]] QDoubleSpinBox* workdayField(QWidget* parent, const QString& objectName);

} // namespace audrel::views
