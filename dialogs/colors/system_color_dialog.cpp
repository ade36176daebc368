/*
 * Runs Qt's colour dialog as a child widget of a modal dialog window: accepting or rejecting the
 * inner dialog ends the outer one with OK or Cancel, and the helper function turns the outcome
 * into a colour word.
 */
#include "dialogs/colors/system_color_dialog.h"

#include <QColorDialog>
#include <QHBoxLayout>

#include "dialogs/base/dialog_ids.h"
#include "toolkit/colors/color_model.h"
#include "toolkit/colors/color_word.h"

CKVSystemColorDialog::CKVSystemColorDialog(QColor initial, QWidget* parent)
    : CKVDialogWindow(parent), m_initial(initial), m_chosen(initial) {}

bool CKVSystemColorDialog::PrepareModal() {
  ClearEnd();
  // Built and connected once and reused by later runs; connecting again would end the dialog twice
  // for one click.
  if (m_colorDialog == nullptr) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_colorDialog = new QColorDialog(this);
    // Inside this window, not one of its own, and never the desktop's, which tests cannot drive.
    m_colorDialog->setWindowFlags(Qt::Widget);
    m_colorDialog->setOption(QColorDialog::DontUseNativeDialog, true);
    layout->addWidget(m_colorDialog);
    connect(m_colorDialog, &QColorDialog::accepted, this, [this] {
      m_chosen = m_colorDialog->currentColor();
      EndDialog(kIdOk);
    });
    connect(m_colorDialog, &QColorDialog::rejected, this, [this] { EndDialog(kIdCancel); });
  }
  setWindowTitle(m_colorDialog->windowTitle());
  m_colorDialog->setCurrentColor(m_initial);
  // QDialog hides itself when accepted or rejected, so a second run has to show it again.
  m_colorDialog->show();
  return true;
}

KV_COLOR ChooseSystemColor(const KV_COLOR& colour, const KVColorTable* table, QWidget* parent) {
  const COLORREF start = table != nullptr ? ScreenColorOf(colour, table) : 0;
  CKVSystemColorDialog dialog(QColor(RedOf(start), GreenOf(start), BlueOf(start)), parent);
  if (dialog.DoModal() != kIdOk) return colour;
  const QColor chosen = dialog.GetChosenColor();
  return WithNoneBitOf(KV_COLOR::FromRgb(MakeColorRef(chosen.red(), chosen.green(), chosen.blue())), colour);
}
