/*
 * Runs the toolkit's colours dialog, with a standard and a custom page beside a preview of the new
 * and current colours. The constructor makes only the fixed controls; DoModal first calls
 * OnInitDialog, which settles the palette, then builds the pages and fills them with the starting
 * colour. On displays below 8 bits per pixel Qt's colour dialog answers instead.
 * RegisterColorsDialog makes all this reachable through the shared dialog opener.
 */
#include "toolkit/colors/color_dialog.h"

#include <QColorDialog>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

#include "model/base/color/color_palette.h"
#include "toolkit/colors/color_bar_host.h"
#include "toolkit/colors/color_model.h"
#include "toolkit/colors/color_pages.h"
#include "toolkit/colors/color_picker_ctrl.h"
#include "toolkit/controls/dialog_units.h"
#include "toolkit/controls/property_sheet_ctrl.h"
#include "toolkit/global_data.h"
#include "toolkit/modal_runner.h"
#include "toolkit/toolkit_context.h"

namespace {

// Deeper displays show every colour as it is; palette displays need a palette.
bool ColourDisplay() { return ToolkitGlobalData().colorDepth >= 8; }

QLabel* CentredLabel(const char* text, QWidget& dialog, int x, int y) {
  auto* label = new QLabel(QString::fromUtf8(text), &dialog);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label->setGeometry(DialogUnitsRect(dialog, x, y, 53, 8));
  return label;
}

}  // namespace

// A palette passed in is borrowed and must outlive the dialog; with none, OnInitDialog makes one.
// Both colours start equal, so OK without a pick returns the initial colour.
CKVSColorDialog::CKVSColorDialog(COLORREF initial, QWidget* parent, const KVColorTable* palette)
    : QDialog(parent), m_currentColor(initial), m_newColor(initial), m_palette(palette) {
  setWindowTitle(QStringLiteral("Colors"));
  setFixedSize(DialogUnitsRect(*this, 0, 0, 222, 180).size());
  m_placeholder = new QLabel(QStringLiteral("Tab Placeholder"), this);
  // Never shown: its rectangle only reserves the place the property sheet takes in OnInitDialog.
  m_placeholder->setGeometry(DialogUnitsRect(*this, 4, 4, 152, 172));
  m_placeholder->hide();
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  ok->setGeometry(DialogUnitsRect(*this, 164, 16, 53, 14));
  cancel->setGeometry(DialogUnitsRect(*this, 164, 34, 53, 14));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, [this] { EndDialog(kKVSIdOk); });
  connect(cancel, &QPushButton::clicked, this, [this] { EndDialog(kKVSIdCancel); });
  m_ok = ok;
  m_cancel = cancel;
  CentredLabel("New", *this, 164, 110);
  CentredLabel("Current", *this, 164, 166);
  m_preview = new CKVSColorPickerCtrl(kPreviewId, this);
  m_preview->setGeometry(DialogUnitsRect(*this, 164, 122, 53, 41));
}

CKVSColorDialog::~CKVSColorDialog() = default;

int CKVSColorDialog::DoModal() {
  OnInitDialog();
  // A non-zero result means the system dialog has already answered, so this one is not run.
  if (m_endedAtStart != 0) return m_endedAtStart;
  return ToolkitModalRunner().Run(*this);
}

void CKVSColorDialog::EndDialog(int result) { done(result); }

void CKVSColorDialog::OnInitDialog() {
  // A second DoModal must not build the sheet and its pages again.
  if (m_initialised) return;
  m_initialised = true;
  if (!ColourDisplay()) {
    m_endedAtStart = RunSystemDialog();
    return;
  }
  if (m_palette == nullptr) {
    // There is no system palette to copy: the default palette of new documents stands in.
    m_ownedPalette = std::make_unique<KVColorTable>();
    InitDefaultColorPalette(*m_ownedPalette);
    m_palette = m_ownedPalette.get();
  }
  m_preview->SetMode(CKVSColorPickerCtrl::kPreview);
  m_preview->SetPalette(m_palette);
  m_preview->SetColor(m_newColor);
  m_preview->SetSecondColor(m_currentColor);

  m_sheet = new CPropertySheetCtrl(u"", this);
  m_standardPage = new CColorPage1(this);
  m_customPage = new CColorPage2(this);
  m_sheet->AddPage(m_standardPage, u"Standard");
  m_sheet->AddPage(m_customPage, u"Custom");
  m_sheet->Create();
  m_sheet->setGeometry(m_placeholder->geometry());
  m_sheet->show();

  // The pages take red, green and blue, so a palette index is resolved first. This has to come
  // after the palette is settled: without one ScreenColorOf gives black for an index.
  const COLORREF rgb = ScreenColorOf(m_currentColor);
  SyncStandardPage(RedOf(rgb), GreenOf(rgb), BlueOf(rgb));
  SyncCustomPage(RedOf(rgb), GreenOf(rgb), BlueOf(rgb));
}

