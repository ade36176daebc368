/*
 * Fills the print items from the sheet's working properties and layout, then turns clicks and
 * picks into changes of the two. Buttons arrive through OnCommand, while the zoom and fit-to lists
 * are connected to lambdas in ConnectItems. A change is written first, directly or through a sheet
 * setter, and the miniature is redrawn last from the result. The page keeps no print values of its
 * own: the working properties carry them until ApplyToDocument copies them to the document.
 * Without a printer or a paper size the items are disabled and the miniature is left alone.
 */
#include "documents/properties/print_page.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QIcon>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>

#include <array>
#include <cmath>
#include <string>

#include "dialogs/base/controls.h"
#include "dialogs/base/data_exchange.h"
#include "dialogs/base/dialog_template.h"
#include "documents/kalven_doc.h"
#include "documents/printing/print_layout.h"
#include "documents/properties/doc_prop_sheet.h"
#include "model/base/number_text.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "shell/frame/active_window.h"
#include "toolkit/command_window.h"
#include "toolkit/commands/command_ids.h"

namespace {

// Percentages, largest first. SelectZoom stops at the first row not above the zoom it looks for,
// so a new value must keep this descending order.
constexpr std::array<int32_t, 6> kZoomRows = {400, 200, 125, 100, 75, 50};
constexpr std::array<int32_t, 5> kFitToRows = {1, 2, 4, 8, 16};
// In pixels. The pictures derive their parts from it by whole-number division: a grid cell is (16
// - 2) / 3 = 4 pixels wide and half a picture is 8.
constexpr int kPictureSide = 16;

KVDialogTemplate PrintPageTemplate() {
  using K = KVItemKind;
  KVDialogTemplate page{kPrintPageTemplateId,
                        u"Printing",
                        280,
                        200,
                        {
                            {K::kGroupBox, -1, u"Print Zoom", 7, 4, 130, 60},
                            {K::kRadioButton, kPrintActualSizeRadio, u"Actual Size", 13, 16, 60, 10},
                            {K::kRadioButton, kPrintAdjustToRadio, u"Adjust to", 13, 31, 50, 10},
                            {K::kRadioButton, kPrintFitToRadio, u"Fit to", 13, 46, 50, 10},
                            {K::kDropDown, kPrintZoomCombo, u"", 66, 29, 50, 80},
                            {K::kDropList, kPrintFitToList, u"", 66, 44, 34, 80},
                            {K::kStatic, -1, u"page(s)", 103, 46, 30, 8},
                            {K::kGroupBox, -1, u"Paper Orientation", 7, 68, 130, 28},
                            {K::kRadioButton, kPrintPortraitRadio, u"Portrait", 13, 80, 50, 10},
                            {K::kRadioButton, kPrintLandscapeRadio, u"Landscape", 70, 80, 60, 10},
                            {K::kCheckBox, kPrintDirectionCheck, u"Layout Direction:", 7, 102, 80, 10},
                            {K::kRadioButton, kPrintDirectionAcrossRadio, u"", 90, 100, 20, 14},
                            {K::kRadioButton, kPrintDirectionDownRadio, u"", 114, 100, 20, 14},
                            {K::kStatic, -1, u"Justification:", 7, 122, 60, 8},
                            {K::kPushButton, kPrintSetupButton, u"Print Page Setup...", 7, 170, 80, 14},
                            {K::kCheckBox, kPrintBackgroundsCheck, u"Print background pages separately", 7, 154,
                             136, 10},
                            {K::kStatic, kPrintMiniatureFrame, u"", 145, 8, 128, 176},
                        }};
  // The justification buttons form a 3 x 3 grid, and a button's id offset is its cell number.
  // Button 5 lands at x = 70 + 2 * 18 = 106 and y = 118 + 1 * 11 = 129. The last row ends at 118 +
  // 22 + 10 = 150, just above the background check box at 154.
  for (int32_t i = 0; i < kPrintJustificationCount; ++i) {
    page.items.push_back({K::kPushButton, kPrintFirstJustification + i, u"", 70 + (i % 3) * 18,
                          118 + (i / 3) * 11, 17, 10});
  }
  return page;
}

// A sheet with the page drawn in cell `cell` of its 3 x 3 grid.
QIcon JustificationPicture(int32_t cell) {
  QPixmap picture(kPictureSide, kPictureSide);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setPen(Qt::black);
  // A one-pixel outline reaches one pixel beyond the given width and height, so 15 here covers
  // pixels 0 to 15.
  painter.drawRect(0, 0, kPictureSide - 1, kPictureSide - 1);
  const int third = (kPictureSide - 2) / 3;
  // The 1 skips the outline. Cell 5 is column 2 of row 1, so its square starts at x = 1 + 2 * 4 =
  // 9 and y = 1 + 4 = 5.
  painter.fillRect(1 + (cell % 3) * third, 1 + (cell / 3) * third, third, third, Qt::darkBlue);
  return QIcon(picture);
}

// Two numbered sheets side by side (across first) or one above the other (down first).
QIcon DirectionPicture(bool downFirst) {
  QPixmap picture(kPictureSide, kPictureSide);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setPen(Qt::black);
  const int half = kPictureSide / 2;
  // Both outlines are half the picture along the tiling direction and touch without overlapping:
  // side by side, the first takes columns 0 to 7 and the second columns 8 to 15.
  painter.drawRect(0, 0, downFirst ? kPictureSide - 1 : half - 1, downFirst ? half - 1 : kPictureSide - 1);
  painter.drawRect(downFirst ? 0 : half, downFirst ? half : 0, downFirst ? kPictureSide - 1 : half - 1,
                   downFirst ? half - 1 : kPictureSide - 1);
  painter.setPen(Qt::darkBlue);
  // The blue line runs through both sheets in the direction in which they follow each other.
  if (downFirst) {
    painter.drawLine(half, 2, half, kPictureSide - 3);
  } else {
    painter.drawLine(2, half, kPictureSide - 3, half);
  }
  return QIcon(picture);
}

// A row's percentage is its item data, and the text with the percent sign is for display. Whoever
// adds a row must therefore set its data too, or the search in SelectZoom goes wrong.
int32_t ZoomOfRow(const CKVComboBoxControl& list, int32_t row) { return static_cast<int32_t>(list.GetItemData(row)); }

// The edit text as the page has always read it: leading digits, 0 for none.
int32_t LeadingWholeNumber(const std::u16string& text) {
  // Reading stops at the first character that is no digit, so "75 %" gives 75 and "120.5" gives
  // 120. A sign is no digit either: "-5" gives 0.
  int32_t value = 0;
  size_t at = 0;
  while (at < text.size() && text[at] == u' ') ++at;
  for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at) {
    // Checked before multiplying, so the result stays at or below 100000 * 10 + 9 = 1000009 and
    // cannot overflow. "1234567" stops at 123456.
    if (value > 100000) break;  // no zoom is that large
    value = value * 10 + (text[at] - u'0');
  }
  return value;
}

}  // namespace

