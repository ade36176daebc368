// The document body in the native file, section by section, and what a load does around it.
#include <cmath>
#include <memory>
#include <vector>

#include "model/connectors/connector.h"
#include "model/document/containers/containers.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "model/cells/objects/document_defaults.h"
#include "model/document/document_file_host.h"
#include "model/document/document_file_state.h"
#include "model/text/document_text_defaults.h"
#include "model/base/draw/installed_fonts.h"
#include "model/cells/style_cells.h"
#include "model/text/text_block.h"
#include "storage/bin_arch.h"
#include "storage/native_document.h"

namespace {

// Carries the document body to and from the native file through one Serialize, whose two
// directions walk the same sections in the same order, from the preview and the security data to
// the script and the extra texts. A load empties the document first, and damaged counts or lengths
// raise the archive's read error. Pages are read before the index tables, so the indexes they hold
// are mapped only at the end of the load. AfterLoad then registers the formulas, which needs all
// pages in place.
constexpr uint8_t kDefaultFormatsSection = 5;
constexpr uint8_t kExportSettingsSection = 6;
// The version-gated tail of the settings: each field is read only above the version before it.
constexpr int32_t kGatedValueVersion = 1001;
constexpr int32_t kGatedCellsVersion = 1002;
constexpr int32_t kUndoDepthVersion = 1003;
// Smallest stored layer (a 5-byte header and its id) and page (a 13-byte header and its id).
constexpr int64_t kMinStoredDocumentLayer = 5 + 4;
constexpr int64_t kMinStoredDocumentPage = 13 + 4;
// Stored units 0 to 11 are accepted; see SerializeViewSettings.
constexpr int32_t kStoredUnitCount = 12;
constexpr int32_t kMaxUndoDepth = 1 << 16;

// The type of the value alone picks the stored width. A type other than these four compiles to no
// transfer at all, so a new one needs a branch in both halves.
template <class T>
void ExchangeBodyValue(CKVBinArch& archive, T& value) {
  if (archive.IsStoring()) {
    if constexpr (std::is_same_v<T, double>) archive.WriteDouble(value);
    if constexpr (std::is_same_v<T, int32_t>) archive.WriteInt32(value);
    if constexpr (std::is_same_v<T, int16_t>) archive.WriteInt16(value);
    if constexpr (std::is_same_v<T, uint8_t>) archive.WriteUInt8(value);
    return;
  }
  if constexpr (std::is_same_v<T, double>) archive.ReadDouble(value);
  if constexpr (std::is_same_v<T, int32_t>) archive.ReadInt32(value);
  if constexpr (std::is_same_v<T, int16_t>) archive.ReadInt16(value);
  if constexpr (std::is_same_v<T, uint8_t>) archive.ReadUInt8(value);
}

// A length or position read back must be a number: anything else is damaged data.
void ExchangeFiniteBodyValue(CKVBinArch& archive, double& value) {
  ExchangeBodyValue(archive, value);
  if (archive.IsLoading() && !std::isfinite(value)) archive.RaiseReadError();
}

// A cell reads and writes its own form; only the value it gives after a load is tested, so NaN and
// both infinities are refused.
void ExchangeFiniteBodyCell(CKVBinArch& archive, CKVProperty& cell) {
  cell.Serialize(archive);
  if (archive.IsLoading() && !std::isfinite(cell.GetDouble())) archive.RaiseReadError();
}

void SerializeExportSettings(CKVBinArch& archive, KVExportSettings& settings) {
  if (!archive.BeginSection(kExportSettingsSection)) return;
  ExchangeBodyValue(archive, settings.sizeType);
  ExchangeBodyValue(archive, settings.imageMode);
  ExchangeBodyValue(archive, settings.imageFormat);
  ExchangeBodyValue(archive, settings.saveType);
  ExchangeFiniteBodyValue(archive, settings.width);
  ExchangeFiniteBodyValue(archive, settings.height);
  if (archive.IsLoading()) {
    // Whole numbers are kept, cut toward zero: 640.9 becomes 640. Storing writes the values as
    // they are.
    settings.width = std::trunc(settings.width);
    settings.height = std::trunc(settings.height);
  }
  ExchangeBodyValue(archive, settings.quality);
  ExchangeBodyValue(archive, settings.hyperlinks);
  ExchangeBodyValue(archive, settings.navButtons);
  ExchangeBodyValue(archive, settings.linkedDocs);
  ExchangeBodyValue(archive, settings.createFolder);
  settings.backgroundColor.Serialize(archive);
  archive.EndSection();
}

void SerializeExtraTexts(CKVBinArch& archive, std::optional<std::array<std::u16string, 5>>& texts) {
  // Only these entries of the five are stored, in this order. Entries 1 and 2 do not reach the
  // file, and in an array newly made by a load they are empty strings.
  constexpr size_t kStored[] = {0, 3, 4};
  if (archive.IsStoring()) {
    archive.BeginSection(kSectionExtraTexts);
    archive.WriteUInt8(texts.has_value() ? 1 : 0);
    if (texts) {
      for (size_t at : kStored) archive.WriteString((*texts)[at]);
    }
    archive.EndSection();
    return;
  }
  if (!archive.BeginSection(kSectionExtraTexts)) return;
  uint8_t present = 0;
  archive.ReadUInt8(present);
  if (present != 0) {
    if (!texts) texts.emplace();
    for (size_t at : kStored) archive.ReadString((*texts)[at]);
  }
  archive.EndSection();
}

void SerializeDocumentScript(CKVBinArch& archive, CKVScriptLevel& level) {
  if (archive.IsStoring()) {
    archive.BeginSection(kSectionScript);
    const bool hasScript = level.HasScript();
    archive.WriteUInt8(hasScript ? 1 : 0);
    if (hasScript) level.WriteScriptText(archive);
    archive.EndSection();
    return;
  }
  if (!archive.BeginSection(kSectionScript)) return;
  uint8_t hasScript = 0;
  archive.ReadUInt8(hasScript);
  // Only the value 1 announces a text. With another value nothing more is read, and closing the
  // section passes over whatever is left in it.
  if (hasScript == 1) level.ReadScriptText(archive);
  archive.EndSection();
}

// Every drawable of the container at any depth, members before their groups' later siblings.
void CollectDocumentPaintsDeep(CKVMasterGroup& container, std::vector<CKVPaint*>& paints) {
  for (const auto& paint : container.Children()) {
    paints.push_back(paint.get());
    // A group stands in the list before its own members: a group G holding a and b, followed by c,
    // gives G, a, b, c.
    if (CKVGroup* group = paint->AsGroup()) CollectDocumentPaintsDeep(*group, paints);
  }
}

}  // namespace

