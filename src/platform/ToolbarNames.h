// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader says for a toolbar's picture buttons. An action keeps
// its key as its text (the windows find their commands by it), and a button
// without a name of its own would be read out by that key.
#pragma once

class QToolBar;

namespace audrel::platform {

// Gives every button of the toolbar the words of its tooltip as its accessible
// name and the tooltip with the shortcut as its description, and keeps both
// current when an action's tooltip or shortcut changes later.
void nameToolbarButtons(QToolBar& toolbar);

} // namespace audrel::platform