int CKVSColorDialog::RunSystemDialog() {
  QColorDialog system(QColorOf(ScreenColorOf(m_currentColor)), this);
  const int result = ToolkitModalRunner().Run(system);
  // The system dialog's colour is taken whichever way it closed.
  m_newColor = ColorRefOf(system.currentColor());
  return result;
}

COLORREF CKVSColorDialog::ScreenColorOf(COLORREF color) const {
  if (!IsPaletteIndexColor(color)) return color & 0xFFFFFF;
  if (m_palette == nullptr) return 0;
  // The low byte of an index colour picks the entry, 0 to 255; the other bits only mark it as an
  // index.
  return (*m_palette)[color & 0xFF].color.ToRGB(nullptr) & 0xFFFFFF;
}

void CKVSColorDialog::SetNewColor(COLORREF color) {
  // On an 8-bit display a plain colour becomes the index of its nearest palette entry, so
  // m_newColor may hold an index and not RGB. A colour that is an index already passes unchanged.
  if (ToolkitGlobalData().colorDepth == 8 && m_palette != nullptr && !IsPaletteIndexColor(color)) {
    color = PaletteIndexColor(NearestPaletteColor(*m_palette, color & 0xFFFFFF));
  }
  m_newColor = color;
  m_preview->SetColor(color);
  // Painted at once, not queued, so the preview keeps up with quick changes of colour.
  m_preview->repaint();
}

void CKVSColorDialog::SyncStandardPage(int red, int green, int blue) {
  // The pages do not exist before OnInitDialog, nor when the system dialog took over there.
  if (m_standardPage == nullptr) return;
  m_standardPage->Hexagons().SetColorOnly(red, green, blue);
  m_standardPage->Greys().SetColorOnly(red, green, blue);
  // The selection frame moves with the colour.
  m_standardPage->Hexagons().update();
  m_standardPage->Greys().update();
}

void CKVSColorDialog::SyncCustomPage(int red, int green, int blue) {
  if (m_customPage != nullptr) m_customPage->SetRgb(red, green, blue);
}

void CKVSColorDialog::OnSysColorChange() {
  ToolkitGlobalData().UpdateSysColors();
  // A borrowed palette belongs to the caller and is left as it is.
  if (!OwnsPalette()) return;
  if (ColourDisplay()) {
    // Refilled in place, so m_palette goes on pointing at the same table.
    InitDefaultColorPalette(*m_ownedPalette);
    m_preview->SetPalette(m_palette);
    update();
    return;
  }
  // The depth has dropped below 8 bits while the dialog was open: the system dialog takes over and
  // its result ends this one.
  hide();
  EndDialog(RunSystemDialog());
}

bool CKVSColorDialog::event(QEvent* event) {
  const bool handled = QDialog::event(event);
  // Waits for OnInitDialog, since the handler needs the palette settled there, and stays quiet
  // once the system dialog has answered at the start.
  if (event->type() == QEvent::ApplicationPaletteChange && m_initialised && m_endedAtStart == 0) OnSysColorChange();
  return handled;
}

bool CKVSColorDialog::OnCommand(uint32_t id, uint32_t code) {
  (void)code;
  // The preview shows; a click on it picks nothing.
  return id == kPreviewId;
}

// Until this has run, the opener does not know the toolkit's dialog. The dialog is built without a
// palette, so it makes its own, and *chosen is written only on OK.
void RegisterColorsDialog() {
  SetColorDialogOpener([](QWidget* parent, COLORREF initial, bool systemDialog, COLORREF* chosen) {
    if (systemDialog) return RunSystemColorDialog(parent, initial, chosen);
    CKVSColorDialog dialog(initial, parent);
    if (dialog.DoModal() != kKVSIdOk) return false;
    *chosen = dialog.GetColor();
    return true;
  });
}
