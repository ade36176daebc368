// The stored form of a page (section 10); its members are stored as a group's are.
#include <algorithm>
#include <memory>
#include <unordered_set>

#include "model/document/storage/children_storage.h"
#include "model/cells/objects/commands/command.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/document/object_factory.h"
#include "storage/bin_arch.h"

namespace {

constexpr uint8_t kStoredPageSection = 10;
constexpr uint8_t kStoredPageScriptSection = 37;

}  // namespace

void CKVPage::Serialize(CKVBinArch& archive) {
  if (archive.IsStoring()) {
    archive.BeginSection(kStoredPageSection);
    archive.WriteInt32(m_id);
    archive.WriteWideString(m_name.GetText());
    archive.WriteUInt8(m_background);
    archive.WriteInt32(m_backgroundId);
    archive.WriteUInt8(m_optionByte);
    archive.WriteDouble(m_originX);
    archive.WriteDouble(m_originY);
    SerializeChildren(archive, *this);
    SerializeScript(archive);
    archive.EndSection();
    return;
  }
  if (!archive.BeginSection(kStoredPageSection)) archive.RaiseReadError();
  archive.ReadInt32(m_id);
  std::u16string name;
  archive.ReadWideString(name);
  m_name.SetText(name);
  archive.ReadUInt8(m_background);
  archive.ReadInt32(m_backgroundId);
  // A background page shows no other page behind it.
  if (m_background != 0 || m_backgroundId == -1) m_backgroundId = 0;
  archive.ReadUInt8(m_optionByte);
  archive.ReadDouble(m_originX);
  archive.ReadDouble(m_originY);
  SerializeChildren(archive, *this);
  SerializeScript(archive);
  archive.EndSection();
}

// A flag byte, then the script text when the flag is set. A page without a document has no
// program: its stored script is read past.
void CKVPage::SerializeScript(CKVBinArch& archive) {
  if (archive.IsStoring()) {
    archive.BeginSection(kStoredPageScriptSection);
    const bool hasScript = GetProgram() != nullptr && HasScript();
    archive.WriteUInt8(hasScript ? 1 : 0);
    if (hasScript) WriteScriptText(archive);
    archive.EndSection();
    return;
  }
  if (!archive.BeginSection(kStoredPageScriptSection)) return;
  uint8_t hasScript = 0;
  archive.ReadUInt8(hasScript);
  if (hasScript != 0) ReadScriptText(archive);
  archive.EndSection();
}
