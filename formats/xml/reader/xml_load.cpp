// One load of a native XML document: the log, the parse through the tag table, then indexing
// (resources and the formulas gathered on the way), the document's after-load work, and the
// renumbering of ids met twice. Problems that do not stop the load become warnings with the line
// they were met on; only the parser, a refused file or an exception fails it.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>

#include "formats/xml/reader/xml_read_state.h"
#include "formats/xml/xml_arch.h"
#include "model/base/app_strings.h"
#include "model/cells/index_decoder.h"
#include "model/cells/objects/si_owner.h"
#include "model/cells/objects/change_tracker.h"
#include "model/cells/index_remap.h"
#include "model/document/containers/containers.h"
#include "model/document/containers/library.h"
#include "model/document/containers/object_set.h"
#include "model/document/document.h"
#include "model/document_storage/document_file.h"
#include "model/document_storage/document_file_state.h"
#include "model/drawables/paint/paint.h"
#include "model/pictures/resource/resource_data.h"
#include "model/text/document_text_defaults.h"
#include "model/text/text_rows.h"
#include "platform/text_encoding.h"
#include "storage/bin_arch.h"

namespace {

constexpr size_t kXmlMaxWarningsText = 65535;
constexpr std::string_view kXmlCrashText = "!!! Parser was crashed !!!";
constexpr char16_t kXmlNoInformation[] = u"Has no information about this error";
constexpr size_t kXmlShortestLogName = 5;

std::filesystem::path XmlPathOf(std::u16string_view path) {
  return std::filesystem::path(kvplatform::Utf16ToUtf8String(std::u16string(path)));
}

// The document path without what follows its last ".".
std::u16string XmlTitleOf(std::u16string_view path) {
  size_t dot = path.rfind(u'.');
  return std::u16string(dot == std::u16string_view::npos ? path : path.substr(0, dot));
}

// Whether path lies inside folder (both made absolute and normal first).
bool IsXmlPathInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::path base = std::filesystem::weakly_canonical(folder, error);
  if (error) return false;
  std::filesystem::path full = std::filesystem::weakly_canonical(path, error);
  if (error) return false;
  auto baseEnd = base.end();
  if (!base.empty() && base.filename().empty()) --baseEnd;  // a trailing separator
  auto at = full.begin();
  for (auto part = base.begin(); part != baseEnd; ++part, ++at) {
    if (at == full.end() || *at != *part) return false;
  }
  return at != full.end();
}

// Every paint of the document, groups depth first.
template <class Visit>
void ForEachXmlPaint(CKVDocument& document, Visit visit) {
  std::vector<CKVMasterGroup*> stack;
  for (int32_t i = document.GetPageCount() - 1; i >= 0; --i) stack.push_back(document.GetPageAt(i));
  while (!stack.empty()) {
    CKVMasterGroup* container = stack.back();
    stack.pop_back();
    if (container == nullptr) continue;
    for (int32_t i = 0; i < container->GetPaintCount(); ++i) {
      CKVPaint* paint = container->GetPaintAt(i);
      if (paint == nullptr) continue;
      visit(*paint);
      if (CKVGroup* group = paint->AsGroup()) stack.push_back(group);
    }
  }
}

// The cells of a self-routing connector follow the sides its route chose; the routes of the
// load's end work them out again, and their stored values stand until then.
bool IsSelfRoutingConnector(CKVSIOwner* owner) {
  auto* paint = dynamic_cast<CKVPaint*>(owner);
  return paint != nullptr && paint->AsSmartConnector() != nullptr;
}

// The load's last step: every cell that took a formula of the file takes the formula's value, so
// a stored value that disagrees with its formula does not outlive the open. Cells without one
// keep what the file says.
void RecalculateXmlFormulaCells(CKVDocument& document,
                                const std::vector<std::pair<CKVSIOwner*, CKVProperty*>>& cells) {
  CKVChangeTracker* tracker = document.GetChangeTracker();
  if (tracker == nullptr || cells.empty()) return;
  tracker->Clear();
  for (const auto& [owner, cell] : cells) {
    if (!cell->HasFormula() || IsSelfRoutingConnector(owner)) continue;
    cell->MarkStale();
    owner->QueueRecalc(cell);
  }
  tracker->CommitFlush();
}

}  // namespace

KVXmlReadState::~KVXmlReadState() {
  if (log != nullptr) std::fclose(log);
}

bool CKVXmlArch::IsXmlSectionEnabled(int32_t n) const {
  if (m_read == nullptr || n < 0 || n >= kXmlSectionCount) return false;
  return m_read->sectionFlags[n];
}

