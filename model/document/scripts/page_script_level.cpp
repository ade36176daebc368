// The page's script level: its program hangs under the document's and the members' programs
// hang under it, so the page's script runs first and its members' only while it runs.
#include "model/base/app_strings.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/document/drawing/page_hit_index.h"  // the constructor destroys the index on unwinding
#include "script/program.h"

namespace {

constexpr int32_t kAppStringPageScript = 397;
// Table sizes of a page's program.
constexpr uint32_t kPageFunctionBuckets = 8;
constexpr uint32_t kPageSymbolBuckets = 16;

// A missing level and a level without a program both give null, so AdoptMemberScripts can try one
// level after another with the same test.
CBProgram* ProgramOfLevel(CKVScriptLevel* level) { return level != nullptr ? level->GetProgram() : nullptr; }

}  // namespace

CKVPage::CKVPage(int32_t id, CKVDocument* document)
    : CKVIdObj(id), CKVScriptLevel(kPage), m_document(document) {
  // Without a document there is no program to hang under, so creation waits for SetDocument.
  if (document != nullptr) CreateProgram(document->GetProgram(), kPageFunctionBuckets, kPageSymbolBuckets);
}

void CKVPage::SetDocument(CKVDocument* document) {
  m_document = document;
  // A program made earlier is kept as it is; passing null clears the pointer and leaves the
  // program alone.
  if (document != nullptr && GetProgram() == nullptr) {
    CreateProgram(document->GetProgram(), kPageFunctionBuckets, kPageSymbolBuckets);
  }
}

void CKVPage::Clear(bool detach) {
  // Scripts stop while the members are still in the group, because the stop has to reach their
  // scripts too.
  StopChildScripts();
  CKVMasterGroup::Clear(detach);
}

void CKVPage::RunChildScripts(ScriptPermission permission) {
  RunScript(permission);
  CBProgram* program = GetProgram();
  // If the page's script did not start, or has already ended, its members' scripts are not
  // started.
  if (program == nullptr || !program->IsRunning()) return;
  CKVMasterGroup::RunChildScripts(permission);
}

void CKVPage::StopChildScripts() {
  StopScript();
  CKVMasterGroup::StopChildScripts();
}

int CKVPage::CompileChildScripts(const ScriptErrorCallback& callback) {
  const int result = CompileScript(callback);
  if (result == CBProgram::kNoSource) {
    // A page without source is no error: it is marked compiled and its members still get their
    // turn.
    GetProgram()->SetCompiled(true);
  } else if (result != CBProgram::kCompiled) {
    return result;
  }
  // With members present, their result replaces the page's own, so kNoSource comes back only from
  // this level when the page is empty.
  return Children().empty() ? result : CKVMasterGroup::CompileChildScripts(callback);
}

void CKVPage::InvalidateChildScripts() {
  InvalidateScript();
  CKVMasterGroup::InvalidateChildScripts();
}

bool CKVPage::IsAnyChildScriptActive() {
  return IsScriptActive() || CKVMasterGroup::IsAnyChildScriptActive();
}

bool CKVPage::RegisterSymbols() {
  return DefineObjectVariable("THISPAGE", static_cast<CKVPage*>(this), "PAGE", true);
}

std::u16string CKVPage::GetScriptTitle() {
  const std::u16string file = m_document != nullptr ? m_document->GetFileName() : std::u16string();
  return GetAppString(kAppStringPageScript) + u" - " + file + u" : " + GetName();
}

void CKVPage::WriteOutput(const std::u16string& text) {
  if (m_document != nullptr) {
    m_document->WriteOutput(text);
  } else if (CKVScriptLevel* application = GetApplicationLevel()) {
    application->WriteOutput(text);
  }
}

bool CKVPage::ResolveFilePath(const std::u16string& name, std::u16string& result,
                              const std::u16string* folder, bool directoriesAllowed) {
  if (m_document != nullptr) return m_document->ResolveFilePath(name, result, folder, directoriesAllowed);
  return CKVScriptLevel::ResolveFilePath(name, result, folder, directoriesAllowed);
}

void CKVPage::ClearScript() {
  if (GetProgram() == nullptr) return;
  CKVScriptLevel::ClearScript();
  // The emptied program gets the table sizes it was created with; the members are then invalidated
  // because their programs hang under this one.
  ResetProgram(kPageFunctionBuckets, kPageSymbolBuckets);
  CKVMasterGroup::InvalidateChildScripts();
}

void CKVPage::AdoptMemberScripts(CKVPaint& paint) {
  CBProgram* parent = GetProgram();
  if (parent == nullptr) parent = ProgramOfLevel(m_document);
  if (parent == nullptr) parent = ProgramOfLevel(GetApplicationLevel());
  if (CBProgram* program = paint.GetProgram(); program != nullptr && program->Parent() != parent) {
    // An active script is moved to the new parent without being invalidated. A program already
    // under the right parent is left alone and keeps its compiled state.
    if (!paint.IsScriptActive()) paint.InvalidateScript();
    program->SetParent(parent);
  }
  if (CKVGroup* group = paint.AsGroup()) {
    // Members of a nested group get the same parent as the group itself, the page's program if
    // there is one, not the group's program.
    for (const auto& member : group->Children()) AdoptMemberScripts(*member);
  }
}
