// What the XML archive keeps while it reads one document: the load settings the caller hands in,
// the reading engine, the construction cursor (page, container, object, geometry section, style,
// library and master being filled), the queues the steps after the parse consume, and the
// warnings met on the way. Every reading operation of the archive works on this state.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "formats/xml/xml_reader_engine.h"
#include "formats/xml/xml_units.h"
#include "model/document/containers/object_set.h"
#include "model/cells/property_ids.h"
// The pending resources own their data: every file that ends a read state destroys it.
#include "model/pictures/resource/resource_data.h"

class CKVDocument;
class CKVGeometry;
class CKVLibrary;
class CKVMasterGroup;
class CKVMasterObject;
class CKVObject;
class CKVPage;
class CKVPaint;
class CKVPicture;
class CKVResourceData;
class CKVProperty;
class CKVSIOwner;
class CKVSmartConnector;
class CKVStyle;

// The three preferences a load follows, and where templates may come from.
struct KVXmlLoadSettings {
  // Write a load log.
  bool useLogFile = false;
  // A fixed log path, used when it has at least 5 characters; otherwise one log per load is made
  // beside the document.
  std::u16string logFileName;
  // The caller shows the warnings after a load that produced some; it may switch this off.
  bool xmlOpenWarn = true;
  // The only folders a `Template` attribute may name a file in.
  std::vector<std::filesystem::path> templateFolders;
  // The libraries open in the application, where a `MasterLibrary` is looked for after the
  // libraries of the file itself; not owned.
  std::vector<CKVLibrary*> openLibraries;
  // The only folders a `MasterLibrary` may name a library file in, read when no library above
  // has that name.
  std::vector<std::filesystem::path> libraryFolders;
};

// One problem a load met; the line is the file's, 0 when none applies.
struct KVXmlLoadWarning {
  std::string text;  // UTF-8
  int32_t line = 0;
  bool logOnly = false;
};

// A formula read from an `F` attribute, set once every object of the file exists.
struct KVXmlPendingFormula {
  std::u16string text;  // "#": the cell keeps its value without a formula
  CKVSIOwner* owner = nullptr;  // not owned
  CKVProperty* cell = nullptr;  // not owned
  KVPropertyId id = kPropNone;
  int32_t line = 0;  // where the element stood, for the warning of a text that does not compile
};

// A resource of the file under its id there: its data once its `ResData` is read, and the
// pictures that name it, joined at indexing.
struct KVXmlPendingResource {
  std::unique_ptr<CKVResourceData> data;
  std::vector<CKVPicture*> users;  // not owned
};

// The current-section codes the element callbacks keep.
enum class KVXmlSection : int32_t {
  kNone = 0,
  kDocumentProperties = 1,
  kDocumentSettings = 2,
  kPreviewPicture = 3,
  kLibrary = 4,
  kPages = 5,
  kStyles = 6,
};

// Section flags a properties-only read switches off.
enum KVXmlSectionFlag : int32_t {
  kXmlSectionDocumentProperties = 0,
  kXmlSectionPrintSetup = 1,
  kXmlSectionIndexDecoder = 3,
  kXmlSectionResources = 4,
  kXmlSectionCount = 20,
};

// Where new objects and cells go while the elements are read.
struct KVXmlCursor {
  CKVPage* page = nullptr;                  // the page `Page` selected
  CKVMasterGroup* container = nullptr;      // receives new objects (page, group or scratch page)
  CKVPaint* object = nullptr;               // the object the following elements fill
  CKVGeometry* geometry = nullptr;   // the geometry section being filled
  int32_t styleIndex = -1;                  // the style being filled, -1 for none
  CKVLibrary* library = nullptr;            // the library being read or named last
  CKVMasterObject* master = nullptr;        // the master being read
  CKVPaint* lastFromMaster = nullptr;       // the last object made from a master
};

struct KVXmlReadState {
  KVXmlReadState() = default;
  KVXmlReadState(const KVXmlReadState&) = delete;
  KVXmlReadState& operator=(const KVXmlReadState&) = delete;
  ~KVXmlReadState();

  CKVDocument* document = nullptr;  // not owned
  std::u16string path;
  bool interactive = true;
  bool propertiesOnly = false;
  bool parsing = false;
  int32_t documentVersion = 100;
  KVXmlSection section = KVXmlSection::kNone;
  bool sectionFlags[kXmlSectionCount] = {};
  // Context flags of the callbacks.
  bool insideText = false;
  bool insideDefaultSettings = false;
  bool insideStyles = false;
  bool insideLibraries = false;
  bool templateApplied = false;

  KVXmlCursor cursor;
  // Set while a text block's cells are read: their formulas belong to it, not to its object.
  CKVSIOwner* formulaOwner = nullptr;  // not owned
  // The fonts, hyperlinks and styles of the file under the file's own numbers, brought into
  // the document at indexing; the palette also goes straight to the document.
  KVPackedObjectSet tables;
  // The index an entry of the palette without IX takes.
  int32_t nextPaletteIndex = 0;
  std::unique_ptr<CKVXmlReaderEngine> engine;
  // The main document that holds master content while it is read.
  std::unique_ptr<CKVDocument> scratchDocument;

  std::vector<KVXmlPendingFormula> pendingFormulas;
  // Objects that came with an id the file gave another object too, and took a fresh one. A
  // formula on the same page that names the file's id means the object of its own page.
  struct RenumberedObject {
    CKVPage* page = nullptr;  // not owned
    int32_t fileId = 0;
    int32_t newId = 0;
  };
  std::vector<RenumberedObject> renumbered;
  // The cells that took a formula of the file, evaluated at the load's end.
  std::vector<std::pair<CKVSIOwner*, CKVProperty*>> formulaCells;
  std::vector<CKVPaint*> fromMasters;      // not owned
  std::vector<CKVPaint*> pageObjects;      // objects created under `Pages`, not owned
  std::vector<CKVSIOwner*> replacedOwners;  // their pending formulas are skipped; not owned
  std::vector<CKVStyle*> stylesRead;        // not owned
  // Objects taken out by ReplaceObject, kept until the read ends.
  std::vector<std::unique_ptr<CKVPaint>> replacedObjects;
  // Libraries made from `Library` elements (owned until the caller takes them) and the ones
  // opened to find a master.
  std::vector<std::unique_ptr<CKVLibrary>> librariesRead;
  // Library files a `MasterLibrary` named, read for this load, by the name the file gave
  // (null for a name that gave none).
  std::vector<std::unique_ptr<CKVLibrary>> librariesOpened;
  std::map<std::string, CKVLibrary*> libraryFilesTried;
  CKVLibrary* libraryBeingRead = nullptr;  // between `Library` start and end, not owned
  std::unique_ptr<CKVMasterObject> masterBeingRead;  // joins its library at the `Master` end

  // Route points of smart connectors in reading order, given to them after the parse.
  struct PendingRoute {
    CKVSmartConnector* connector = nullptr;  // not owned
    std::vector<std::pair<double, double>> points;
  };
  std::vector<PendingRoute> pendingRoutes;

  // Resources by their id in the file, and the one whose payload is being read.
  std::map<int32_t, KVXmlPendingResource> pendingResources;
  int32_t currentResource = -1;

  std::vector<KVXmlLoadWarning> warnings;
  std::FILE* log = nullptr;
  std::filesystem::path logPath;
  bool logWritten = false;
};
