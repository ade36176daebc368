/*
 * Edits a private copy of a document's web-page export settings and writes the copy back when OK
 * is accepted. The constructor takes the copy, OnInitDialog shows it, and the colour and picture
 * sub-dialogs change it while the window is open. The format radios and the switches are read in
 * OnOK. When the exporter supplies a page list, its rows carry page indexes, and OnOK clears the
 * export flag of pages left unselected. Page list, target path, zoom and registry are set by the
 * caller through the setters, each of them optional.
 */
#include "dialogs/export/html_props_dialog.h"

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QTreeWidget>
#include <filesystem>
#include <system_error>

#include "dialogs/base/controls.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/colors/color_dlg.h"
#include "dialogs/export/image_prompt.h"
#include "formats/registry/format_info.h"
#include "formats/registry/format_registry.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "platform/ui_host.h"
#include "platform/text_encoding.h"

namespace {

constexpr int kHtmlPageColumnWidth = 400;
// Every colour depth: black and white, grayscale, indexed, true colour.
constexpr uint8_t kAllColourDepths = 0x0F;

KVDialogTemplate HtmlPropsTemplate() {
  return {.id = kHtmlPropsDialogId,
          .caption = u"HTML Properties",
          .cx = 280,
          .cy = 176,
          .items = {
              {KVItemKind::kGroupBox, -1, u"Images", 7, 7, 128, 70},
              {KVItemKind::kRadioButton, kHtmlGifRadio, u"&GIF format", 14, 19, 70, 10},
              {KVItemKind::kRadioButton, kHtmlPngRadio, u"&PNG format", 14, 31, 70, 10},
              {KVItemKind::kRadioButton, kHtmlJpegRadio, u"&JPEG format", 14, 43, 70, 10},
              {KVItemKind::kPushButton, kHtmlImagePropertiesButton, u"Image properties...", 14, 57, 80, 14},
              {KVItemKind::kStatic, -1, u"Background:", 142, 11, 50, 8},
              {KVItemKind::kPushButton, kHtmlBackgroundButton, u"", 196, 7, 40, 14},
              {KVItemKind::kCheckBox, kHtmlHyperlinksCheck, u"Export object's hyperlinks", 142, 27, 130, 10},
              {KVItemKind::kCheckBox, kHtmlNavigationCheck, u"Add previous/next page links", 142, 39, 130, 10},
              {KVItemKind::kCheckBox, kHtmlLinkedDocsCheck, u"&Export linked documents", 142, 51, 130, 10},
              {KVItemKind::kCheckBox, kHtmlCreateFolderCheck, u"&Create folder", 142, 63, 130, 10},
              {KVItemKind::kStatic, -1, u"Pages to export:", 7, 83, 100, 8},
              {KVItemKind::kListView, kHtmlPageList, u"", 7, 93, 266, 56},
              {KVItemKind::kDefPushButton, kIdOk, u"OK", 169, 155, 50, 14},
              {KVItemKind::kPushButton, kIdCancel, u"Cancel", 223, 155, 50, 14},
              {KVItemKind::kHelpButton, kIdHelpButton, u"", 7, 155, 14, 14},
          }};
}

// Ties a check box to the settings field it edits through a pointer to member. OnInitDialog and
// OnOK both loop over kSwitches, so one new row there is enough to load and store another switch.
struct SwitchItem {
  int32_t id;
  uint8_t KVExportSettings::*field;
};
constexpr SwitchItem kSwitches[] = {{kHtmlHyperlinksCheck, &KVExportSettings::hyperlinks},
                                    {kHtmlNavigationCheck, &KVExportSettings::navButtons},
                                    {kHtmlLinkedDocsCheck, &KVExportSettings::linkedDocs},
                                    {kHtmlCreateFolderCheck, &KVExportSettings::createFolder}};

// The position in this array is the image format number: OnInitDialog indexes it with imageFormat
// and EditImageProperties turns the checked position back into a format. The order must therefore
// match the kHtmlImage constants.
constexpr int32_t kFormatRadios[] = {kHtmlGifRadio, kHtmlPngRadio, kHtmlJpegRadio};

// "Selection" lists only the page the selection is on.
constexpr int32_t kRangeSelection = 2;
// The size mode that takes the view's zoom.
constexpr int32_t kSizeAsShown = 1;

}  // namespace

