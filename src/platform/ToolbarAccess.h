// SPDX-License-Identifier: GPL-3.0-or-later
// A toolbar's picture buttons for the keyboard and for screen readers. An
// action keeps its key as its text (the windows find their commands by it),
// and a button without a name of its own would be read out by that key; a
// toolbar's buttons take no focus unless told to, so Tab would pass them by.
#pragma once

class QToolBar;

namespace audrel::platform {

// Gives every button of the toolbar the words of its tooltip as its accessible
// name and the tooltip with the shortcut as its description, and keeps both
// current when an action's tooltip or shortcut changes later. Tab reaches
// each button (a greyed one is passed by) and Space presses it.
void makeToolbarAccessible(QToolBar& toolbar);

} // namespace audrel::platform
