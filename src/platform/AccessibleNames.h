// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader announces for the program's windows and inputs.
// An input beside its caption is named by the caption (QLabel::setBuddy,
// read out as "labelled by"); these cover what a caption cannot: a grid's
// cells, and windows that are plain widgets.
#pragma once

class QLabel;
class QString;
class QWidget;

namespace audrel::platform {

// A caption beside `field` that a screen reader reads as its name, made with
// the field's parent so that both end up side by side in one layout.
[[nodiscard]] QLabel* labelFor(QWidget& field, const QString& caption);

// Names `input` for screen readers when no caption of its own stands beside
// it, such as a cell of a settings grid ("Início 3, Hora"). On Linux a combo
// box is read by its value whatever its accessible name and is named only by
// a label that points at it, so the name also goes into a label of its own
// that is never shown. Call once the input has its place in its window.
void nameInput(QWidget& input, const QString& name);

// A top-level window made of a plain widget is announced as a "filler";
// these announce it as the window or dialog it is.
void announceAsWindow(QWidget& window);
void announceAsDialog(QWidget& window);

} // namespace audrel::platform