void CKVDocument::ResetContents() {
  while (!m_pages.empty()) {
    // Pages go from last to first, and each leaves m_pages before it is destroyed, so the list
    // never holds a page whose destructor is running. Layers, styles and history are cleared only
    // after the last page is gone.
    std::unique_ptr<CKVPage> page = std::move(m_pages.back());
    m_pages.pop_back();
    page.reset();
  }
  m_layers.clear();
  GetStyles().Clear();
  m_history.Clear();
}

void CKVDocument::PrepareBodyWrite() {
  KVDocumentFileState& state = *m_fileState;
  // Only the low six bits steer the save: 0xE1 becomes 0x21. The mask set from them stays on the
  // document until Serialize clears it at the end of the write.
  const int32_t flags = state.saveFlags & 0x3F;
  SetTableMask(flags);
  std::vector<CKVPaint*> paints;
  for (const auto& page : m_pages) {
    // Only the direct members of each page are gathered; a group is handed over as one entry,
    // without its members.
    for (const auto& paint : page->Children()) paints.push_back(paint.get());
  }
  PrepareTablesForWrite(flags, paints);
  state.preview.SetPreviewKind(m_props->GetPreviewKind());
  constexpr int32_t kKeepPreview = 0x20;
  // A new preview is drawn only for the automatic kind and only when the save flags do not ask to
  // keep the old one. If the host makes no picture, the bitmap already held stays.
  if (m_props->GetPreviewKind() == kPreviewKindAuto && (flags & kKeepPreview) == 0) {
    if (auto picture = DocumentFileHost().MakePagePreview(*this, kPreviewDefaultSize)) {
      state.preview.SetPreviewBitmap(std::move(picture));
    }
  }
}

