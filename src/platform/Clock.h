// SPDX-License-Identifier: GPL-3.0-or-later
// The PC clock, replaceable in tests (time stamps of samples, the meter clock).
#pragma once

#include <QDateTime>

namespace audrel::platform {

class Clock
{
public:
    virtual ~Clock() = default;
    [[nodiscard]] virtual QDateTime now() const = 0;
};

class SystemClock final : public Clock
{
public:
    [[nodiscard]] QDateTime now() const override { return QDateTime::currentDateTime(); }
};

} // namespace audrel::platform
