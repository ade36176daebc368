// A new document as InitNewDocument makes it: its tables, its default text and style, the page
// the application's settings ask for, and the settings it saves.
#include <gtest/gtest.h>

#include <string>

#include "model/base/color/color_palette.h"
#include "model/document/containers/containers.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "model/document/document_defaults.h"
#include "model/document_storage/document_file_state.h"
#include "model/text/document_text_defaults.h"
#include "model/cells/index_decoder.h"
#include "model/drawables/shapes/shape.h"
#include "model/base/draw/installed_fonts.h"
#include "platform/text_encoding.h"
#include "model/base/model_context.h"
#include "model/drawables/paint/paint.h"
#include "model/base/preferences.h"
#include "model/document/containers/style.h"
#include "model/text/text_block.h"

namespace {

// Installs the preferences for one test and puts the earlier ones back.
class InstalledPreferences {
 public:
  // Keeps the pointer, not a copy, so the preferences have to outlive this object. Null is allowed
  // and means that none are installed.
  explicit InstalledPreferences(const CKVPreferences* preferences)
      : m_earlier(ModelContext().preferences) {
    ModelContext().preferences = preferences;
  }
  ~InstalledPreferences() { ModelContext().preferences = m_earlier; }
  // A copy would put the earlier preferences back a second time, possibly over ones installed
  // since.
  InstalledPreferences(const InstalledPreferences&) = delete;
  InstalledPreferences& operator=(const InstalledPreferences&) = delete;