void CKVDocument::Serialize(CKVBinArch& archive) {
  KVDocumentFileState& state = *m_fileState;
  const bool storing = archive.IsStoring();
  if (storing) {
    // This comes before the first byte is written, because the table mask it sets decides below
    // which resources, styles and index tables go out.
    PrepareBodyWrite();
    state.preview.Store(archive);
    archive.WriteUInt8(0);
  } else {
    // The old contents go first, since pages and layers read later are checked against the ids
    // already present in the document.
    ResetContents();
    state.loadWarnings.clear();
    if (!state.preview.Load(archive)) archive.RaiseReadError();
    if (state.preview.WasDamaged()) {
      state.loadWarnings.push_back(FormatWithArgument(kDamagedPreviewWarning, archive.GetFileName()));
    }
    m_props->SetPreviewKind(state.preview.GetPreviewKind());
    // Storing writes 0 here. Another value sets an error flag and returns without an exception,
    // leaving the document emptied, so a caller learns of it only from the archive.
    if (archive.ReadByte() != 0) {
      archive.SetErrorFlag(kArchiveFlagBadBodyMarker);
      return;
    }
  }

  if (storing) {
    archive.BeginSection(kSectionSecurity);
    const int32_t written = state.security.Serialize(archive);
    archive.EndSection();
    // The result is checked after the section is closed. A failed security write ends the save
    // with an exception, so it does not go on to the document's content.
    if (written != kSecurityOk) throw KVArchiveException(kArchiveErrorSecurityNotWritten);
  } else if (archive.BeginSection(kSectionSecurity)) {
    state.security.Serialize(archive);
    // A damaged user list is left out and told on its own.
    if (state.security.WasDamaged()) archive.SkipToSectionEnd();
    archive.EndSection();
    if (state.security.WasDamaged()) {
      state.loadWarnings.push_back(FormatWithArgument(kDamagedUsersWarning, archive.GetFileName()));
    }
    // The login is asked for before info, settings, pages or styles are read, so a refusal leaves
    // none of that content in the document.
    if (state.security.IsProtected() &&
        !DocumentFileHost().LoginToProtectedDocument(state.security)) {
      throw KVArchiveException(kArchiveErrorLoginRefused);
    }
  }

  if (archive.BeginSection(kSectionDocumentInfo)) {
    WriteInfoTexts(archive);
    archive.EndSection();
  }
  if (archive.BeginSection(kSectionDocumentSettings)) {
    SerializeSettings(archive);
    archive.EndSection();
  }
  GetResources().Serialize(archive, (GetTableMask() & kSaveUsedResources) != 0);
  SerializePages(archive);

  // The remap is opened before the styles are read and stays open until the list has been applied
  // at the end of the load.
  if (!storing) GetIndexDecoder().BeginIndexRemap();
  if (archive.BeginSection(kSectionStyles)) {
    GetStyles().Serialize(archive, (GetTableMask() & kSaveUsedStyles) != 0);
    archive.EndSection();
  }
  // The installed fonts are handed over before the index tables are read.
  if (!storing) GetIndexDecoder().LoadFaceTable(InstalledFontList());
  SerializeIndexTables(archive, GetTableMask());
  SerializeDocumentScript(archive, *this);
  // Every body this program writes ends with the extra texts: data that ends before them is a
  // file cut short, whatever sections were left to read.
  if (!storing && archive.RemainingToRead() == 0) archive.RaiseReadError();
  SerializeExtraTexts(archive, state.extraTexts);

  if (storing) {
    // The mask belongs to this one save and is cleared so that it does not outlast it.
    SetTableMask(0);
    return;
  }
  // Pages and styles are both present by now, so every stored index can be mapped in one go. The
  // list is asked for and used before EndIndexRemap closes the remap; null means there is nothing
  // to apply.
  if (const KVIndexRemapList* remap = GetIndexDecoder().GetRemapList()) ApplyIndexRemap(*remap);
  GetIndexDecoder().EndIndexRemap();
  // The document takes the file's name only after everything has been read, so a load ended by an
  // exception keeps the old path. The archive must also ask for it and be a real file.
  if (archive.GetAdoptFileName() && archive.IsFileArchive()) {
    SetPathName(archive.GetFileName());
    SetOpenedFilePath(archive.GetOpenedFilePath());
  }
}