CKVHTMLPropDlg::CKVHTMLPropDlg(CKVDocument* document, QWidget* parent)
    : CKVDialog(HtmlPropsTemplate(), parent), m_document(document) {
  if (document != nullptr) m_settings = document->GetFileState().exportSettings;
  m_createFolderAtStart = m_settings.createFolder;
}

void CKVHTMLPropDlg::SetPageList(std::vector<KVHtmlPageEntry>* entries, int32_t currentIndex) {
  m_pages = entries;
  m_currentPage = currentIndex;
  // Before the window exists the list is only remembered, and OnInitDialog fills the control
  // later. With a window the rows are rebuilt at once.
  if (!HasWindow()) return;
  CKVControl list(this, kHtmlPageList);
  if (m_pages != nullptr) {
    list.Enable();
  } else {
    list.Disable();
  }
  FillPageList();
}

KVImageSizeRecord CKVHTMLPropDlg::GetImageRecord() const {
  KVImageSizeRecord record;
  record.range = m_settings.saveType;
  record.sizeMode = m_settings.sizeType;
  record.quality = m_settings.quality;
  record.width = static_cast<int32_t>(m_settings.width);
  record.height = static_cast<int32_t>(m_settings.height);
  record.zoom = m_settings.sizeType == kSizeAsShown ? m_viewZoom : 1.0;
  // An index outside the list, such as the initial -1, leaves the record's page as it was
  // constructed, and EditImageProperties then falls back to the active page.
  if (m_pages != nullptr && m_currentPage >= 0 && m_currentPage < static_cast<int32_t>(m_pages->size())) {
    record.page = (*m_pages)[static_cast<size_t>(m_currentPage)].page;
  }
  return record;
}

bool CKVHTMLPropDlg::OnInitDialog() {
  CKVDialog::OnInitDialog();
  auto* list = qobject_cast<QTreeWidget*>(FindDialogItem(this, kHtmlPageList));
  if (list == nullptr || FindDialogItem(this, kHtmlBackgroundButton) == nullptr) return true;
  // Keeps the index inside kFormatRadios: a stored format below 0 or above 2 selects the first
  // radio.
  const int32_t format = m_settings.imageFormat >= 0 && m_settings.imageFormat <= 2 ? m_settings.imageFormat : 0;
  CKVButtonControl(this, kFormatRadios[format]).SetCheck(1);
  for (const SwitchItem& item : kSwitches) CKVButtonControl(this, item.id).SetCheck(m_settings.*item.field != 0 ? 1 : 0);
  ShowBackground();
  // A click picks a page in or out, as the user goes down the list.
  list->setSelectionMode(QAbstractItemView::MultiSelection);
  list->setHeaderHidden(true);
  CKVListControl(this, kHtmlPageList).InsertColumn(0, {u"", kHtmlPageColumnWidth});
  // Comes after the column and the selection mode are set, since the rows go into that column and
  // several of them can be inserted already selected.
  FillPageList();
  list->setEnabled(m_pages != nullptr);
  return true;
}

// Rebuilds the rows from m_pages, which drops the selection the user made so far. Each row keeps
// its page's index in param because row and page numbers can differ: with the "Selection" range
// and current page 2, the list has one row, row 0, whose param is 2.
void CKVHTMLPropDlg::FillPageList() {
  CKVListControl list(this, kHtmlPageList);
  list.DeleteAllItems();
  if (m_pages == nullptr) return;
  for (int32_t i = 0; i < static_cast<int32_t>(m_pages->size()); ++i) {
    const KVHtmlPageEntry& entry = (*m_pages)[static_cast<size_t>(i)];
    if (m_settings.saveType == kRangeSelection) {
      if (i != m_currentPage) continue;
      list.InsertItem({.item = -1, .text = entry.name, .param = i, .state = kListItemSelected});
      continue;
    }
    // Background pages start unselected, so they are left out of the export unless the user picks
    // them.
    const bool background = entry.page != nullptr && entry.page->IsBackground();
    list.InsertItem({.item = -1,
                     .text = background ? entry.name + kHtmlBackgroundPageMark : entry.name,
                     .param = i,
                     .state = background ? 0u : kListItemSelected});
  }
}

