// What a new, empty document starts with: the tables, the default text and style, the page the
// application's settings ask for, the layers and one page.
#include "model/base/color/color_palette.h"
#include "model/document/containers/containers.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "model/cells/objects/document_defaults.h"
#include "model/text/document_text_defaults.h"
#include "model/base/draw/installed_fonts.h"
#include "model/base/model_context.h"
#include "model/base/preferences.h"
#include "model/document/containers/style.h"

namespace {

constexpr int32_t kNewDocumentLayers = 9;
// AddDefaultStyle fills each group named here. Change both together, or the style will claim a
// group whose cells were never copied.
constexpr int32_t kDefaultStyleGroups = CKVStyle::kLine | CKVStyle::kLineEnds | CKVStyle::kFill |
                                    CKVStyle::kShadow | CKVStyle::kCharacter |
                                    CKVStyle::kParagraph | CKVStyle::kTextBlock;
constexpr char16_t kDefaultStyleName[] = u"Normal";

// The settings the application was started with, or the ones a first start uses.
const CKVPreferences& ApplicationPreferences() {
  // The result is a reference, so the fallback is static: it is built on the first call that needs
  // it and lives until the program ends.
  if (const CKVPreferences* installed = ModelContext().preferences) return *installed;
  static const CKVPreferences firstStart;
  return firstStart;
}

}  // namespace

// The order matters: the face table is loaded before InitDefaultTextSettings looks up a face, and
// the text defaults are set before AddDefaultStyle copies them. The layers and the page are made
// without a history, so undo cannot take them away.
void CKVDocument::InitNewDocument() {
  TakeCreatorText();
  InitDefaultColorPalette(GetColorTable());
  CIndexDecoder& decoder = GetIndexDecoder();
  // A table that already has entries is kept, here and for the patterns below.
  if (decoder.GetFaceCount() == 0) decoder.LoadFaceTable(InstalledFontList());
  if (decoder.GetPatternList().patterns.empty()) decoder.GetPatternList().InitBuiltIn();
  InitDefaultTextSettings();
  AddDefaultStyle();
  ApplyDefaultPageSettings();

  for (int32_t i = 0; i < kNewDocumentLayers; ++i) AddLayer(nullptr);
  // The 1 is a layer id, not a position in the list.
  SetActiveLayer(nullptr, 1);
  // A null page makes InsertPage create one, and -1 puts it at the end.
  InsertPage(nullptr, -1, false);
}

void CKVDocument::InitDefaultTextSettings() {
  // New text is set in the application's default face, in its first character set.
  const KVFaceEntry& face = DefaultFaceEntry();
  CKVCharacterRow& character = m_textDefaults->character;
  if (face.face != nullptr && !face.face->empty()) {
    character.m_font.SetValue(GetIndexDecoder().FindOrAddFace(*face.face));
  }
  // An installed face that lists no charsets leaves the language cell as it was.
  if (face.installed != nullptr && !face.installed->GetCharsets().empty()) {
    character.m_language.SetValue(face.installed->GetCharsets().front());
  }
  m_connectMode.SetBool(true);
}

void CKVDocument::AddDefaultStyle() {
  // The name is the key: a document that already has this style keeps it unchanged.
  if (GetStyles().IndexOfName(kDefaultStyleName) != -1) return;
  auto style = std::make_unique<CKVStyle>(kDefaultStyleName, kDefaultStyleGroups);
  CopyPenCells(m_defaults->GetLine(), style->line);
  CopyBrushCells(m_defaults->GetFill(), style->fill);
  CopyBrushCells(m_defaults->GetShadow(), style->shadow);
  style->lineBegin.SetLong(m_defaults->GetBeginArrow());
  style->lineEnd.SetLong(m_defaults->GetEndArrow());
  style->lineEndsSize.SetLong(m_defaults->GetLineEndSize());
  // The destination comes first here, while the pen and brush copies above take the source first.
  CopyFormatCells(style->character, m_textDefaults->character);
  style->paragraph.Assign(m_textDefaults->paragraph);
  style->textBlock.Assign(m_textDefaults->textBlock);
  GetStyles().Append(std::move(style));
}

void CKVDocument::ApplyDefaultPageSettings() {
  const CKVPreferences& settings = ApplicationPreferences();
  SetUnit(settings.m_measureUnit, false);
  SetUnitSetting(settings.m_angleUnit, false);
  SetPageOrientation(1, false);
  // Any kind other than standard paper becomes a custom size, taken from the two stored lengths.
  if (settings.m_pageSizeKind != CKVDocProps::kStandardPaper) {
    SetCustomPaper(settings.m_customPageWidth, settings.m_customPageHeight, false);
  } else {
    SetPageSizeKind(CKVDocProps::kStandardPaper, false);
    SetStandardPaper(settings.m_predefinedPageSize, false);
  }
  // The scale texts read one unit of the unit now set.
  std::u16string page;
  std::u16string drawing;
  m_props->BuildScaleTexts(page, drawing);
  m_props->SetScaleTexts(page, drawing);
}