void CKVDocument::SerializeDefaultFormats(CKVBinArch& archive) {
  m_textDefaults->character.Serialize(archive);
  m_textDefaults->paragraph.Serialize(archive);
  m_textDefaults->textBlock.Serialize(archive);

  // The cells go out and come back through the document, formulas in id form; they are bound
  // once the pages they may name are read.
  m_defaults->GetLine().Serialize(archive, this);
  m_defaults->GetFill().Serialize(archive, this);
  m_defaults->GetShadow().Serialize(archive, this);

  m_fileState->defaultFaceCell.Serialize(archive);
  // The arrow settings are plain numbers in the defaults but cells in the file. These temporary
  // cells carry the current values out, or bring the stored ones back to the setters below.
  CKVLongProp lineBegin;
  CKVLongProp lineEnd;
  CKVLongProp lineEndsSize;
  lineBegin.SetLong(m_defaults->GetBeginArrow());
  lineEnd.SetLong(m_defaults->GetEndArrow());
  lineEndsSize.SetLong(m_defaults->GetLineEndSize());
  SerializeCell(lineBegin, archive);
  SerializeCell(lineEnd, archive);
  SerializeCell(lineEndsSize, archive);
  if (archive.IsStoring()) return;

  m_defaults->SetBeginArrow(nullptr, lineBegin.GetLong());
  m_defaults->SetEndArrow(nullptr, lineEnd.GetLong());
  m_defaults->SetLineEndSize(nullptr, lineEndsSize.GetLong());
}

void CKVDocument::SerializeSettings(CKVBinArch& archive) {
  KVDocumentFileState& state = *m_fileState;
  // The default formats have a section of their own. What follows lies bare in the settings
  // section, so its order is the format, and a field can only be added at the end behind a new
  // version.
  if (archive.BeginSection(kDefaultFormatsSection)) {
    SerializeDefaultFormats(archive);
    archive.EndSection();
  }
  m_snapSens.Serialize(archive);
  m_optionFlags.Serialize(archive);
  // The order of this list is the order in the file.
  for (CKVRefDoubleProp* cell :
       {&m_shadowOffsetX, &m_shadowOffsetY, &m_docScale, &m_pageSizeX, &m_pageSizeY}) {
    ExchangeFiniteBodyCell(archive, *cell);
  }
  // A drawing scale that is no positive number would spoil every length.
  if (archive.IsLoading() && m_docScale.GetDouble() <= 0.0) archive.RaiseReadError();
  // The scale texts must be read before SerializeViewSettings, which classifies them for files
  // older than the stored scale kind.
  m_props->Serialize(archive);
  ExchangeFiniteBodyValue(archive, state.scaleRatioLimit);
  SerializeLayers(archive);
  ExchangeBodyValue(archive, m_activeLayerId);
  SerializeViewSettings(archive);
  SerializeExportSettings(archive, state.exportSettings);

  const bool storing = archive.IsStoring();
  // Storing writes the whole tail. On a load each part has its own gate: a file of version 1002
  // gives the text factor and the cells but no undo depth, and one of version 1000 gives none of
  // the three.
  if (storing || archive.GetVersion() >= kGatedValueVersion) ExchangeFiniteBodyValue(archive, state.textFactor);
  if (storing || archive.GetVersion() >= kGatedCellsVersion) {
    for (CKVDoubleProp& cell : state.gatedCells) cell.Serialize(archive);
  }
  if (storing || archive.GetVersion() >= kUndoDepthVersion) {
    int32_t depth = m_history.GetUndoLimit();
    ExchangeBodyValue(archive, depth);
    if (!storing) {
      // Depths from 0 to 65536 are accepted; 65537 or a negative one is damaged data.
      if (depth < 0 || depth > kMaxUndoDepth) archive.RaiseReadError();
      SetUndoLimit(depth);
    }
  }
}

