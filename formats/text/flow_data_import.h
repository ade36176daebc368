// The flow-data import: Shape lines become shapes (named, with their text, centred where the
// line says) and Link lines smart connectors glued between the shapes they name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/text/flow_data_text.h"
#include "model/base/geometry/plane_geometry.h"

class CKVDocument;
class CKVPage;
class CKVPaint;

// Masters named by Master lines, from libraries the caller opens (under its trust rule).
class KVFlowMasterSource {
 public:
  virtual ~KVFlowMasterSource() = default;
  // Whether the library at the path opens and holds a master of exactly that name.
  virtual bool HasMaster(const std::u16string& libraryPath, const std::u16string& name) = 0;
  // A copy of the master appended to the page with its box's top-left corner at `topLeft`; null
  // when it cannot be made.
  virtual CKVPaint* PlaceMaster(const std::u16string& libraryPath, const std::u16string& name, CKVPage& page,
                                KV_DPOINT topLeft) = 0;
};

struct KVFlowImportPlaces {
  std::u16string baseFolder;                  // the imported file's folder
  std::vector<std::u16string> libraryFolders;  // the settings' library folders
  KVFlowMasterSource* masters = nullptr;       // none: every shape is a default shape
};

// The library file a Master line names, looked for by its bare file name in the imported file's
// folder, then in each library folder; empty when none holds it. A path the line gives is never
// followed, so a file cannot reach outside those folders.
std::u16string ResolveFlowLibraryFile(const std::u16string& named, const KVFlowImportPlaces& places);

// A length field in the document's unit: a decimal comma reads as a point; an empty field, one
// that does not parse, and exactly 0 take the default.
double ParseFlowLength(const std::u16string& field, int unit, double fallback);

// Builds the records into the document's first page (made when there is none). False when a
// shape could not be made; what was made stays.
bool BuildFlowDocument(CKVDocument& document, const KVFlowData& data, const KVFlowImportPlaces& places);

enum class KVFlowImportResult { kDone, kMalformed, kUnreadable, kNotBuilt };

// Reads the file and builds it; a malformed record builds nothing.
KVFlowImportResult ImportFlowDataFile(const std::u16string& path, CKVDocument& document,
                                      const KVFlowCharacters& characters, KVFlowImportPlaces places);

// The warning a malformed file gets.
inline constexpr char16_t kFlowMalformedMessage[] = u"Some errors was found. Document will not construc correctly.";
