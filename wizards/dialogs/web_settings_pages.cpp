/*
 * Builds the settings pages for a wizard mode and moves values between their items and one shared
 * settings object. MakeWebSettingsPages chooses the pages, and each page keeps a reference to the
 * same object, which must outlive it. DoDataExchange runs in both directions: it fills the items
 * when loading and writes straight into the object when saving, so a caller that wants Cancel to
 * discard changes has to pass a copy. OnCommand keeps dependent items in step while the page is
 * open. The mode must match the settings' real type, because the scanner pages cast without
 * checking.
 */
#include "wizards/dialogs/web_settings_pages.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QWidget>

#include "dialogs/base/data_exchange.h"
#include "dialogs/base/up_down_widget.h"
#include "platform/text_encoding.h"
#include "wizards/dialogs/web_wizard_dialog.h"

namespace kvwiz {
namespace {

// The cast is unchecked. It holds because the Scan, Layout and Types pages are made only for the
// two scanning modes, and the builder's single page takes its flags from the other branch of
// CWebFlagsPage::Flags.
CWebScannerSettings& WebPageScanner(CWebSettings& settings) { return static_cast<CWebScannerSettings&>(settings); }

// A column of check boxes, `ids` from top to bottom.
std::vector<KVDialogItem> WebPageChecks(const std::vector<std::pair<int32_t, const char16_t*>>& checks, int x, int y) {
  std::vector<KVDialogItem> items;
  for (const auto& [id, text] : checks) {
    items.push_back({KVItemKind::kCheckBox, id, text, x, y, 200, 10});
    y += 12;
  }
  return items;
}

// Edits the depth, the login and two options. Only the mapper can change the "Open HTML result"
// option; in other modes its box is shown disabled and its stored value is left alone.
class CWebScanPage : public CWebSettingsPage {
 public:
  CWebScanPage(WebWizardMode mode, CWebSettings& settings)
      : CWebSettingsPage({.id = 164, .caption = u"Scan", .cx = 230, .cy = 140,
                          .items = {
                              {KVItemKind::kStatic, -1, u"Depth level:", 7, 9, 60, 8},
                              {KVItemKind::kEdit, kWebScanDepthId, u"", 70, 7, 40, 12},
                              {KVItemKind::kUpDown, kWebScanDepthArrowsId, u"", 110, 7, 10, 12},
                              {KVItemKind::kGroupBox, -1, u"Secure", 7, 26, 216, 74},
                              {KVItemKind::kStatic, -1, u"Login:", 14, 40, 50, 8},
                              {KVItemKind::kEdit, kWebScanLoginId, u"", 70, 38, 140, 12},
                              {KVItemKind::kStatic, -1, u"Password:", 14, 58, 50, 8},
                              {KVItemKind::kPasswordEdit, kWebScanPasswordId, u"", 70, 56, 140, 12},
                              {KVItemKind::kCheckBox, kWebScanRememberId, u"Remember password", 14, 78, 150, 10},
                              {KVItemKind::kCheckBox, kWebScanOpenResultId, u"Open HTML result", 7, 110, 150, 10},
                          }},
                         mode, settings) {}

  bool OnInitDialog() override {
    if (auto* arrows = dynamic_cast<KVUpDownWidget*>(GetDlgItem(kWebScanDepthArrowsId))) {
      // The arrows run from 1 to 1000, but text typed into the edit box does not pass through
      // them, so saving clamps the depth separately.
      arrows->SetRange(1, 1000);
      arrows->SetBuddy(GetDlgItem(kWebScanDepthId));
    }
    return CWebSettingsPage::OnInitDialog();
  }

