// The picture of every dialog's small help button: a question mark on a blue disc.
#pragma once

#include <QIcon>

// Drawn once and shared; the styles' own help pictures differ between themes and some show none.
const QIcon& HelpButtonIcon();