CPrintPage::CPrintPage() : CDocPropPage(PrintPageTemplate()) {}

CPrintPage::~CPrintPage() = default;

// A reference into the sheet's working copy, so writing through it changes what the rest of the
// sheet reads. The page must already belong to a sheet.
CKVDocProps& CPrintPage::Props() const { return GetDocSheet()->GetWorkingProps(); }

// Pictures come first because they make the justification buttons checkable, which
// CheckJustification relies on. The miniature is set up before the printer test, so it is there
// even when the rest of the page is disabled.
bool CPrintPage::OnInitDialog() {
  CDocPropPage::OnInitDialog();
  SetPictures();
  ConnectItems();
  m_miniature = new CLayoutMiniature;
  if (m_miniature->SubclassDlgItem(kPrintMiniatureFrame, *this)) {
    m_miniature->show();
    GetDocSheet()->InitLayoutPreview(*m_miniature);
  } else {
    // Deleting the widget clears the QPointer, so RedrawMiniature and DisableAll then see null and
    // not a dangling pointer.
    delete m_miniature.data();
  }
  CKVPrintLayout& layout = GetDocSheet()->GetLayout();
  // Leaves before the lists are filled, as what follows takes its values from a layout with a
  // printer.
  if (!layout.HasPrinter()) {
    DisableAll();
    return true;
  }
  const CKVDocProps::PrintLayout& print = Props().GetPrintLayout();
  UpdateDirectionItems();
  CKVComboBoxControl fitTo(this, kPrintFitToList);
  fitTo.ResetContent();
  for (const int32_t pages : kFitToRows) {
    const int32_t row = fitTo.AddString(FormatDecimalText(pages));
    fitTo.SetItemData(row, pages);
    // Only an exact match is selected here: a stored count of 3 matches no row.
    if (pages == print.layoutInteger) fitTo.SetCurSel(row);
  }
  CKVComboBoxControl zoom(this, kPrintZoomCombo);
  zoom.ResetContent();
  for (const int32_t percent : kZoomRows) {
    const int32_t row = zoom.AddString(FormatDecimalText(percent) + u" %");
    zoom.SetItemData(row, percent);
  }
  // Drops any selection made while the rows were added, so SelectZoom begins with a full search.
  zoom.SetCurSel(-1);
  // The layout's zoom may have a fraction but rows hold whole percentages: 86.6 is looked up as
  // 87, which then gets a row of its own.
  SelectZoom(static_cast<int32_t>(std::lround(layout.GetPrintZoom())));
  CKVControl(this, kPrintActualSizeRadio).SetCheck(print.sizeType == 0 ? 1 : 0);
  CKVControl(this, kPrintAdjustToRadio).SetCheck(print.sizeType == 1 ? 1 : 0);
  CKVControl(this, kPrintFitToRadio).SetCheck(print.sizeType == 2 ? 1 : 0);
  EnableZoomLists();
  CheckJustification();
  CKVControl(this, kPrintBackgroundsCheck).SetCheck(print.backgroundsSeparately != 0 ? 1 : 0);
  const auto [paperWidth, paperHeight] = layout.GetPaperSize();
  // A printer can be present and still report no paper. The items are then disabled, but the
  // orientation is marked all the same.
  if (paperWidth == 0 || paperHeight == 0) DisableAll();
  CKVControl(this, layout.IsPortrait() ? kPrintPortraitRadio : kPrintLandscapeRadio).SetCheck(1);
  RedrawMiniature();
  return true;
}