  void DoDataExchange(KVDataExchange& exchange) override {
    CWebScannerSettings& s = WebPageScanner(m_settings);
    if (!exchange.IsSaving()) {
      // The clamped depth is written back to the settings, so even a load can correct a stored
      // value that is out of range.
      s.depth = CWebScannerSettings::ClampDepth(s.depth);
      int32_t depth = s.depth;
      exchange.Int(kWebScanDepthId, depth);
      if (auto* arrows = dynamic_cast<KVUpDownWidget*>(GetDlgItem(kWebScanDepthArrowsId)))
        arrows->SetPosition(static_cast<int16_t>(depth));
      exchange.Text(kWebScanLoginId, s.login);
      exchange.Text(kWebScanPasswordId, s.password);
      SetChecked(kWebScanRememberId, s.rememberPassword);
      SetChecked(kWebScanOpenResultId, s.openResult);
      SetItemEnabled(kWebScanOpenResultId, m_mode == WebWizardMode::SiteMapper);
      return;
    }
    std::u16string depthText;
    exchange.Text(kWebScanDepthId, depthText);
    int64_t depth = 0;
    // Reads the leading digits and stops at the first other character: "12a" gives 12, while an
    // empty text or "abc" gives 0, which is left to ClampDepth. The size test comes before the
    // multiplication, so the number stays near ten million at most and cannot overflow however
    // many digits are typed: "99999999" stops at 9999999.
    for (char16_t c : depthText) {
      if (c < u'0' || c > u'9' || depth > 1000000) break;
      depth = depth * 10 + (c - u'0');
    }
    s.depth = CWebScannerSettings::ClampDepth(depth);
    exchange.Text(kWebScanLoginId, s.login);
    exchange.Text(kWebScanPasswordId, s.password);
    s.rememberPassword = IsChecked(kWebScanRememberId);
    // Outside the mapper the box is disabled, so its state is not taken over the stored option.
    if (m_mode == WebWizardMode::SiteMapper) s.openResult = IsChecked(kWebScanOpenResultId);
  }
};

// Edits the shape text, the scale for each level and the layout. List positions are what gets
// exchanged, so the order of the texts added in OnInitDialog is part of the stored meaning.
class CWebLayoutPage : public CWebSettingsPage {
 public:
  CWebLayoutPage(WebWizardMode mode, CWebSettings& settings)
      : CWebSettingsPage({.id = 165, .caption = u"Layout", .cx = 230, .cy = 140,
                          .items = {
                              {KVItemKind::kStatic, -1, u"Shape text:", 7, 9, 60, 8},
                              {KVItemKind::kDropList, kWebLayoutShapeTextId, u"", 70, 7, 110, 80},
                              {KVItemKind::kCheckBox, kWebLayoutSizeVariesId, u"Shape size varies with levels", 7, 26, 200, 10},
                              {KVItemKind::kStatic, -1, u"Root", 7, 42, 50, 8},
                              {KVItemKind::kDropList, kWebLayoutRootScaleId, u"", 70, 40, 50, 80},
                              {KVItemKind::kStatic, -1, u"Level 2", 7, 58, 50, 8},
                              {KVItemKind::kDropList, kWebLayoutRootScaleId + 1, u"", 70, 56, 50, 80},
                              {KVItemKind::kStatic, -1, u"Level 3", 7, 74, 50, 8},
                              {KVItemKind::kDropList, kWebLayoutRootScaleId + 2, u"", 70, 72, 50, 80},
                              {KVItemKind::kStatic, -1, u"Further levels", 7, 90, 60, 8},
                              {KVItemKind::kDropList, kWebLayoutRootScaleId + 3, u"", 70, 88, 50, 80},
                              {KVItemKind::kCheckBox, kWebLayoutFlowchartId, u"Flowchart", 140, 40, 80, 10},
                              {KVItemKind::kCheckBox, kWebLayoutTreeId, u"Tree", 140, 56, 80, 10},
                              {KVItemKind::kCheckBox, kWebLayoutCircularId, u"Circular", 140, 72, 80, 10},
                          }},
                         mode, settings) {}

