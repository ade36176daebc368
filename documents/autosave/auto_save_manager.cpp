#include "documents/autosave/auto_save_manager.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

#include "documents/autosave/backup_index.h"
#include "documents/kalven_doc.h"
#include "model/base/app_strings.h"
#include "model/document/document.h"
#include "model/document/document_file_state.h"
#include "model/document_storage/document_file.h"
#include "platform/text_encoding.h"
#include "shell/app_messages.h"
#include "storage/atomic_save.h"
#include "storage/bin_arch.h"

namespace {

constexpr char kIndexName[] = "bk_guard.kvg";
constexpr char kLockName[] = "running.lock";
constexpr char kSessionPrefix[] = "run-";
constexpr int32_t kRestoreQuestionText = 375;
constexpr int32_t kKeepPreviewFlag = 0x20;
// An index larger than this is damage: a real one lists a few open documents.
constexpr std::uintmax_t kIndexSizeLimit = 1 << 20;

constexpr char kSetAsidePrefix[] = "set-aside-";

// One copy an index lists, with the path it names.
struct ListedCopy {
  std::filesystem::path copy;
  std::u16string documentName;
};

struct Orphan {
  std::filesystem::path folder;
  kvplatform::KVProcessLock lock;
  std::vector<ListedCopy> entries;
};

// The path of a text when the text names one file exactly: a lone surrogate has no bytes of a
// file name, and a NUL would end the name early.
std::optional<std::filesystem::path> ExactPath(std::u16string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit == u'\0') return std::nullopt;
    if (kvplatform::IsHighSurrogate(unit) && i + 1 < text.size() && kvplatform::IsLowSurrogate(text[i + 1])) {
      ++i;
    } else if (kvplatform::IsHighSurrogate(unit) || kvplatform::IsLowSurrogate(unit)) {
      return std::nullopt;
    }
  }
  return std::filesystem::path(kvplatform::Utf16ToUtf8String(text));
}

// A path as the user reads it; bytes that are not UTF-8 show as replacement characters.
std::u16string ShownPath(const std::filesystem::path& path) { return kvplatform::Utf8ToUtf16String(path.string()); }

// Nullopt for an index that is damaged or names a copy that no path can name.
std::optional<std::vector<ListedCopy>> ReadIndex(const std::filesystem::path& folder) {
  const std::filesystem::path path = folder / kIndexName;
  std::error_code error;
  // No index: its copy ended with nothing to keep (or before the first autosave).
  if (!std::filesystem::exists(path, error)) return std::vector<ListedCopy>{};
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size > kIndexSizeLimit) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::optional<std::vector<KVBackupIndexEntry>> entries = DecodeBackupIndex(bytes);
  if (!entries) return std::nullopt;
  std::vector<ListedCopy> copies;
  for (KVBackupIndexEntry& entry : *entries) {
    std::optional<std::filesystem::path> copy = ExactPath(entry.backupPath);
    if (!copy) return std::nullopt;
    // Only copies inside the folder count: an index never makes restoring read or delete elsewhere.
    if (copy->parent_path() != folder) continue;
    copies.push_back({std::move(*copy), std::move(entry.documentName)});
  }
  return copies;
}

// Moves a folder whose index cannot be read out of the way of later starts, copies and all, and
// tells the user where it went.
void SetAside(const std::filesystem::path& folder, const std::function<void(const std::u16string&)>& tell) {
  std::filesystem::path aside = folder.parent_path() / (kSetAsidePrefix + folder.filename().string());
  std::error_code error;
  std::filesystem::rename(folder, aside, error);
  if (error) aside = folder;
  if (tell) {
    tell(u"Kalvenstrom could not read the list of autosaved documents in \"" + ShownPath(folder) +
         u"\". The copies are kept, untouched, in \"" + ShownPath(aside) + u"\".");
  }
}

// The folders of running copies that have ended, each locked now by this copy while it decides.
std::vector<Orphan> FindOrphans(const std::filesystem::path& backupFolder,
                                const std::function<void(const std::u16string&)>& tell) {
  std::vector<Orphan> orphans;
  std::error_code error;
  for (const auto& item : std::filesystem::directory_iterator(backupFolder, error)) {
    if (!item.is_directory(error) || item.is_symlink(error)) continue;
    if (!item.path().filename().string().starts_with(kSessionPrefix)) continue;
    Orphan orphan{item.path(), {}, {}};
    if (!orphan.lock.TryLock(orphan.folder / kLockName)) continue;  // its copy still runs
    std::optional<std::vector<ListedCopy>> entries = ReadIndex(orphan.folder);
    // A damaged index is kept with its copies rather than lose work by guessing.
    if (!entries) {
      SetAside(orphan.folder, tell);
      continue;
    }
    orphan.entries = std::move(*entries);
    orphans.push_back(std::move(orphan));
  }
  std::sort(orphans.begin(), orphans.end(), [](const Orphan& a, const Orphan& b) { return a.folder < b.folder; });
  return orphans;
}