void CKVXmlArch::OpenLoadLog() {
  KVXmlReadState& state = *m_read;
  m_units.SetDefaultUnit("MM");
  if (!m_loadSettings.useLogFile) return;
  std::filesystem::path logPath;
  if (m_loadSettings.logFileName.size() >= kXmlShortestLogName) {
    logPath = XmlPathOf(m_loadSettings.logFileName);
  } else {
    std::filesystem::path document = XmlPathOf(state.path);
    long long seconds = std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    logPath = document.parent_path() /
              (document.stem().string() + std::to_string(seconds) + ".xlog");
  }
  state.log = std::fopen(logPath.c_str(), "wb");
  state.logPath = logPath;
  if (state.log == nullptr) {
    AddWarning("Can not create (or open) file " + logPath.string() +
                   ". \r\nPerhaps targed path does not exist as a cause.",
               1);
  }
}

void CKVXmlArch::CloseLoadLog() {
  KVXmlReadState& state = *m_read;
  if (state.log == nullptr) return;
  std::fclose(state.log);
  state.log = nullptr;
  std::error_code error;
  if (!state.logWritten) std::filesystem::remove(state.logPath, error);
}

void CKVXmlArch::AddWarning(std::string text, int32_t line, bool logOnly) {
  if (m_read == nullptr) {
    m_loadWarnings.push_back({std::move(text), line < 0 ? 0 : line, logOnly});
    return;
  }
  // During the parse the engine keeps the order and drops what a skipped subtree says.
  if (m_read->parsing && m_read->engine != nullptr && !logOnly) {
    m_read->engine->AddXmlReaderWarning(std::move(text), line);
    return;
  }
  if (line == -1) line = m_read->engine != nullptr ? m_read->engine->GetXmlParserLine() : 0;
  if (m_read->log != nullptr) {
    std::fprintf(m_read->log, "%d. %s\r\n", line, text.c_str());
    m_read->logWritten = true;
  }
  m_read->warnings.push_back({std::move(text), line, logOnly});
}

void CKVXmlArch::AddWarningById(int32_t stringId, int32_t line, bool logOnly) {
  const std::u16string& text = GetAppString(stringId);
  AddWarning(text.empty() ? "Must be message with ID " + std::to_string(stringId) + " here"
                          : kvplatform::Utf16ToUtf8String(text),
             line, logOnly);
}

std::u16string CKVXmlArch::GetLoadWarningsText() const {
  std::u16string text;
  for (const KVXmlLoadWarning& warning : m_loadWarnings) {
    if (warning.logOnly) continue;
    if (text.size() > kXmlMaxWarningsText) {
      text += u"Warnings is too long, trancated...\r\n#";
      break;
    }
    // The place comes first, so that a damaged file's problems can be found in it.
    if (warning.line > 0) text += u"Line " + kvplatform::Utf8ToUtf16String(std::to_string(warning.line)) + u": ";
    text += kvplatform::Utf8ToUtf16String(warning.text) + u"\r\n";
  }
  return text;
}

bool CKVXmlArch::ShouldShowLoadWarnings() const {
  return m_loadSettings.xmlOpenWarn && !GetLoadWarningsText().empty();
}

std::vector<std::unique_ptr<CKVLibrary>> CKVXmlArch::TakeLibraries() {
  return std::move(m_librariesRead);
}

void CKVXmlArch::ApplyOldFormatDefaults() {
  // Files of this age carry their page settings as element values; the callbacks move them
  // where newer files have them by the version the root keeps, so the model needs no change.
}

std::filesystem::path CKVXmlArch::FindFileInFolders(std::string_view name,
                                                    const std::vector<std::filesystem::path>& folders) {
  const std::filesystem::path wanted(std::string{name});
  for (const std::filesystem::path& folder : folders) {
    std::filesystem::path candidate = wanted.is_absolute() ? wanted : folder / wanted;
    std::error_code error;
    if (IsXmlPathInside(candidate, folder) && std::filesystem::is_regular_file(candidate, error)) {
      return candidate;
    }
  }
  return {};
}

