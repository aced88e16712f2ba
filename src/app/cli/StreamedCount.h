// SPDX-License-Identifier: GPL-3.0-or-later
// The samples of a command's data file counted as they are read, through one
// reused buffer whatever the file's length: what stats and assess share.
#pragma once

#include "CommandFrame.h"
#include "files/DataFileStream.h"
#include "files/Reanalysis.h"

#include <functional>
#include <optional>

namespace audrel::cli {

// The settings to count with, from what a first look at the file found (its
// head, a logged set's interval, the date of its first stamp); nullopt with
// the reason in `error`.
using SettingsChoice = std::function<std::optional<files::ReanalysisSettings>(
    const files::FileOutline& outline, QString* error)>;

struct StreamedCount
{
    files::DataFileContents contents; // the file's items, without its samples
    files::Reanalysis counted; // the samples counted with the chosen settings
};

// Counts the run's data file with the settings `choose` gives (a first pass
// comes before when a logged set's interval or, with `needsFirstDay`, the
// date of a time alone is needed). nullopt after printing why: the file
// cannot be read, is no complete data file, or the settings cannot be used.
[[nodiscard]] std::optional<StreamedCount> countStreamed(
    CommandRun& run, bool needsFirstDay, const SettingsChoice& choose);

} // namespace audrel::cli