  bool OnInitDialog() override {
    // The position is stored as shapeText and read again by AdapterExtractorKind, where 0 is the
    // title and 4 falls to the default. Reordering these texts would change what saved settings
    // mean.
    static constexpr const char16_t* kShapeTexts[] = {u"HTML Title", u"Absolute URL", u"Relative URL",
                                                      u"File name only", u"No text"};
    // These eight texts must keep the order of kWebLevelScaleChoices, since saving uses the chosen
    // position as an index into that table.
    static constexpr const char16_t* kScales[] = {u"400%", u"300%", u"200%", u"150%", u"100%", u"75%", u"50%", u"25%"};
    // A list can select only an item it already has, so the lists are filled before the base class
    // initialises the page.
    if (auto* combo = qobject_cast<QComboBox*>(GetDlgItem(kWebLayoutShapeTextId)))
      for (const char16_t* text : kShapeTexts) combo->addItem(QString::fromUtf16(text));
    for (int32_t i = 0; i < 4; ++i)
      if (auto* combo = qobject_cast<QComboBox*>(GetDlgItem(kWebLayoutRootScaleId + i)))
        for (const char16_t* text : kScales) combo->addItem(QString::fromUtf16(text));
    return CWebSettingsPage::OnInitDialog();
  }

  void DoDataExchange(KVDataExchange& exchange) override {
    CWebScannerSettings& s = WebPageScanner(m_settings);
    if (!exchange.IsSaving()) {
      int32_t shapeText = s.shapeText;
      exchange.ComboIndex(kWebLayoutShapeTextId, shapeText);
      SetChecked(kWebLayoutSizeVariesId, s.sizeVaries);
      for (int32_t i = 0; i < 4; ++i) {
        // The settings hold the scale itself, not its position, so it is looked up on loading and
        // turned back through the table on saving.
        int32_t index = WebLevelScaleIndex(s.levelScales[static_cast<size_t>(i)]);
        exchange.ComboIndex(kWebLayoutRootScaleId + i, index);
        SetItemEnabled(kWebLayoutRootScaleId + i, s.sizeVaries);
      }
      // The three boxes stand for layouts 0, 1 and 2 and rely on consecutive ids. A stored layout
      // outside that range leaves all three unchecked.
      for (int32_t i = 0; i < 3; ++i) SetChecked(kWebLayoutFlowchartId + i, s.layout == i);
      return;
    }
    int32_t shapeText = s.shapeText;
    exchange.ComboIndex(kWebLayoutShapeTextId, shapeText);
    // A position outside 0 to 4 keeps the stored choice.
    if (shapeText >= 0 && shapeText <= 4) s.shapeText = shapeText;
    s.sizeVaries = IsChecked(kWebLayoutSizeVariesId);
    for (int32_t i = 0; i < 4; ++i) {
      // Starting at -1 means that a list which delivers no position leaves its level's scale as it
      // was.
      int32_t index = -1;
      exchange.ComboIndex(kWebLayoutRootScaleId + i, index);
      if (index >= 0 && index < 8) s.levelScales[static_cast<size_t>(i)] = kWebLevelScaleChoices[static_cast<size_t>(index)];
    }
    // If no box is checked the old layout stays.
    for (int32_t i = 0; i < 3; ++i)
      if (IsChecked(kWebLayoutFlowchartId + i)) s.layout = i;
  }

  void OnCommand(int32_t id) override {
    if (id >= kWebLayoutFlowchartId && id <= kWebLayoutCircularId) {
      // Exactly one layout is on: turning one on turns the others off; the one that is on stays.
      for (int32_t other = kWebLayoutFlowchartId; other <= kWebLayoutCircularId; ++other) SetChecked(other, other == id);
    } else if (id == kWebLayoutSizeVariesId) {
      // The scale lists follow the check box at once, without waiting for a save. Their values are
      // kept while disabled, and saving still reads them.
      for (int32_t i = 0; i < 4; ++i) SetItemEnabled(kWebLayoutRootScaleId + i, IsChecked(kWebLayoutSizeVariesId));
    }
  }
};

// A page of check boxes over bits of a flag set: `firstBit` for the first id, one bit an id.
class CWebFlagsPage : public CWebSettingsPage {
 public:
  struct FlagCheck { int32_t id; int32_t bit; const char16_t* text; };
  // The base class is initialised first and reads the checks for its template; only then are they
  // moved into the member. The template must not be built from the parameter after that move.
  CWebFlagsPage(int32_t templateId, const char16_t* caption, std::vector<FlagCheck> checks, int32_t forcedId,
                WebWizardMode mode, CWebSettings& settings)
      : CWebSettingsPage(MakeTemplate(templateId, caption, checks), mode, settings),
        m_checks(std::move(checks)), m_forcedId(forcedId) {}