 private:
  const CKVPreferences* m_earlier;
};

// One row: the settings to install, then the page they should give. Widths and heights are in
// tenths of a millimetre, so Letter's 8.5 by 11 inches are 8.5 * 254 = 2159 and 11 * 254 = 2794.
struct NewPageCase {
  const char* what;
  int32_t unit;
  int32_t sizeKind;
  int32_t paper;
  const char16_t* customWidth;
  const char16_t* customHeight;
  double width;
  double height;
  int32_t wantKind;
  int32_t wantPaper;
};

TEST(NewDocument, ThePageIsTheOneTheSettingsAskFor) {
  const NewPageCase cases[] = {
      {"A4 in millimetres", 8, 0, 5, u"", u"", 2100.0, 2970.0, CKVDocProps::kStandardPaper, 5},
      {"Letter in inches", 4, 0, 0, u"", u"", 2159.0, 2794.0, CKVDocProps::kStandardPaper, 0},
      {"A3", 8, 0, 6, u"", u"", 2970.0, 4200.0, CKVDocProps::kStandardPaper, 6},
      {"custom size", 8, 3, 5, u"100 mm", u"50 mm", 1000.0, 500.0, CKVDocProps::kCustom, 5},
  };
  for (const NewPageCase& c : cases) {
    SCOPED_TRACE(c.what);
    CKVPreferences settings;
    settings.m_measureUnit = c.unit;
    settings.m_pageSizeKind = c.sizeKind;
    settings.m_predefinedPageSize = c.paper;
    settings.m_customPageWidth = c.customWidth;
    settings.m_customPageHeight = c.customHeight;
    // Has to come after settings and before the document is initialised. Locals go in reverse
    // order, so the earlier preferences are back before settings is destroyed.
    InstalledPreferences installed(&settings);
    CKVDocument document;
    document.InitNewDocument();
    CKVDocProps& props = document.GetDocProps();
    EXPECT_EQ(props.GetUnit(), c.unit);
    // Despite its general name, this getter answers with the angle unit of the preferences.
    EXPECT_EQ(props.GetUnitSetting(), settings.m_angleUnit);
    EXPECT_EQ(props.GetOrientation(), 1);
    EXPECT_EQ(props.GetPageSizeKind(), c.wantKind);
    // A custom page is described by its width and height, so the paper index in that row is not
    // checked.
    if (c.wantKind == CKVDocProps::kStandardPaper) { EXPECT_EQ(props.GetPaperIndex(), c.wantPaper); }
    EXPECT_NEAR(document.GetPageWidth(), c.width, 1e-9);
    // Custom sizes arrive as text with a unit: "50 mm" becomes 500.
    EXPECT_NEAR(document.GetPageHeight(), c.height, 1e-9);
    EXPECT_DOUBLE_EQ(document.GetDrawingScale(), 1.0);
  }
}

TEST(NewDocument, WithoutInstalledSettingsTheFirstStartsAreUsed) {
  // Null makes InitNewDocument fall back on built-in settings, whatever an earlier test or the
  // program had installed.
  InstalledPreferences none(nullptr);
  CKVDocument document;
  document.InitNewDocument();
  EXPECT_EQ(document.GetDocProps().GetPaperIndex(), CKVPreferences::kPageSizeA4);
  EXPECT_NEAR(document.GetPageWidth(), 2100.0, 1e-9);
  EXPECT_NEAR(document.GetPageHeight(), 2970.0, 1e-9);
  EXPECT_EQ(document.GetDocProps().GetScalePageText(), u"1 mm");
}

TEST(NewDocument, TheNormalStyleHoldsEveryDefault) {
  CKVDocument document;
  // The defaults are changed before InitNewDocument, so the 3, 4 and 14 expected below can only
  // come from this document's defaults and not from fixed values.
  document.GetDefaults().SetLineWeight(nullptr, 3);
  document.GetDefaults().SetEndArrow(nullptr, 4);
  document.GetTextDefaults().character.m_size.SetValue(14);
  document.InitNewDocument();
  const CKVStyleList& styles = document.GetStyles();
  ASSERT_EQ(styles.GetCount(), 1);
  const CKVStyle* normal = styles.FindByName(u"Normal");
  ASSERT_NE(normal, nullptr);
  // Seven bits are set, as many as the parts checked below: line, fill, shadow, line end,
  // character, paragraph and text block.
  EXPECT_EQ(normal->GetFlags(), 0x7F);
  const CKVDocumentDefaults& defaults = document.GetDefaults();
  EXPECT_EQ(normal->line.GetWeight(), 3);
  EXPECT_EQ(normal->line.GetPattern(), defaults.GetLine().GetPattern());
  EXPECT_EQ(normal->line.GetColor().GetWord(), defaults.GetLine().GetColor().GetWord());
  EXPECT_EQ(normal->fill.GetFillColor().GetWord(), defaults.GetFill().GetFillColor().GetWord());
  EXPECT_EQ(normal->fill.GetPattern(), defaults.GetFill().GetPattern());
  EXPECT_EQ(normal->shadow.GetPattern(), defaults.GetShadow().GetPattern());
  EXPECT_EQ(normal->shadow.GetFillColor().GetWord(), 15u);
  EXPECT_EQ(normal->lineEnd.GetLong(), 4);
  EXPECT_EQ(normal->character.m_size.GetValue(), 14);
  EXPECT_FLOAT_EQ(normal->paragraph.m_lineSpacing.GetValue(), -100.0f);
  // Two points in tenths of a millimetre: 2 * 254 / 72 = 7.056.
  EXPECT_FLOAT_EQ(normal->textBlock.m_leftMargin.GetValue(), 7.056f);
  // No style is current until one is chosen.
  EXPECT_EQ(styles.GetCurrentIndex(), -1);

  // A document that already has a Normal style keeps it.
  CKVDocument again;
  // This style covers the line part alone. InitNewDocument must neither add a second Normal nor
  // widen the flags of this one.
  again.AddStyle(std::make_unique<CKVStyle>(u"Normal", CKVStyle::kLine), false);
  again.InitNewDocument();
  ASSERT_EQ(again.GetStyles().GetCount(), 1);
  EXPECT_EQ(again.GetStyles().GetAt(0)->GetFlags(), CKVStyle::kLine);
}

// A shape drawn on a new page takes the document's defaults: a black outline, a white solid fill,
// and its text centred both ways within two-point margins.
TEST(NewDocument, NewShapesDrawWithTheDefaults) {
  CKVDocument document;
  document.InitNewDocument();
  CKVShape* shape = document.GetPageAt(0)->DrawRect({100, 100}, {500, 300});
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->GetLinePart().GetPattern(), 1);
  // Colour word 0 is the black and 15 the white named above.
  EXPECT_EQ(shape->GetLinePart().GetColor().GetWord(), 0u);
  EXPECT_EQ(shape->GetFillPart().GetPattern(), 1);
  EXPECT_EQ(shape->GetFillPart().GetFillColor().GetWord(), 15u);
  EXPECT_EQ(shape->GetFillPart().GetPatColor().GetWord(), 0u);
  const std::u16string label = u"Hub";
  // The text goes in first, and the rows read below then show which formatting it received from
  // the defaults.
  shape->GetTextBlock()->SetText(label.data(), static_cast<int32_t>(label.size()), nullptr);
  CKVText* text = shape->GetTextBlock();
  EXPECT_EQ(text->GetParagraphRow(0)->m_hAlign.GetValue(), 1);
  EXPECT_EQ(text->GetFormat().m_verticalAlign.GetValue(), 1);
  EXPECT_FLOAT_EQ(text->GetFormat().m_leftMargin.GetValue(), 7.056f);
  // The untouched default size; the style test gets 14 because it changes the default beforehand.
  EXPECT_EQ(text->GetCharacterRow(0)->m_size.GetValue(), 10);
}