void CKVDocument::SerializeLayers(CKVBinArch& archive) {
  if (archive.IsStoring()) {
    archive.WriteInt32(GetLayerCount());
    for (const auto& layer : m_layers) layer->Serialize(archive);
    return;
  }
  int32_t count = 0;
  archive.ReadInt32(count);
  if (count < 0) archive.RaiseReadError();
  // The count is tested against the bytes left before memory is reserved, so a damaged count
  // cannot ask for a huge list. The size constant is 64 bits wide, which keeps the product from
  // overflowing.
  archive.CheckAvailable(count * kMinStoredDocumentLayer);
  m_layers.clear();
  m_layers.reserve(static_cast<size_t>(count));
  // The counter starts from its present value and can only rise: at 4, layers 2 and 9 take it to
  // 9, while layers 2 and 3 leave it at 4. New layers thus do not repeat an id that was read.
  int32_t highest = m_layerIds.GetHighest();
  for (int32_t i = 0; i < count; ++i) {
    // The id, name, colour and last argument are placeholders that the layer's own read replaces.
    auto layer = std::make_unique<CKVLayer>(0, std::u16string(), KV_COLOR(), 0);
    layer->Serialize(archive);
    highest = std::max(highest, layer->GetId());
    m_layers.push_back(std::move(layer));
  }
  m_layerIds.Reset(highest);
}

void CKVDocument::SerializeViewSettings(CKVBinArch& archive) {
  KVDocumentFileState& state = *m_fileState;
  const bool loading = archive.IsLoading();
  // Settings with a limited range pass through locals, so a value out of range is dropped and the
  // document keeps the one it had. A stored unit of 12, for example, changes nothing.
  int32_t unit = m_props->GetUnit();
  int32_t unitSetting = m_props->GetUnitSetting();
  ExchangeBodyValue(archive, unit);
  ExchangeBodyValue(archive, unitSetting);
  if (loading) {
    if (unit >= 0 && unit < kStoredUnitCount) m_props->SetUnit(unit);
    m_props->SetUnitSetting(unitSetting);
    constexpr int32_t kScaleKindVersion = 205;
    if (archive.GetVersion() < kScaleKindVersion) m_props->ClassifyScaleTexts();
  }
  int32_t jumpOrient = m_lineJumpOrient;
  int32_t jumpType = m_lineJumpType;
  ExchangeBodyValue(archive, jumpOrient);
  ExchangeBodyValue(archive, jumpType);
  if (loading) {
    // Orientations run from 0 to 2 and jump types from 1 to 5; each is judged on its own.
    if (jumpOrient >= 0 && jumpOrient <= 2) m_lineJumpOrient = jumpOrient;
    if (jumpType >= 1 && jumpType <= 5) m_lineJumpType = jumpType;
  }
  ExchangeFiniteBodyValue(archive, state.rulerOriginX);
  ExchangeFiniteBodyValue(archive, state.rulerOriginY);
  ExchangeFiniteBodyValue(archive, state.gridOriginX);
  ExchangeFiniteBodyValue(archive, state.gridOriginY);
  ExchangeBodyValue(archive, state.gridDensityX);
  ExchangeBodyValue(archive, state.gridDensityY);
  ExchangeFiniteBodyValue(archive, state.gridSpacingX);
  ExchangeFiniteBodyValue(archive, state.gridSpacingY);
  if (loading) {
    // A stored spacing of zero stands for the default, separately for each axis.
    if (state.gridSpacingX == 0.0) state.gridSpacingX = kDefaultGridSpacing;
    if (state.gridSpacingY == 0.0) state.gridSpacingY = kDefaultGridSpacing;
  }
  ExchangeFiniteBodyValue(archive, m_minDistToShapes);
  ExchangeFiniteBodyValue(archive, m_lineJumpSize);
  // The pages are not read yet, so this id cannot be checked here; AfterLoad does that.
  ExchangeBodyValue(archive, m_activePageId);

  int32_t nextObjectId = GetIdManager().GetHighest();
  int32_t nextPageId = m_pageIds.GetHighest();
  ExchangeBodyValue(archive, nextObjectId);
  ExchangeBodyValue(archive, nextPageId);
  if (loading) {
    if (nextObjectId < 0 || nextPageId < 0) archive.RaiseReadError();
    // Both counters are restored before SerializePages runs, because pages and members with a
    // missing or repeated id draw fresh ones from them while loading.
    GetIdManager().Reset(nextObjectId);
    m_pageIds.Reset(nextPageId);
  }
  ExchangeBodyValue(archive, state.viewFlags);
}