void RemoveOrphan(Orphan& orphan) {
  std::error_code error;
  for (const ListedCopy& entry : orphan.entries) std::filesystem::remove(entry.copy, error);
  std::filesystem::remove(orphan.folder / kIndexName, error);
  std::filesystem::remove(orphan.folder / kLockName, error);
  orphan.lock.Unlock();
  std::filesystem::remove(orphan.folder, error);  // stays when something else is left in it
}

// The file name a copy of the document is given: its name's last part, as file-name bytes.
std::string FileNamePart(const std::u16string& name) {
  const size_t slash = name.find_last_of(u"/\\");
  std::u16string part = slash == std::u16string::npos ? name : name.substr(slash + 1);
  // A NUL would end the name where the system reads it.
  std::erase(part, u'\0');
  if (part.empty() || part == u"." || part == u"..") part = u"Drawing";
  return kvplatform::Utf16ToUtf8String(part);
}

}  // namespace

CKVAutoSaveManager::CKVAutoSaveManager()
    : m_reportFailure([](const std::u16string& text) { ShowAppMessage(text, kMessageIconExclamation); }) {}

CKVAutoSaveManager::~CKVAutoSaveManager() {
  // A copy that ends with nothing to keep leaves no folder behind.
  if (!m_sessionLock.IsLocked() || !m_entries.empty()) return;
  std::error_code error;
  std::filesystem::remove(m_sessionFolder / kIndexName, error);
  std::filesystem::remove(m_sessionFolder / kLockName, error);
  m_sessionLock.Unlock();
  std::filesystem::remove(m_sessionFolder, error);
}

void CKVAutoSaveManager::SetBackupFolder(std::filesystem::path folder) { m_backupFolder = std::move(folder); }

bool CKVAutoSaveManager::EnsureSession() {
  if (m_sessionLock.IsLocked()) return true;
  if (m_backupFolder.empty()) return false;
  std::error_code error;
  std::filesystem::create_directories(m_backupFolder, error);
  const auto stamp = std::chrono::system_clock::now().time_since_epoch().count();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path folder = m_backupFolder / (std::string(kSessionPrefix) + std::to_string(QCoreApplication::applicationPid()) + "-" +
                                                           std::to_string(stamp) + "-" + std::to_string(attempt));
    if (!std::filesystem::create_directory(folder, error)) continue;
    if (m_sessionLock.TryLock(folder / kLockName)) {
      m_sessionFolder = folder;
      return true;
    }
  }
  return false;
}

void CKVAutoSaveManager::AddDocument(CKalvenDoc* document) {
  if (document == nullptr || std::find(m_documents.begin(), m_documents.end(), document) != m_documents.end()) return;
  m_documents.push_back(document);
}

std::filesystem::path CKVAutoSaveManager::UniqueBackupPath(const std::u16string& name) const {
  // Copies are native files whatever the document was read from.
  std::filesystem::path base(FileNamePart(name));
  if (base.extension() != ".kvd") base += ".kvd";
  std::filesystem::path path = m_sessionFolder / base;
  for (int suffix = 2;; ++suffix) {
    const bool taken = std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.backupPath == path; });
    std::error_code error;
    if (!taken && !std::filesystem::exists(path, error)) return path;
    path = m_sessionFolder / (base.stem().string() + "-" + std::to_string(suffix) + ".kvd");
  }
}

CKVAutoSaveManager::Entry& CKVAutoSaveManager::Register(CKalvenDoc& document) {
  for (Entry& entry : m_entries) {
    if (entry.document == &document) return entry;
  }
  Entry entry;
  entry.document = &document;
  entry.documentName = document.GetPathName().empty() ? document.GetTitle() : document.GetPathName().u16string();
  entry.backupPath = UniqueBackupPath(entry.documentName);
  m_entries.push_back(std::move(entry));
  return m_entries.back();
}

std::filesystem::path CKVAutoSaveManager::BackupPathOf(const CKalvenDoc& document) const {
  for (const Entry& entry : m_entries) {
    if (entry.document == &document) return entry.backupPath;
  }
  return {};
}