// Does nothing until the items exist. Each path returns true, so the page never refuses to be
// shown.
bool CPrintPage::OnSetActive() {
  CDocPropDlg* sheet = GetDocSheet();
  if (sheet == nullptr || !IsInitialised()) return true;
  // The direction items depend on how the layout tiles at this moment, so they are brought up to
  // date on activation. Without a printer this is skipped, since it could enable items that
  // DisableAll turned off.
  if (sheet->GetLayout().HasPrinter()) UpdateDirectionItems();
  if (sheet->TakeMiniatureRefresh(*this)) RedrawMiniature();
  return true;
}

void CPrintPage::SetPictures() {
  for (int32_t i = 0; i < kPrintJustificationCount; ++i) {
    if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(kPrintFirstJustification + i))) {
      // The template creates plain push buttons, and Qt ignores setChecked on a button that is not
      // checkable.
      button->setCheckable(true);
      button->setIcon(JustificationPicture(i));
    }
  }
  if (auto* across = qobject_cast<QAbstractButton*>(GetDlgItem(kPrintDirectionAcrossRadio))) {
    across->setIcon(DirectionPicture(false));
  }
  if (auto* down = qobject_cast<QAbstractButton*>(GetDlgItem(kPrintDirectionDownRadio))) {
    down->setIcon(DirectionPicture(true));
  }
}