  void DoDataExchange(KVDataExchange& exchange) override {
    uint32_t& flags = Flags();
    // Bit 27 is tested only when the first id is the HTML one, that is, on the Types page. The
    // value matters only for loading; a save goes by the boxes.
    const bool generic = m_checks.front().id == kWebTypeHtmlId && (flags >> 27 & 1u);
    for (const FlagCheck& check : m_checks) {
      // The forced check skips the ordinary handling below, so neither the user nor the Generic
      // rule can enable or clear it. Loading alone does not set its bit; saving does.
      if (check.id == m_forcedId) {
        SetChecked(check.id, true);
        SetItemEnabled(check.id, false);
        if (exchange.IsSaving()) flags |= 1u << check.bit;
        continue;
      }
      if (exchange.IsSaving()) {
        // Disabled boxes are read too, so the single types chosen before Generic was turned on
        // keep their bits and come back when it is turned off.
        if (IsChecked(check.id)) flags |= 1u << check.bit;
        else flags &= ~(1u << check.bit);
      } else {
        SetChecked(check.id, flags >> check.bit & 1u);
        // "Generic" stands for every type: the others are not chosen one by one then.
        if (check.id != kWebTypeGenericId && m_checks.front().id == kWebTypeHtmlId) SetItemEnabled(check.id, !generic);
      }
    }
  }

  void OnCommand(int32_t id) override {
    if (id != kWebTypeGenericId) return;
    // The order matters: saving first puts the new Generic state into the flags, and the load then
    // enables or disables the other types from it. Loading first would put the old state back into
    // the box.
    UpdateData(true);
    UpdateData(false);
  }

 private:
  static KVDialogTemplate MakeTemplate(int32_t id, const char16_t* caption, const std::vector<FlagCheck>& checks) {
    std::vector<std::pair<int32_t, const char16_t*>> items;
    for (const FlagCheck& check : checks) items.emplace_back(check.id, check.text);
    // The page height grows with the list at the 12 units a row that WebPageChecks uses: sixteen
    // types give 20 + 192 = 212.
    return {.id = id, .caption = caption, .cx = 230, .cy = 20 + 12 * static_cast<int>(checks.size()),
            .items = WebPageChecks(items, 7, 7)};
  }
  // Returns a reference, so the exchange changes the settings in place. The builder's template
  // flags and the scanner's filter flags are separate sets, and low bits mean different things in
  // each.
  uint32_t& Flags() {
    if (auto* builder = dynamic_cast<CWebBuilderSettings*>(&m_settings)) return builder->templateFlags;
    return WebPageScanner(m_settings).filterFlags;
  }