void CKVDocument::SerializePages(CKVBinArch& archive) {
  if (archive.IsStoring()) {
    archive.BeginSection(kSectionPages);
    archive.WriteInt32(GetPageCount());
    for (const auto& page : m_pages) page->Serialize(archive);
    archive.EndSection();
    return;
  }
  if (!archive.BeginSection(kSectionPages)) return;
  int32_t count = 0;
  archive.ReadInt32(count);
  if (count < 0) archive.RaiseReadError();
  // Each page needs at least 17 bytes, so a count of 100 is refused unless 1700 bytes are left.
  archive.CheckAvailable(count * kMinStoredDocumentPage);
  for (int32_t i = 0; i < count; ++i) {
    auto page = std::make_unique<CKVPage>();
    // The page must know its document before it reads itself, since its members look up taken ids
    // and draw new ones through it.
    page->SetDocument(this);
    page->Serialize(archive);
    // A page without an id, or with one another page has, takes a fresh page id.
    if (page->GetId() <= 0 || FindPageById(page->GetId()) != nullptr) {
      page->SetId(m_pageIds.AllocateId());
    } else {
      // The counter learns of this id as well, so a fresh id given to a later page does not repeat
      // it.
      m_pageIds.ReserveId(page->GetId());
    }
    // The page joins the list only after the id test; otherwise FindPageById would find the page
    // itself and every id would look taken.
    AppendPage(std::move(page));
  }
  archive.EndSection();
}

void CKVDocument::ApplyIndexRemap(const KVIndexRemapList& remap) {
  if (remap.flags == 0) return;
  // Face pairs concern the default character format and the styles. The drawables below get the
  // list for any flag that is set, and each picks what applies to it.
  if (remap.flags & KVIndexRemapList::kFacePairs) {
    CKVCharacterRow& character = m_textDefaults->character;
    character.m_font.SetLong(KVIndexRemapList::Map(remap.facePairs, character.m_font.GetLong()));
    GetStyles().RemapFaces(remap);
  }
  for (const auto& page : m_pages) {
    std::vector<CKVPaint*> paints;
    // Members of groups hold stored indexes too, so the walk goes to every depth.
    CollectDocumentPaintsDeep(*page, paints);
    for (CKVPaint* paint : paints) paint->RemapStoredIndexes(remap);
  }
}

void CKVDocument::AfterLoad() {
  // Formulas come back bound but unregistered: compiling them again registers what they read
  // (which marks the cells read), and the glue of connectors finds the shapes now present.
  // A formula whose tokens say all it reads registers from them instead of from its text.
  m_tracker.SetRegisteringLoadedFormulas(true);
  // The defaults belong to no page, so the walk over the pages below would not reach their
  // formulas.
  m_defaults->VisitCells([this](CKVProperty& cell, KVPropertyId) { BindFormula(cell.GetFormula()); });
  for (const auto& page : m_pages) {
    std::vector<CKVPaint*> paints;
    CollectDocumentPaintsDeep(*page, paints);
    for (CKVPaint* paint : paints) paint->RecompileFormulas(paint, nullptr);
    for (const auto& service : page->ServiceObjects()) service->RecompileFormulas(service.get(), nullptr);
    // The child cells are refreshed once the page's drawables and service objects have all been
    // recompiled.
    page->RefreshChildCells();
  }
  // The mode is meant for loaded formulas only and is switched off before normal editing.
  m_tracker.SetRegisteringLoadedFormulas(false);
  // An active page id that names no page moves to the first page; a document without pages keeps
  // the id as read.
  if (FindPageById(m_activePageId) == nullptr && !m_pages.empty()) {
    m_activePageId = m_pages.front()->GetId();
  }
}