// Qt emits activated for a user's pick, not for a selection set by code, so filling the lists or
// calling SelectZoom does not come back here as a new setting.
void CPrintPage::ConnectItems() {
  auto* zoom = qobject_cast<QComboBox*>(GetDlgItem(kPrintZoomCombo));
  if (zoom != nullptr) {
    // The page keeps the rows itself.
    zoom->setInsertPolicy(QComboBox::NoInsert);
    connect(zoom, &QComboBox::activated, this, [this](int row) {
      GetDocSheet()->SetPrintZoom(static_cast<double>(ZoomOfRow(CKVComboBoxControl(this, kPrintZoomCombo), row)));
      UpdateDirectionItems();
      RedrawMiniature();
    });
    if (QLineEdit* edit = zoom->lineEdit()) {
      // Also fires when the field merely loses focus, so an unchanged text sets its zoom again. A
      // picked row's "75 %" reads back as 75, and a text without leading digits is passed on as 0.
      connect(edit, &QLineEdit::editingFinished, this, [this] {
        std::u16string text;
        CKVEditComboBoxControl(this, kPrintZoomCombo).GetEditText(text);
        GetDocSheet()->SetPrintZoom(static_cast<double>(LeadingWholeNumber(text)));
        UpdateDirectionItems();
        RedrawMiniature();
      });
    }
  }
  if (auto* fitTo = qobject_cast<QComboBox*>(GetDlgItem(kPrintFitToList))) {
    connect(fitTo, &QComboBox::activated, this, [this](int row) {
      // The number of sheets comes from the row's data: row 2 stands for 4 pages, not 2.
      GetDocSheet()->SetFitToPages(static_cast<int32_t>(CKVComboBoxControl(this, kPrintFitToList).GetItemData(row)));
      UpdateDirectionItems();
      RedrawMiniature();
    });
  }
}

// Cases that write the working fields directly call Recalculate themselves, while those that go
// through a setter of the sheet leave the layout to it. The miniature is redrawn after either.
void CPrintPage::OnCommand(int32_t id) {
  CDocPropDlg& sheet = *GetDocSheet();
  CKVDocProps::PrintLayout& print = Props().GetPrintLayout();
  if (id >= kPrintFirstJustification && id < kPrintFirstJustification + kPrintJustificationCount) {
    // The offset from the first button is the stored value, counted row by row: id 1241 gives 4,
    // the middle cell.
    print.justification = id - kPrintFirstJustification;
    Recalculate();
    // A click toggles a checkable button, so clicking the chosen one would release it. Setting all
    // nine again keeps exactly the chosen one down.
    CheckJustification();
    RedrawMiniature();
    return;
  }
  switch (id) {
    case kPrintDirectionCheck:
      // Flips the stored value without asking the check box; UpdateDirectionItems sets the box
      // from that value.
      print.usePlacing = print.usePlacing != 0 ? 0 : 1;
      Recalculate();
      break;
    case kPrintDirectionAcrossRadio:
    case kPrintDirectionDownRadio:
      print.placementMethod = id == kPrintDirectionDownRadio ? 1 : 0;
      Recalculate();
      break;
    case kPrintActualSizeRadio:
    case kPrintAdjustToRadio:
    case kPrintFitToRadio:
      // The modes 0, 1 and 2 are those of sizeType. EnableZoomLists reads sizeType back, so it has
      // to follow this call.
      sheet.SetPrintZoomMode(id == kPrintActualSizeRadio ? 0 : id == kPrintAdjustToRadio ? 1 : 2);
      EnableZoomLists();
      UpdateDirectionItems();
      break;
    case kPrintPortraitRadio:
    case kPrintLandscapeRadio:
      sheet.SetPrintOrientation(id == kPrintPortraitRadio ? 1 : 0);
      UpdateDirectionItems();
      break;
    case kPrintBackgroundsCheck:
      print.backgroundsSeparately = CKVControl(this, kPrintBackgroundsCheck).GetCheck() == 1 ? 1 : 0;
      Recalculate();
      break;
    case kPrintSetupButton:
      RunPrinterSetup();
      break;
    default:
      // An id that is not handled here changes nothing, so the redraw is skipped as well.
      return;
  }
  RedrawMiniature();
}