  std::vector<FlagCheck> m_checks;
  int32_t m_forcedId;
};

std::unique_ptr<CKVPropertyPage> MakeWebTypesPage(WebWizardMode mode, CWebSettings& settings) {
  static constexpr const char16_t* kTypes[] = {
      u"HTML: htm, html, shtml, shtm", u"FrontPage: fpweb, fphtml", u"XML: xml, xsl", u"PHP: php, php3",
      u"ASP: asp, asa", u"Script: cgi, js, vbs", u"Java: java, jar, class", u"Template: css, asx",
      u"Image: jpg, jpeg, gif, png, bmp", u"Graphic: emf, wmf, eps, vml, dxf, kvd, kvx, vsd, vdx",
      u"Multimedia: avi, mov, mpg, mpeg, swf, wrl, rm, asf",
      u"Audio: wav, snd, au, aif, mp3, mid, midi, wma, ra, ram", u"Document: doc, xls, ppt, rtf, txt, pdf",
      u"Archive: zip, cab, gz, tgz, lha, lzh, sit, rar", u"Program: exe, com, bat, bin, dll", u"Generic: *.*"};
  std::vector<CWebFlagsPage::FlagCheck> checks;
  // The types take bits 12 to 27 in the order of the table, and the ids must be consecutive.
  // Generic is the sixteenth, 12 + 15 = 27, the bit that DoDataExchange and the adapter's
  // extension filter both test.
  for (int32_t i = 0; i < 16; ++i) checks.push_back({kWebTypeHtmlId + i, 12 + i, kTypes[i]});
  // Only the mapper insists on HTML; the scanner may turn it off.
  const int32_t forced = mode == WebWizardMode::SiteMapper ? kWebTypeHtmlId : -1;
  return std::make_unique<CWebFlagsPage>(166, u"Types", std::move(checks), forced, mode, settings);
}

std::unique_ptr<CKVPropertyPage> MakeWebProtocolsPage(WebWizardMode mode, CWebSettings& settings) {
  static constexpr const char16_t* kProtocols[] = {u"HTTP", u"FTP", u"File", u"MailTo", u"Newsgroup: news, nntp",
                                                   u"Search: prospero, gopher, wais", u"Telnet"};
  std::vector<CWebFlagsPage::FlagCheck> checks;
  // The seven protocols take bits 5 to 11, the same numbers as the adapter's protocol groups, so
  // the two tables have to change together.
  for (int32_t i = 0; i < 7; ++i) checks.push_back({kWebProtocolHttpId + i, 5 + i, kProtocols[i]});
  return std::make_unique<CWebFlagsPage>(167, u"Protocols", std::move(checks), kWebProtocolHttpId, mode, settings);
}

std::unique_ptr<CKVPropertyPage> MakeWebAttributesPage(WebWizardMode mode, CWebSettings& settings) {
  // The pairs are written out because the ids are not consecutive: 1145 is followed by 1147.
  std::vector<CWebFlagsPage::FlagCheck> checks = {
      {kWebAttributeHrefId, 0, u"HREF"}, {1144, 1, u"SRC"}, {1145, 2, u"BACKGROUND"}, {1147, 3, u"ACTION"}};
  return std::make_unique<CWebFlagsPage>(168, u"Attributes", std::move(checks), kWebAttributeHrefId, mode, settings);
}

std::unique_ptr<CKVPropertyPage> MakeWebTemplatePage(WebWizardMode mode, CWebSettings& settings) {
  // The rows are in bit order, not id order: 1151 is bit 0 but 1148 is bit 2. Nothing is forced,
  // so all six bits can be off.
  std::vector<CWebFlagsPage::FlagCheck> checks = {{1151, 0, u"Keywords"}, {1150, 1, u"Description"},
                                                  {1148, 2, u"Title"},    {1149, 3, u"Author"},
                                                  {1152, 4, u"Last Update"}, {1153, 5, u"Copyright"}};
  return std::make_unique<CWebFlagsPage>(169, u"Template", std::move(checks), -1, mode, settings);
}

}  // namespace

void CWebSettingsPage::SetItemEnabled(int32_t id, bool enabled) {
  if (QWidget* item = GetDlgItem(id)) item->setEnabled(enabled);
}

// An item that is absent or is not a button reads as unchecked, so a save would clear its flag.
bool CWebSettingsPage::IsChecked(int32_t id) const {
  auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id));
  return button != nullptr && button->isChecked();
}

void CWebSettingsPage::SetChecked(int32_t id, bool checked) {
  if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id))) button->setChecked(checked);
}

std::vector<std::unique_ptr<CKVPropertyPage>> MakeWebSettingsPages(WebWizardMode mode, CWebSettings& settings) {
  std::vector<std::unique_ptr<CKVPropertyPage>> pages;
  // The builder's settings are of another type than the scanner pages expect, so this branch
  // returns before any of those is made.
  if (mode == WebWizardMode::SiteBuilder) {
    pages.push_back(MakeWebTemplatePage(mode, settings));
    return pages;
  }
  pages.push_back(std::make_unique<CWebScanPage>(mode, settings));
  pages.push_back(std::make_unique<CWebLayoutPage>(mode, settings));
  pages.push_back(MakeWebTypesPage(mode, settings));
  if (mode == WebWizardMode::SiteMapper) {
    pages.push_back(MakeWebProtocolsPage(mode, settings));
    pages.push_back(MakeWebAttributesPage(mode, settings));
  }
  return pages;
}

}  // namespace kvwiz
