// Process-wide state of the model foundation, in one place that tests can reset, and what the
// model asks of the application object (which the application installs at start-up).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CKVDocument;
class CKVLayer;
class CKVPage;
class CKVPreferences;

// A cache of a library above the foundation that the context keeps for it; the library knows
// its own type.
class KVContextCache {
 public:
  virtual ~KVContextCache() = default;
};

// An object a clone copies and the page its copy goes to.
struct KVCopiedObject {
  int32_t objectId = 0;
  CKVPage* page = nullptr;  // not owned
};
using CopiedObjectsList = std::vector<KVCopiedObject>;

class KVAppServices {
 public:
  virtual ~KVAppServices() = default;
  // The first open document whose layer list holds the layer, or null.
  virtual CKVDocument* FindLayerDocument(const CKVLayer& layer) = 0;
  // The document of the active frame window, or null.
  virtual CKVDocument* GetCurrentDocument() = 0;
};

// The last angle asked for and what it gave.
struct KVAngleMemo {
  double angle = 0.0;
  double result = 0.0;
};

struct KVModelContext {
  // Out of line, where the font metrics cache is a complete type. Tests reset the context by
  // assigning a fresh one.
  KVModelContext();
  ~KVModelContext();
  KVModelContext(KVModelContext&&) noexcept;
  KVModelContext& operator=(KVModelContext&&) noexcept;

  // While set, a remembered setting is written to the settings store as soon as it changes.
  bool settingsWriteThrough = false;
  // The "UseWYSIWYG" setting: dragged text draws as real text rather than as bars.
  bool useWysiwyg = true;
  // Set by the view while it tracks a drag: dragged shapes show their outline rather than their
  // frame when the WYSIWYG flag is down.
  bool dragOutlines = false;
  // The number of the next new custom property's label "Property%d"; never reset by the program.
  int32_t nextCustomPropLabel = 0;
  // The application's product text, which documents take as their creator text.
  std::u16string productText;
  // Grows by one at every construction or renumbering of a master document.
  int32_t masterDocInstances = 0;
  // The number the last new library took ("Untitled <n>").
  int32_t newLibraries = 0;
  // The "GreekPoints" setting: text not taller than this many points on the device is drawn as
  // a filled box.
  int32_t greekPoints = 4;
  // Not owned; null until the application installs itself.
  KVAppServices* app = nullptr;
  // Where documents look for the files scripts name, installed by the application; until then
  // the folders are empty and skipped. Not owned: the preferences give the libraries and
  // templates folders.
  const CKVPreferences* preferences = nullptr;
  std::u16string appPathSetting;  // the application's own path setting, made absolute on use
  std::u16string userDataFolder;  // the per-user data folder
  // The style name with which the style ids resolve while a formula's references are converted;
  // outside a conversion there is none, and style ids resolve to nothing.
  bool hasStyleName = false;
  std::u16string styleName;
  // Every picture clone adds its source before the copy is made; the copy operations of
  // documents read the list to re-link references among the copied objects.
  CopiedObjectsList copiedObjects;
  // EasySin's and EasyCos's last angles: placed objects ask again and again for the same one.
  KVAngleMemo lastSine{0.0, 0.0};
  KVAngleMemo lastCosine{0.0, 1.0};
  // Where the user-interface texts 217 to 511 come from (app_strings.h) and, once asked, what it
  // gave; null for the program's default table.
  const char16_t* const* (*appStringSource)() = nullptr;
  bool appStringsFetched = false;
  std::vector<std::u16string> appStrings;
  // Off while documents are read: change scopes then do nothing.
  bool changeScopesEnabled = true;
  // Whether a hyperlink request also colours and underlines the text (the application's setting).
  bool formatHyperlinkText = true;
  // The hook that adds a link to a document's hyperlink book (`TextLinkAdder`, a
  // `KVTextLinkHook` of the text library), made on first use.
  std::unique_ptr<KVContextCache> textLinkHook;
  // The font metrics measured so far (`TheFontMetricsCache`, a `KVFontMetricsCache`), made on
  // first use.
  std::unique_ptr<KVContextCache> fontMetrics;
};

KVModelContext& ModelContext();