// Relies on rows in descending order. With 400, 200, 125, 100, 75 and 50, a zoom of 90 passes the
// first four, is inserted before 75 as row 4 and selected; 500 becomes row 0, and 30 finds no
// place. Inserted rows stay in the list for later calls.
void CPrintPage::SelectZoom(int32_t zoom) {
  CKVComboBoxControl list(this, kPrintZoomCombo);
  const int32_t current = list.GetCurSel();
  if (current >= 0 && ZoomOfRow(list, current) == zoom) return;
  for (int32_t row = 0; row < list.GetCount(); ++row) {
    const int32_t value = ZoomOfRow(list, row);
    if (value > zoom) continue;
    if (value < zoom) {
      list.InsertString(row, FormatDecimalText(zoom) + u" %");
      list.SetItemData(row, zoom);
    }
    list.SetCurSel(row);
    return;
  }
  list.SetCurSel(-1);
}

void CPrintPage::EnableZoomLists() {
  const int32_t mode = Props().GetPrintLayout().sizeType;
  CKVControl(this, kPrintZoomCombo).SetEnabled(mode == 1);
  CKVControl(this, kPrintFitToList).SetEnabled(mode == 2);
}

// Reads tiling from the layout, so call it after the layout has taken a change. It sets both the
// marks and the enabled state of the three direction items.
void CPrintPage::UpdateDirectionItems() {
  const CKVDocProps::PrintLayout& print = Props().GetPrintLayout();
  CKVPrintLayout& layout = GetDocSheet()->GetLayout();
  CKVControl(this, kPrintDirectionAcrossRadio).SetCheck(print.placementMethod == 0 ? 1 : 0);
  CKVControl(this, kPrintDirectionDownRadio).SetCheck(print.placementMethod == 1 ? 1 : 0);
  const bool across = layout.NeedsTilingAcross();
  const bool down = layout.NeedsTilingDown();
  // The order of sheets can be chosen when tiling is needed both ways or neither way. If sheets
  // follow each other in one direction only, the radios are disabled.
  const bool radios = print.usePlacing != 0 && across == down;
  CKVControl(this, kPrintDirectionCheck).SetCheck(print.usePlacing != 0 ? 1 : 0);
  CKVControl(this, kPrintDirectionCheck)
      .SetEnabled(print.usePlacing != 0 ? !layout.IsPageLargerThanSheet() : (across || down));
  CKVControl(this, kPrintDirectionAcrossRadio).SetEnabled(radios);
  CKVControl(this, kPrintDirectionDownRadio).SetEnabled(radios);
}

// A stored value outside 0 to 8 leaves all the buttons up.
void CPrintPage::CheckJustification() {
  const int32_t chosen = Props().GetPrintLayout().justification;
  for (int32_t i = 0; i < kPrintJustificationCount; ++i) {
    if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(kPrintFirstJustification + i))) {
      button->setChecked(i == chosen);
    }
  }
}

// Goes by the stored orientation, where 0 is landscape, while OnInitDialog asks the layout.
// RunPrinterSetup therefore stores the layout's orientation before calling this.
void CPrintPage::CheckOrientation() {
  const bool portrait = Props().GetStoredPaperOrientation() != 0;
  CKVControl(this, kPrintPortraitRadio).SetCheck(portrait ? 1 : 0);
  CKVControl(this, kPrintLandscapeRadio).SetCheck(portrait ? 0 : 1);
}