void CKVHTMLPropDlg::ShowBackground() {
  auto* button = qobject_cast<QAbstractButton*>(FindDialogItem(this, kHtmlBackgroundButton));
  if (button == nullptr) return;
  // The colour word holds red in its lowest byte, then green, then blue. For 0x336699 the swatch
  // gets red 0x99, green 0x66 and blue 0x33.
  const uint32_t rgb = m_settings.backgroundColor.GetWord() & 0xFFFFFF;
  QPixmap swatch(40, 12);
  swatch.fill(QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>(rgb >> 16)));
  button->setIcon(QIcon(swatch));
  button->setIconSize(swatch.size());
}

void CKVHTMLPropDlg::ChooseBackground() {
  CKVColorDlg dialog(m_settings.backgroundColor, this);
  if (dialog.DoModal() != kIdOk) return;
  KV_COLOR chosen(dialog.GetColor().GetWord());
  // The page's background is written as a web colour, so a palette entry becomes its RGB value.
  if (!chosen.IsRgb()) {
    const KVColorTable* table = m_document != nullptr ? &m_document->GetColorTable() : nullptr;
    const uint32_t rgb = chosen.ToRGB(table);
    // A colour that has no RGB value leaves the earlier background in place.
    if (rgb == KV_COLOR::kNoRgb) return;
    chosen = KV_COLOR::FromRgb(rgb);
  }
  m_settings.backgroundColor = chosen;
  ShowBackground();
}

void CKVHTMLPropDlg::EditImageProperties() {
  // The format comes from the radios because m_settings.imageFormat is not updated before OK. The
  // user may have clicked another format since the dialog opened.
  int32_t format = 0;
  for (int32_t i = 0; i < 3; ++i) {
    if (CKVButtonControl(this, kFormatRadios[i]).GetCheck() == 1) format = i;
  }
  KVImagePromptView view;
  view.page = GetImageRecord().page;
  if (view.page == nullptr && m_document != nullptr) view.page = m_document->GetActivePage();
  view.zoom = m_viewZoom;
  CImagePrompt prompt(view, this);
  prompt.SetImageRecord(GetImageRecord());
  prompt.SetColourDepth(static_cast<int16_t>(m_settings.imageMode));
  prompt.SetDocument(m_document);
  // The registry row for the format's file extension decides which colour depths and whether a
  // quality setting are offered. Without a registry or a matching row, the fallback below gives
  // JPEG a quality slider and no colour depths, and gives GIF and PNG every depth and no slider.
  const CKVFormatInfo* row = m_registry != nullptr ? m_registry->FindFormatByExtension(kvplatform::Utf16ToUtf8String(HtmlImageExtension(format))) : nullptr;
  if (row != nullptr) {
    prompt.SetFormatRow(row->GetColourDepths(), row->GetQualityOption(), static_cast<int32_t>(row->GetFormatFlag()));
  } else {
    prompt.SetFormatRow(format == kHtmlImageJpeg ? 0 : kAllColourDepths, format == kHtmlImageJpeg ? 1 : 0, 0);
  }
  if (prompt.DoModal() != kIdOk) return;
  // Page and zoom in the returned record are not copied, as they describe the current view and are
  // not stored settings.
  const KVImageSizeRecord record = prompt.GetImageRecord();
  m_settings.saveType = record.range;
  m_settings.sizeType = record.sizeMode;
  m_settings.quality = static_cast<int16_t>(record.quality);
  m_settings.width = record.width;
  m_settings.height = record.height;
  m_settings.imageMode = prompt.GetColourDepth();
  // The prompt may have switched the range to or from "Selection", which changes the rows that
  // belong in the list.
  FillPageList();
}