void CKVXmlArch::ApplyTemplate(std::string_view name) {
  CKVDocument* document = m_read->document;
  if (document == nullptr || name.empty()) return;
  const std::filesystem::path found = FindFileInFolders(name, m_loadSettings.templateFolders);
  if (found.empty()) {
    AddWarning("The template " + std::string(name) +
               " is not in a templates folder; the document opens without it.");
    return;
  }
  bool loaded = false;
  try {
    CKVBinArch archive;
    loaded = archive.ConstructOnFile(kvplatform::Utf8ToUtf16String(found.string()), kArchiveLoad, document) &&
             ReadNativeDocument(archive, *document);
  } catch (const KVArchiveException&) {
    loaded = false;
  }
  if (!loaded) {
    AddWarning("The template " + std::string(name) + " could not be read; the document opens without it.");
    return;
  }
  m_read->templateApplied = true;
  m_ids.CollectDocument(*document);
}

void CKVXmlArch::PrepareRead(CKVDocument* document) {
  KVXmlReadState& state = *m_read;
  state.document = document;
  state.templateApplied = false;
  state.cursor = {};
  document->GetTitleCell().SetText(XmlTitleOf(state.path));
  state.pageObjects.clear();
  m_ids.Reset();
  state.engine = std::make_unique<CKVXmlReaderEngine>();
  state.engine->ResetXmlReader();
  BuildNativeTagTable(*state.engine, *this);
}

void CKVXmlArch::BeginReading() {
  KVXmlReadState& state = *m_read;
  for (int32_t i = 0; i < kXmlSectionCount; ++i) {
    state.sectionFlags[i] = !state.propertiesOnly || i == kXmlSectionDocumentProperties;
  }
  state.section = KVXmlSection::kNone;
  state.document->SetPreviewKind(0, false);
}

void CKVXmlArch::IndexDocument(CKVProgressInterface* progress) {
  ImportReadTables();
  AddPendingResources();
  ApplyPendingFormulas(progress);
}

void CKVXmlArch::ImportReadTables() {
  CKVDocument* document = m_read->document;
  if (document == nullptr) return;
  KVPackedObjectSet& tables = m_read->tables;
  // The libraries of the file name fonts and links by the file's numbers too.
  for (std::unique_ptr<CKVLibrary>& library : m_read->librariesRead) {
    if (library == nullptr) continue;
    CIndexDecoder& libraryDecoder = library->GetIndexDecoder();
    libraryDecoder.BeginIndexRemap();
    library->ImportTablesFrom(tables);
    // The shapes of its masters were read with the file's numbers as well.
    if (const KVIndexRemapList* remap = libraryDecoder.GetRemapList(); remap != nullptr && remap->flags != 0) {
      for (int32_t i = 0; i < library->GetMasterCount(); ++i) {
        CKVMasterObject* master = library->GetMaster(i);
        CKVPaint* content = master != nullptr ? master->GetContent() : nullptr;
        if (content != nullptr) RemapPaintIndexesDeep(*content, *remap);
      }
    }
    libraryDecoder.EndIndexRemap();
  }
  CIndexDecoder& decoder = document->GetIndexDecoder();
  decoder.BeginIndexRemap();
  document->ImportTablesFrom(tables);
  if (const KVIndexRemapList* remap = decoder.GetRemapList(); remap != nullptr && remap->flags != 0) {
    tables.styles.RemapFaces(*remap);
    for (CKVPaint* paint : m_read->pageObjects) {
      if (paint != nullptr) paint->RemapStoredIndexes(*remap);
    }
    if ((remap->flags & KVIndexRemapList::kFacePairs) != 0) {
      CKVCharacterRow& character = document->GetTextDefaults().character;
      character.SetFaceIndex(KVIndexRemapList::Map(remap->facePairs, character.GetFaceIndex()));
    }
  }
  decoder.EndIndexRemap();
  // A style the document has already (from a template) stays as it is.
  if (document->GetStyles().MergeMissing(tables.styles)) document->OnStylesChanged();
}

void CKVXmlArch::FinishReading() {
  ApplyPendingRoutes();
  // Objects join their page before their cells are read: the glue a connector's cells name
  // enters the document's index once every object is there.
  if (CKVDocument* document = m_read->document) {
    ForEachXmlPaint(*document, [](CKVPaint& paint) {
      if (paint.IsOneDimensional() && paint.GetGlueInfo() != nullptr) paint.AnnounceGlueLinks(true);
    });
  }
}

void CKVXmlArch::FinishRead() { SettleRenumberedIds(); }