void CPrintPage::RunPrinterSetup() {
  // The application's print setup chooses the printer all documents print on.
  SendCommandTo(GetMainWindow(), kCommandPageSetup);
  // The settings are read right after the command, so it must have run to its end by then.
  CKVPrintLayout& layout = GetDocSheet()->GetLayout();
  layout.SetPrinter(GetCurrentPrinterSettings(), false);
  // Without a printer the working properties keep their former paper, orientation and zoom.
  if (!layout.HasPrinter()) return;
  CKVDocProps& props = Props();
  const auto [width, height] = layout.GetPaperSize();
  props.SetStoredPaperSize(width, height);
  props.SetStoredPaperOrientation(layout.IsPortrait() ? 1 : 0);
  CKVDocProps::PrintLayout& print = props.GetPrintLayout();
  // A zoom that came with the printer settings wins over the page's own. With actual size at 100
  // and a layout at 80, the mode becomes 1, the zoom 80, and the list gains a row for 80 between
  // 100 and 75.
  if (layout.GetPrintZoom() != print.zoom) {
    if (print.sizeType != 1) {
      print.sizeType = 1;
      CKVControl(this, kPrintActualSizeRadio).SetCheck(0);
      CKVControl(this, kPrintAdjustToRadio).SetCheck(1);
      CKVControl(this, kPrintFitToRadio).SetCheck(0);
      EnableZoomLists();
    }
    print.zoom = layout.GetPrintZoom();
    SelectZoom(static_cast<int32_t>(std::lround(print.zoom)));
  }
  // Comes after the working properties are written and before UpdateDirectionItems, which asks the
  // layout about tiling.
  Recalculate();
  CheckOrientation();
  UpdateDirectionItems();
}

// Touches the layout alone; marks, enabled states and the miniature are up to the caller.
void CPrintPage::Recalculate() { GetDocSheet()->GetLayout().Recalculate(); }

void CPrintPage::RedrawMiniature() {
  if (m_miniature) GetDocSheet()->RefreshLayoutPreview(m_miniature);
}

void CPrintPage::DisableAll() {
  // The miniature stays as it is: it shows that there is no printer.
  for (QWidget* item : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (item != m_miniature.data()) item->setEnabled(false);
  }
}

// Needs no initialised items, because its values come from the working properties and the layout,
// not from the controls.
void CPrintPage::ApplyToDocument(CKalvenDoc& document) {
  using Setting = CKVDocument::PrintSetting;
  CKVDocument& model = document.Model();
  CKVDocProps& props = Props();
  const CKVDocProps::PrintLayout& print = props.GetPrintLayout();
  // Whole-number settings are widened to double so that one table and one loop can write them with
  // the zoom.
  const std::array<std::pair<Setting, double>, 8> settings = {{
      {Setting::kUsePlacing, print.usePlacing},
      {Setting::kPlacementMethod, print.placementMethod},
      {Setting::kSizeType, print.sizeType},
      {Setting::kZoom, print.zoom},
      {Setting::kLayoutInteger, print.layoutInteger},
      {Setting::kJustification, print.justification},
      {Setting::kPaperOrientation, props.GetStoredPaperOrientation()},
      {Setting::kBackgroundsSeparately, print.backgroundsSeparately},
  }};
  for (const auto& [setting, value] : settings) model.SetPrintSetting(setting, value, true);
  const bool followsPrinter = props.GetPageSizeKind() == CKVDocProps::kStoredPaper;
  if (followsPrinter) {
    const auto [width, height] = GetDocSheet()->GetLayout().GetPaperSize();
    // A layout without paper reports a zero size; the stored paper is then kept.
    if (width != 0 && height != 0) props.SetStoredPaperSize(width, height);
  }
  // A page that follows the printer takes the new paper; an unchanged paper records no step.
  model.SetStoredPaperSize(props.GetStoredPaperWidth(), props.GetStoredPaperHeight(), true);
}
