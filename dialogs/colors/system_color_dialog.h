// The desktop-independent colour chooser (Qt's own, never the desktop's), embedded in a dialog
// that runs through the dialog runner so tests answer it like any other.
#pragma once

#include <QColor>
#include <QColorDialog>
#include <QPointer>

#include "dialogs/base/dialog_window.h"
#include "model/base/color/color.h"

class CKVSystemColorDialog : public CKVDialogWindow {
 public:
  CKVSystemColorDialog(QColor initial, QWidget* parent);

  bool PrepareModal() override;
  // Null before the first run.
  QColorDialog* GetColorDialog() const { return m_colorDialog; }
  // The colour chosen at OK; the initial one before.
  QColor GetChosenColor() const { return m_chosen; }

 private:
  QColor m_initial;
  QColor m_chosen;
  QPointer<QColorDialog> m_colorDialog;  // a child of this window
};

// Asks for any colour, starting at the colour resolved through the table (black without one).
// OK gives an RGB colour word keeping the no-colour bit of `colour`; Cancel gives `colour` back.
KV_COLOR ChooseSystemColor(const KV_COLOR& colour, const KVColorTable* table, QWidget* parent);