void CKVHTMLPropDlg::OnCommand(int32_t id) {
  if (id == kHtmlBackgroundButton) {
    ChooseBackground();
  } else if (id == kHtmlImagePropertiesButton) {
    EditImageProperties();
  } else {
    CKVDialog::OnCommand(id);
  }
}

bool CKVHTMLPropDlg::ReplaceDeclined() const {
  if (m_createFolderAtStart == 0 || m_targetPath.empty()) return false;
  // The folder is the target path without its extension: "out/site.html" gives "out/site".
  const size_t dot = m_targetPath.rfind(u'.');
  const std::filesystem::path folder(dot == std::u16string::npos ? m_targetPath : m_targetPath.substr(0, dot));
  std::error_code error;
  // The overload with an error code does not throw on a file system error; a path that cannot be
  // examined counts as no folder, and no question is asked.
  if (!std::filesystem::is_directory(folder, error)) return false;
  return kvplatform::GetUiHost().ShowAppMessage(kHtmlReplaceQuestion,
                                                kvplatform::kMessageYesNo | kvplatform::kMessageIconExclamation,
                                                std::u16string()) != kvplatform::kAnswerYes;
}

void CKVHTMLPropDlg::OnOK() {
  // Returning without EndDialog keeps the dialog open with all its choices, so the user can change
  // them or cancel. Nothing has been stored at this point.
  if (ReplaceDeclined()) return;
  m_settings.imageFormat = CKVButtonControl(this, kHtmlPngRadio).GetCheck() == 1    ? kHtmlImagePng
                           : CKVButtonControl(this, kHtmlJpegRadio).GetCheck() == 1 ? kHtmlImageJpeg
                                                                                    : kHtmlImageGif;
  for (const SwitchItem& item : kSwitches) m_settings.*item.field = CKVButtonControl(this, item.id).GetCheck() == 1 ? 1 : 0;
  // Reads the selection from the list control, so it has to run while the window still has its
  // rows, before EndDialog.
  if (m_pages != nullptr) MarkLeftOutPages();
  if (m_document != nullptr) {
    m_document->GetFileState().exportSettings = m_settings;
    m_document->SetModified(true);
  }
  EndDialog(kIdOk);
}

// Flags are only ever cleared here, never set: a page whose flag was 0 when the list was handed
// over stays out even if its row is selected. In the "Selection" range every page but the current
// one is cleared without looking at the rows.
void CKVHTMLPropDlg::MarkLeftOutPages() {
  if (m_settings.saveType == kRangeSelection) {
    for (int32_t i = 0; i < static_cast<int32_t>(m_pages->size()); ++i) {
      if (i != m_currentPage) (*m_pages)[static_cast<size_t>(i)].exportFlag = 0;
    }
    return;
  }
  CKVListControl list(this, kHtmlPageList);
  for (int32_t row = 0; row < list.GetItemCount(); ++row) {
    KVListItem item{.item = row};
    if (!list.GetItem(item) || (item.state & kListItemSelected) != 0) continue;
    // The range check protects the vector access should a row carry a param that is not a page
    // index.
    if (item.param >= 0 && item.param < static_cast<intptr_t>(m_pages->size())) {
      (*m_pages)[static_cast<size_t>(item.param)].exportFlag = 0;
    }
  }
}

bool EditHtmlExportDefaults(CKVDocument& document, QWidget* parent) {
  // Without SetPageList, m_pages stays null: the list is empty and disabled, and OnOK skips the
  // export flags. Cancelling discards the dialog's copy, so the document's settings remain
  // unchanged.
  CKVHTMLPropDlg dialog(&document, parent);
  return dialog.DoModal() == kIdOk;
}
