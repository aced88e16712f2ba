// SPDX-License-Identifier: GPL-3.0-or-later
// A test that needs a part the machine may lack (a program such as
// pdftotext, a PostgreSQL server, pseudo-terminals): on a developer's machine
// it skips itself and says why; on the build server (CI set, as every CI
// service sets it) it fails with the same reason, since the scripts install
// every package a test needs and a skip there would hide a failure.
#pragma once

#include <QtGlobal>

#include <gtest/gtest.h>

namespace audrel::testsupport {

[[nodiscard]] inline bool onBuildServer()
{
    return !qEnvironmentVariableIsEmpty("CI");
}

} // namespace audrel::testsupport

// Ends the test (in a TEST body or SetUp) when its part is missing; `reason`
// may be streamed: AUDREL_NEEDS(found, "pdftotext is not installed").
#define AUDREL_NEEDS(present, reason)                                                              \
    if (present) {                                                                                 \
    } else if (::audrel::testsupport::onBuildServer())                                             \
        FAIL() << "missing on the build server (CI is set), where nothing may be skipped: "        \
               << reason;                                                                          \
    else                                                                                           \
        GTEST_SKIP() << reason