TEST(NewDocument, TablesAreFilled) {
  // The font list is shared by the process. Emptying it first makes the face count and indexes
  // below exact, and emptying it at the end keeps these faces out of other tests.
  FreeInstalledFonts();
  AddInstalledFont(u"Lattice Sans", 1, 0);
  AddInstalledFont(u"Lattice Serif", 1, 0);
  const std::u16string product = ModelContext().productText;
  ModelContext().productText = u"Wirelattice 5";
  CKVDocument document;
  document.InitNewDocument();
  // Put back before the check, which therefore also shows that the document took its own copy of
  // the text during InitNewDocument.
  ModelContext().productText = product;
  EXPECT_EQ(document.GetCreatorText(), u"Wirelattice 5");

  KVColorTable palette{};
  InitDefaultColorPalette(palette);
  // Samples three entries against a freshly filled default palette instead of repeating colour
  // values here.
  for (int32_t index : {0, 15, 255}) {
    EXPECT_EQ(document.GetColorTable()[index].color.GetWord(), palette[index].color.GetWord()) << index;
  }
  EXPECT_FALSE(document.GetIndexDecoder().GetPatternList().patterns.empty());

  // The installed faces come first; a face used later lands after them.
  CIndexDecoder& decoder = document.GetIndexDecoder();
  // Two installed faces take indexes 0 and 1, so the first unknown name is added at 2.
  EXPECT_EQ(decoder.GetFaceCount(), 2);
  EXPECT_EQ(decoder.FindFace(u"Lattice Serif"), 1);
  EXPECT_EQ(decoder.FindOrAddFace(u"Not Installed"), 2);
  FreeInstalledFonts();
}

// The default face and faces a document names count as installed when their metric-compatible
// family is: the font lists then show them without the missing mark.
TEST(NewDocument, AFaceOfAnInstalledMetricCompatibleFamilyCountsAsInstalled) {
  FreeInstalledFonts();
  // The one family installed here, so a match for another name has to come through its
  // metric-compatible relation.
  AddInstalledFont(u"Liberation Sans", 1, 0);
  CKVDocument document;
  document.InitNewDocument();
  CIndexDecoder& decoder = document.GetIndexDecoder();
  const struct {
    const char16_t* face;
    const char16_t* installed;  // null: none
  } cases[] = {{u"Arial", u"Liberation Sans"}, {u"Helvetica", u"Liberation Sans"}, {u"Not Installed", nullptr}};
  for (const auto& c : cases) {
    // FindOrAddFace adds a name it doesn't know, so GetFace gets a valid index even for "Not
    // Installed"; that entry just has a null installed font.
    const KVInstalledFont* installed = decoder.GetFace(decoder.FindOrAddFace(c.face)).installed;
    // Stops the test when one side is null and the other isn't, before the expected name is
    // compared.
    ASSERT_EQ(installed != nullptr, c.installed != nullptr) << kvplatform::Utf16ToUtf8String(c.face);
    // The entry points at the font that is really there, so the name read is Liberation Sans and
    // not the Arial or Helvetica asked for.
    if (installed != nullptr) { EXPECT_EQ(installed->GetFace(), c.installed); }
  }
  FreeInstalledFonts();
}

TEST(NewDocument, SettingsSavedWithANewDocument) {
  CKVDocument document;
  document.InitNewDocument();
  const KVDocumentFileState& state = document.GetFileState();
  EXPECT_EQ(state.scaleRatioLimit, 5.0);
  const KVExportSettings& exportSettings = state.exportSettings;
  EXPECT_EQ(exportSettings.imageMode, 3);
  EXPECT_EQ(exportSettings.width, 794.0);
  EXPECT_EQ(exportSettings.height, 1123.0);
  EXPECT_EQ(exportSettings.quality, 75);
  // The four flags are compared with 1 exactly, so another nonzero value would fail as well.
  for (uint8_t flag : {exportSettings.hyperlinks, exportSettings.navButtons,
                       exportSettings.linkedDocs, exportSettings.createFolder}) {
    EXPECT_EQ(flag, 1);
  }
}

}  // namespace