bool CKVAutoSaveManager::WriteBackups() {
  std::vector<CKalvenDoc*> documents;
  documents.swap(m_documents);
  if (documents.empty() && m_entries.empty()) return true;
  if (!EnsureSession()) {
    TellFailure(u"Kalvenstrom could not make its autosave folder \"" + m_backupFolder.u16string() +
                u"\", so your documents are not being backed up. It will try again.");
    return false;
  }
  for (CKalvenDoc* document : documents) Register(*document);
  bool all = true;
  std::u16string failures;
  for (const Entry& entry : m_entries) {
    if (entry.document == nullptr) continue;
    CKVDocument& model = entry.document->Model();
    // A copy keeps the preview picture it has: drawing a new one would hold the user up for
    // nothing.
    int32_t& saveFlags = model.GetFileState().saveFlags;
    const int32_t flagsBefore = saveFlags;
    saveFlags |= kKeepPreviewFlag;
    std::string failure;
    const bool saved = SaveFileAtomically(
        entry.backupPath.u16string(), &model,
        [&](CKVBinArch& archive) { return archive.IsOpen() && ::WriteNativeDocument(archive, model); }, &failure);
    saveFlags = flagsBefore;
    if (!saved) {
      all = false;
      failures += u"\n" + entry.documentName + u": " + kvplatform::Utf8ToUtf16String(failure);
    }
  }
  if (!WriteIndex()) {
    all = false;
    failures += u"\n" + (m_sessionFolder / kIndexName).u16string();
  }
  if (all) {
    m_failureTold = false;
  } else {
    TellFailure(u"Kalvenstrom could not write these autosave copies; the last good copies are kept and it will "
                u"try again:" + failures);
  }
  return all;
}

bool CKVAutoSaveManager::WriteIndex() {
  if (m_sessionFolder.empty()) return true;
  const std::filesystem::path path = m_sessionFolder / kIndexName;
  if (m_entries.empty()) {
    std::error_code error;
    std::filesystem::remove(path, error);
    return !error;
  }
  std::vector<KVBackupIndexEntry> entries;
  for (const Entry& entry : m_entries) entries.push_back({entry.backupPath.u16string(), entry.documentName});
  const std::string bytes = EncodeBackupIndex(entries);
  return SaveBytesAtomically(path.u16string(), bytes.data(), bytes.size());
}

void CKVAutoSaveManager::TellFailure(const std::u16string& text) {
  if (m_failureTold) return;
  // Set first: the box runs its own loop, in which the timer may fire again.
  m_failureTold = true;
  if (m_reportFailure) m_reportFailure(text);
}

void CKVAutoSaveManager::RemoveDocumentBackup(const CKalvenDoc& document) {
  std::erase(m_documents, &document);
  const auto found = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.document == &document; });
  if (found == m_entries.end()) return;
  std::error_code error;
  std::filesystem::remove(found->backupPath, error);
  m_entries.erase(found);
  WriteIndex();
}

int CKVAutoSaveManager::OfferRestore() {
  if (m_backupFolder.empty()) return 0;
  std::vector<Orphan> orphans = FindOrphans(m_backupFolder, m_reportFailure);
  const bool any = std::any_of(orphans.begin(), orphans.end(), [](const Orphan& o) { return !o.entries.empty(); });
  if (!any) {
    for (Orphan& orphan : orphans) RemoveOrphan(orphan);
    return 0;
  }
  const int answer = ShowAppMessage(std::u16string(GetAppString(kRestoreQuestionText)),
                                    kvplatform::kMessageYesNo | kMessageIconQuestion);
  int reopened = 0;
  if (answer == kvplatform::kAnswerYes && EnsureSession()) {
    for (Orphan& orphan : orphans) {
      for (const ListedCopy& entry : orphan.entries) RestoreCopy(entry.copy, entry.documentName, reopened);
      // The copies now belong to this copy's folder and index.
      orphan.entries.clear();
      WriteIndex();
    }
  }
  for (Orphan& orphan : orphans) RemoveOrphan(orphan);
  return reopened;
}

void CKVAutoSaveManager::RestoreCopy(const std::filesystem::path& copy, const std::u16string& documentName,
                                     int& reopened) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(copy, error)) return;
  Entry entry;
  entry.documentName = documentName;
  entry.backupPath = UniqueBackupPath(documentName);
  std::filesystem::rename(copy, entry.backupPath, error);
  if (error) return;
  CKalvenDoc* document = OpenBackupCopy(entry.backupPath);
  if (document != nullptr) {
    const std::optional<std::filesystem::path> former = ExactPath(documentName);
    if (former && former->is_absolute()) {
      document->SetPathName(*former, true);
    } else {
      document->SetPathName({}, false);
      document->SetTitle(documentName);
    }
    document->SetModifiedFlag(true);
    entry.document = document;
    ++reopened;
  }
  // A copy that did not open stays listed, so it is offered again after the next crash rather
  // than lost.
  m_entries.push_back(std::move(entry));
}
