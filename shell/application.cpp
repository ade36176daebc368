/*
 * Ties the application object to the process-wide context, the model and the script engine. The
 * constructor registers the first object and the destructor undoes just what still points at it.
 * StartUp then prepares folders, fonts and script classes before it creates the application
 * program and loads its source. Script operations act on the application's own level first and
 * then walk the open documents through ForEachDocument, while the trust check decides whether a
 * document's script may run.
 */
#include "shell/application.h"

#include "model/base/app_strings.h"
#include "model/base/model_context.h"
#include "model/cells/index_decoder.h"
#include "model/cells/objects/common_object.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/pictures/resource/uuid_generator.h"
#include "platform/text_encoding.h"
#include "script/program.h"
#include "scriptmodel/object_model.h"
#include "shell/app_context.h"
#include "shell/application_constants.h"
#include "shell/script/application_script.h"
#include "shell/script/custom_menu.h"
#include "shell/script/script_trust.h"
#include "shell/script/window_menu_script_classes.h"
#include "toolkit/colors/color_dialog.h"

namespace {

constexpr int32_t kAppStringApplication = 395;

}  // namespace

CKVApplication::CKVApplication() : CKVScriptLevel(kApplication), m_customMenu(CreateAppCustomMenu()) {
  KVAppContext& context = AppContext();
  // With two objects A and B, A is registered and B leaves these pointers alone. Destroying A
  // clears them without promoting B.
  if (context.application == nullptr) {
    context.application = this;
    // The model reads the folders and the script settings through these.
    ModelContext().preferences = &m_preferences;
    ModelContext().app = &m_modelServices;
    // The table is looked up when a text is asked for, so a derived class's override is used
    // although the base constructor installs this source.
    SetAppStringTableSource([]() -> AppStringTable {
      CKVApplication* application = GetKVApplication();
      return application != nullptr ? application->GetAppStringTable() : nullptr;
    });
  }
  if (!context.scratchPage) context.scratchPage = std::make_unique<CKVPage>();
}

CKVApplication::~CKVApplication() {
  // The menu is destroyed while the context and the other members are still in place.
  m_customMenu.reset();
  RemoveRasterConfigFiles();
  FreeRasterLib();
  KVAppContext& context = AppContext();
  if (context.application == this) {
    context.scratchPage.reset();
    context.application = nullptr;
    // Each pointer is cleared only if it still points into this object, so a replacement set by
    // someone else survives.
    if (ModelContext().preferences == &m_preferences) ModelContext().preferences = nullptr;
    if (ModelContext().app == &m_modelServices) ModelContext().app = nullptr;
    SetAppStringTableSource(nullptr);
  }
  if (GetApplicationLevel() == this) SetApplicationLevel(nullptr);
}

CKVApplication* GetKVApplication() { return AppContext().application; }

// The shell keeps the position of the walk between calls, so a step must not start another walk:
// the outer one would continue from the wrong place.
template <class Step>
void CKVApplication::ForEachDocument(Step step) {
  for (CKVDocument* document = GetFirstDocument(); document != nullptr; document = GetNextDocument()) {
    if (!step(*document)) return;
  }
}

// ---- the script level ----

void CKVApplication::RunScript(ScriptPermission permission) {
  CKVScriptLevel::RunScript(permission);
  ForEachDocument([&](CKVDocument& document) {
    // A document needs both the caller's permission and its own. When the caller refuses, the
    // second test is skipped and the user is not asked.
    const bool allowed =
        permission == ScriptPermission::kAllowed && DocumentScriptPermission(document) == ScriptPermission::kAllowed;
    document.RunScript(allowed ? ScriptPermission::kAllowed : ScriptPermission::kRefused);
    return true;
  });
}

void CKVApplication::StopScript() {
  CKVScriptLevel::StopScript();
  ForEachDocument([](CKVDocument& document) {
    document.StopScript();
    return true;
  });
}

int CKVApplication::CompileScript(const ScriptErrorCallback& callback) {
  int result = CKVScriptLevel::CompileScript(callback);
  // An application program without source must not keep the documents from compiling, so it is
  // marked compiled and the walk goes on.
  if (result == CBProgram::kNoSource) {
    if (GetProgram() != nullptr) GetProgram()->SetCompiled(true);
  } else if (result != CBProgram::kCompiled) {
    return result;
  }
  // The answer is that of the last document reached. If the first compiles and the second fails,
  // the third is not tried and the second's result is returned.
  ForEachDocument([&](CKVDocument& document) {
    result = document.CompileScript(callback);
    return result == CBProgram::kCompiled || result == CBProgram::kNoSource;
  });
  return result;
}

bool CKVApplication::CompileAndRun(const ScriptErrorCallback& callback, ScriptPermission permission) {
  if (m_preferences.m_autoRunScripts == 0) return false;
  return CKVScriptLevel::CompileAndRun(callback ? callback : GetDefaultErrorCallback(), permission);
}