void CKVXmlArch::SettleRenumberedIds() {
  if (m_read == nullptr) return;
  CKVDocument* document = m_read->cursor.master != nullptr ? m_read->scratchDocument.get() : m_read->document;
  if (!m_ids.DuplicatesFound()) {
    if (document != nullptr) document->GetIdManager().ReserveId(m_ids.GetMaxId());
    return;
  }
  for (const CSafeIDManager::KVRenumbered& moved : m_ids.Renumber()) {
    auto* owner = dynamic_cast<CKVSIOwner*>(moved.object);
    CKVPage* page = owner != nullptr ? owner->GetPage() : nullptr;
    if (page != nullptr) m_read->renumbered.push_back({page, moved.fileId, moved.object->GetId()});
  }
  if (document == nullptr) return;
  document->GetIdManager().ReserveId(m_ids.GetMaxId());
  // The document finds objects by id: the renumbered ones join its index under their new ids.
  ForEachXmlPaint(*document, [document](CKVPaint& paint) {
    if (document->FindObjectById(paint.GetId()) != &paint) document->RegisterObject(&paint);
  });
  // What the registry holds now has no duplicates, so a second settling changes nothing.
  m_ids.Reset();
  m_ids.CollectDocument(*document);
}

bool CKVXmlArch::Read(CKVDocument* document, std::u16string_view path) {
  std::filesystem::path file = XmlPathOf(path);
  return RunRead(document, path, [&file](CKVXmlReaderEngine& engine) { return engine.ParseNativeXmlFile(file); });
}

bool CKVXmlArch::ReadBytes(CKVDocument* document, std::string_view bytes, std::u16string_view path) {
  return RunRead(document, path,
                 [bytes](CKVXmlReaderEngine& engine) { return engine.ParseNativeXmlBytes(bytes); });
}

std::unique_ptr<CKVDocument> CKVXmlArch::ReadPropertiesOnly(std::u16string_view path) {
  auto document = std::make_unique<CKVDocument>();
  KVXmlLoadSettings kept = m_loadSettings;
  m_loadSettings.useLogFile = false;
  m_loadSettings.xmlOpenWarn = false;
  m_propertiesOnly = true;
  Read(document.get(), path);
  m_propertiesOnly = false;
  m_loadSettings = std::move(kept);
  return document;
}

std::unique_ptr<KVPreviewBitmap> CKVXmlArch::ReadFileProperties(std::u16string_view path) {
  std::unique_ptr<CKVDocument> document = ReadPropertiesOnly(path);
  if (document == nullptr) return nullptr;
  return document->GetFileState().preview.TakePreviewBitmap();
}

void CKVXmlArch::FailUnexpectedly() {
  m_read->parsing = false;
  Fail(kErrorUnexpected, u"XML Parser was unexpectedly terminated");
}

bool CKVXmlArch::RunRead(CKVDocument* document, std::u16string_view path,
                         const std::function<bool(CKVXmlReaderEngine&)>& parse) {
  m_errorCode = kErrorNone;
  m_errorCause.clear();
  m_loadWarnings.clear();
  m_librariesRead.clear();
  m_path = std::u16string(path);
  m_read = std::make_unique<KVXmlReadState>();
  m_read->path = m_path;
  m_read->propertiesOnly = m_propertiesOnly;
  m_read->interactive = !m_propertiesOnly;
  OpenLoadLog();
  bool result = false;
  if (document == nullptr) {
    Fail(kErrorNoDocument, u"There is no document to read into.");
  } else {
    try {
      PrepareRead(document);
      BeginReading();
      m_read->parsing = true;
      result = parse(*m_read->engine);
      m_read->parsing = false;
      for (const KVXmlReaderWarning& warning : m_read->engine->GetWarnings()) {
        AddWarning(warning.text, warning.line, warning.text == kXmlCrashText);
      }
      if (!result) {
        const std::string& message = m_read->engine->GetParserError();
        if (!message.empty()) {
          Fail(kErrorParser, u"Parser has been terminated.\nThe following error was occured: " +
                                 kvplatform::Utf8ToUtf16String(message));
        } else {
          Fail(kErrorNoInformation, kXmlNoInformation);
        }
      } else if (!m_read->propertiesOnly) {
        IndexDocument(nullptr);
        document->AfterLoad();
        RecalculateXmlFormulaCells(*document, m_read->formulaCells);
        FinishReading();
        FinishRead();
      }
    } catch (const std::bad_alloc&) {
      FailUnexpectedly();
      result = false;
    } catch (const KVArchiveException&) {
      FailUnexpectedly();
      result = false;
    } catch (const std::runtime_error&) {
      FailUnexpectedly();
      result = false;
    }
  }
  CloseLoadLog();
  m_loadWarnings = std::move(m_read->warnings);
  for (std::unique_ptr<CKVLibrary>& library : m_read->librariesRead) {
    if (library != nullptr && library->GetMasterCount() > 0) m_librariesRead.push_back(std::move(library));
  }
  m_read.reset();
  return result;
}