void CKVApplication::InvalidateScript() {
  CKVScriptLevel::InvalidateScript();
  ForEachDocument([](CKVDocument& document) {
    document.InvalidateScript();
    return true;
  });
}

void CKVApplication::ClearScript() {
  CKVScriptLevel::ClearScript();
  // Uses the same bucket counts as StartUp, so the cleared program gets tables of the usual size.
  ResetProgram(kProcedureBuckets, kSymbolBuckets);
  ForEachDocument([](CKVDocument& document) {
    document.InvalidateScript();
    return true;
  });
}

std::u16string CKVApplication::GetScriptTitle() { return GetAppString(kAppStringApplication); }

bool CKVApplication::RegisterSymbols() {
  CKVScriptLevel::RegisterSymbols();
  DefineObjectVariable("thisApp", this, "APPLICATION", true);
  DefineApplicationConstants(*this);
  return true;
}

// ---- start-up ----

bool CKVApplication::InitFonts() {
  // New text takes this face, whether it is installed or stands in for one that is; without it a
  // document's face index 0 would name whatever installed face sorts first.
  m_defaultFont.SetFaceName(kDefaultFaceName);
  SetDefaultFace(kDefaultFaceName);
  return true;
}

// The order matters: the folder is needed for unpacking and for the script, and the script classes
// are registered before the program is created.
bool CKVApplication::StartUp() {
  std::u16string folder;
  GetUserDataFolder(folder, true);
  ModelContext().userDataFolder = folder;
  // The picture identities' generator keeps its state per user, not in whatever folder the
  // program was started from.
  std::string uuidFolder = kvplatform::Utf16ToUtf8String(folder);
  while (uuidFolder.size() > 1 && uuidFolder.back() == '/') uuidFolder.pop_back();
  // Trailing separators are gone by now, but a lone "/" is kept, since removing it would leave an
  // empty path.
  UuidContext().folder = uuidFolder;
  if (kvplatform::LibraryHandle raster = LoadRasterLib()) {
    for (const char16_t* name : kRasterConfigFiles) {
      // One unpacked file is enough to set the flag.
      if (ExtractRasterConfigFile(raster, name)) m_extractedRasterFiles = true;
    }
    FreeRasterLib();
  }
  const bool fonts = InitFonts();
  RegisterColorsDialog();
  // APPLICATION first: the model's registration keeps a class that is already there.
  RegisterApplicationScriptClass();
  RegisterObjectModel();
  RegisterWindowMenuScriptClasses();
  // Without a program the script cannot be loaded, and this object does not become the application
  // level.
  if (!CreateProgram(nullptr, kProcedureBuckets, kSymbolBuckets)) return fonts;
  SetApplicationLevel(this);
  // A missing or unreadable script leaves the program without source, which is no error.
  GetProgram()->MainModule().LoadFile(GetAppScriptPath());
  return fonts;
}

void CKVApplication::SaveAppScript() {
  if (GetProgram() != nullptr) GetProgram()->MainModule().SaveFile(GetAppScriptPath());
}

const char16_t* const* CKVApplication::GetAppStringTable() { return DefaultAppStringTable(); }

std::u16string CKVApplication::GetAppScriptPath() {
  std::u16string folder;
  GetUserDataFolder(folder, false);
  return folder + GetAppScriptFileName();
}

CKVDocument* CKVApplication::FindDocumentContaining(CKVCommonObj* object) {
  if (object == nullptr) return nullptr;
  CKVDocument* found = nullptr;
  ForEachDocument([&](CKVDocument& document) {
    // The id only finds a candidate; comparing the pointers rules out a different object with the
    // same id in another document.
    if (document.FindObjectById(object->GetId()) == object) found = &document;
    return found == nullptr;
  });
  return found;
}

CKVDocument* CKVApplication::KVModelServices::FindLayerDocument(const CKVLayer& layer) {
  CKVDocument* found = nullptr;
  m_app.ForEachDocument([&](CKVDocument& document) {
    if (document.FindLayerIndex(&layer) >= 0) found = &document;
    return found == nullptr;
  });
  return found;
}

ScriptPermission CKVApplication::DocumentScriptPermission(CKVDocument& document) {
  // Checked before the trust question, so nobody is asked about a script that could not run
  // anyway.
  if (m_preferences.m_autoRunScripts == 0) return ScriptPermission::kRefused;
  return AskDocumentScriptTrust(document, m_preferences);
}

bool CKVApplication::CompileAndRunDocument(CKVDocument& document, const ScriptErrorCallback& callback) {
  const ScriptPermission permission = DocumentScriptPermission(document);
  if (permission != ScriptPermission::kAllowed) return false;
  return document.CompileAndRun(callback ? callback : GetDefaultErrorCallback(), permission);
}
