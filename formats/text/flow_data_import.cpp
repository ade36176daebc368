/*
 * Turns a flow-data file into shapes and connectors on the first page of a document. The import
 * reads and parses the whole file, checks the masters it names against their libraries, and only
 * then lets the builder touch the document. The builder works in two passes, shapes first and
 * links second, because links find their ends through a name map that the first pass fills.
 * Library lookup and length parsing are separate functions, so the check and the build resolve a
 * master line in the same way.
 */
#include "formats/text/flow_data_import.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "model/base/length_units.h"
#include "model/cells/objects/change_tracker.h"
#include "model/connectors/smart_connector.h"
#include "model/document/containers/containers.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"
#include "platform/text_encoding.h"

namespace {

// Larger files are refused before they are read: no drawing of flow data comes near it.
constexpr std::uintmax_t kFlowFileByteLimit = std::uintmax_t{256} << 20;
// These stand in for a size field with no usable value. They go to the shape as they are, without
// the unit conversion a typed length gets.
constexpr double kFlowDefaultWidth = 300;
constexpr double kFlowDefaultHeight = 100;

// Both slash kinds and the colon cut, whatever the platform: "C:\lib\a.kvt" gives "a.kvt". A name
// ending in a separator gives an empty string, which the caller must refuse.
std::u16string FlowBareFileName(const std::u16string& named) {
  const size_t cut = named.find_last_of(u"\\/:");
  return cut == std::u16string::npos ? named : named.substr(cut + 1);
}

// With the error code passed in, a missing or unreadable path gives false instead of throwing.
bool FlowRegularFile(const std::u16string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(std::filesystem::path(kvplatform::Utf16ToUtf8String(path)), error);
}

std::u16string FlowJoinPath(const std::u16string& folder, const std::u16string& name) {
  if (folder.empty()) return name;
  return folder.back() == u'/' ? folder + name : folder + u'/' + name;
}

// The middle is taken in the shape's own coordinates, (150, 50) for a 300 by 100 box, and then
// mapped to the page, so it follows the shape's placement there.
KV_DPOINT FlowShapeCentre(CKVPaint& paint) {
  return paint.LocalToWorldPoint({paint.GetWidthCell().GetDouble() / 2, paint.GetHeightCell().GetDouble() / 2});
}

// Masters by their exact name; the first Master line of a name holds.
struct KVFlowResolvedMaster {
  std::u16string libraryPath;
};

}  // namespace

std::u16string ResolveFlowLibraryFile(const std::u16string& named, const KVFlowImportPlaces& places) {
  const std::u16string name = FlowBareFileName(named);
  // The dot names survive the cut above but stand for folders, so they are refused along with the
  // empty name.
  if (name.empty() || name == u"." || name == u"..") return {};
  // The order decides which file wins: the imported file's own folder comes before the library
  // folders. The pointers refer to strings in `places` and are used only during this call.
  std::vector<const std::u16string*> folders{&places.baseFolder};
  for (const std::u16string& folder : places.libraryFolders) folders.push_back(&folder);
  for (const std::u16string* folder : folders) {
    if (folder->empty()) continue;
    std::u16string candidate = FlowJoinPath(*folder, name);
    if (FlowRegularFile(candidate)) return candidate;
  }
  return {};
}

double ParseFlowLength(const std::u16string& field, int unit, double fallback) {
  if (field.empty()) return fallback;
  std::u16string text = field;
  // Each comma becomes a point before parsing, so "12,5" is read as 12.5 in either notation.
  for (char16_t& c : text) {
    if (c == u',') c = u'.';
  }
  const std::optional<double> value = ParseTypedLength(text, unit);
  return value && *value != 0 ? *value : fallback;
}

bool BuildFlowDocument(CKVDocument& document, const KVFlowData& data, const KVFlowImportPlaces& places) {
  CKVPage* page = document.GetPageAt(0);
  if (page == nullptr) {
    std::unique_ptr<CKVPage> made = CKVPage::CreatePage(document.NewObjectId(), &document);
    if (made == nullptr) return false;
    page = made.get();
    document.AppendPage(std::move(made));
  }
  std::unordered_map<std::u16string, KVFlowResolvedMaster> masters;
  if (places.masters != nullptr) {
    for (const KVFlowMasterLine& line : data.masters) {
      // Only a resolved master takes the name. A line whose library or master is not found leaves
      // it free, so a later line of the same name can still supply it.
      if (masters.count(line.name) != 0) continue;
      std::u16string path = ResolveFlowLibraryFile(line.library, places);
      if (!path.empty() && places.masters->HasMaster(path, line.name)) masters.emplace(line.name, KVFlowResolvedMaster{path});
    }
  }
  const int unit = document.GetDocProps().GetUnit();
  const KV_DPOINT fallbackCentre{document.GetPageWidth() / 2, document.GetPageHeight() / 2};
  // Shapes by their exact name; of two of one name the first is the one links reach.
  std::unordered_map<std::u16string, CKVPaint*> named;
  // A failure leaves the loops through this flag and not by returning, so that the scope opened
  // below still reaches its commit.
  bool built = true;
  // One scope for the whole file: its commit settles every new cell and the connectors' glue
  // once.
  CKVChangeScope building;
  BeginChangeScope(building, &document);
  for (const KVFlowShapeLine& line : data.shapes) {
    const double x = ParseFlowLength(line.x, unit, fallbackCentre.x);
    const double y = ParseFlowLength(line.y, unit, fallbackCentre.y);
    const double width = ParseFlowLength(line.width, unit, kFlowDefaultWidth);
    const double height = ParseFlowLength(line.height, unit, kFlowDefaultHeight);
    // The line gives the centre, while both ways of making a shape take the top-left corner. With
    // x 400 and width 300 the left edge is 250, and the rectangle drawn below ends at 550.
    const KV_DPOINT topLeft{x - width / 2, y - height / 2};
    CKVPaint* shape = nullptr;
    if (auto master = masters.find(line.master); master != masters.end()) {
      shape = places.masters->PlaceMaster(master->second.libraryPath, line.master, *page, topLeft);
      if (shape != nullptr) {
        // A placed master arrives in its own size, so the line's size, or the default one, is set
        // afterwards.
        shape->GetWidthCell().SetDouble(width);
        shape->GetHeightCell().SetDouble(height);
      }
    } else {
      // This branch also takes shapes whose master did not resolve; they become plain rectangles
      // of the same centre and size.
      shape = page->DrawRect(topLeft, {x + width / 2, y + height / 2});
    }
    if (shape == nullptr) {
      built = false;
      break;
    }
    shape->SetName(nullptr, line.name);
    if (!line.text.empty()) {
      shape->GetTextBlock()->SetText(line.text.data(), static_cast<int32_t>(line.text.size()), nullptr);
    }
    // emplace keeps the first entry of a name. An unnamed shape is filed under a placeholder, so a
    // link end left empty finds no shape and not this one.
    named.emplace(line.name.empty() ? std::u16string(u"$$[noname object]") : line.name, shape);
  }
  for (size_t i = 0; built && i < data.links.size(); ++i) {
    const KVFlowLinkLine& line = data.links[i];
    auto find = [&named](const std::u16string& name) -> CKVPaint* {
      auto at = named.find(name);
      return at == named.end() ? nullptr : at->second;
    };
    CKVPaint* from = find(line.from);
    CKVPaint* to = find(line.to);
    // An end without a shape starts at (0, 0), and the link is made all the same.
    const KV_DPOINT begin = from != nullptr ? FlowShapeCentre(*from) : KV_DPOINT{0, 0};
    const KV_DPOINT end = to != nullptr ? FlowShapeCentre(*to) : KV_DPOINT{0, 0};
    CKVSmartConnector* connector = CreateSmartConnector(page, document.NewObjectId());
    if (connector == nullptr) {
      built = false;
      break;
    }
    connector->SetBeginPoint(begin.x, begin.y, nullptr);
    connector->SetEndPoint(end.x, end.y, nullptr);
    connector->GlueEndsToShapes(from, to);
    connector->SetName(nullptr, line.name);
    if (!line.text.empty()) {
      connector->GetTextBlock()->SetText(line.text.data(), static_cast<int32_t>(line.text.size()), nullptr);
    }
    // Routed when first drawn: routing each as it is added would route the earlier ones again.
  }
  CommitChangeScope(building);
  return built;
}

// `places` is taken by value because an empty base folder is filled in here without changing the
// caller's copy.
KVFlowImportResult ImportFlowDataFile(const std::u16string& path, CKVDocument& document,
                                      const KVFlowCharacters& characters, KVFlowImportPlaces places) {
  const std::filesystem::path file(kvplatform::Utf16ToUtf8String(path));
  std::error_code error;
  // A file that cannot be measured sets the error code, so it is reported as unreadable before any
  // opening is tried.
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size > kFlowFileByteLimit) return KVFlowImportResult::kUnreadable;
  std::ifstream in(file, std::ios::binary);
  if (!in) return KVFlowImportResult::kUnreadable;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return KVFlowImportResult::kUnreadable;
  // A folder the caller chose is kept. A path with no folder part leaves this empty, and the
  // lookup then passes over it and tries only the library folders.
  if (places.baseFolder.empty()) {
    places.baseFolder = kvplatform::Utf8ToUtf16String(file.parent_path().string());
  }
  KVFlowData data;
  int32_t errorLine = 0;
  if (!ReadFlowDataText(bytes, characters, data, errorLine)) return KVFlowImportResult::kMalformed;
  // A library that is there but lacks the master is a fault of the file; a missing library only
  // turns its shapes into default ones.
  if (places.masters != nullptr) {
    // This runs before the build so that a rejected file leaves the document as it was; the
    // builder itself would just fall back to rectangles.
    for (const KVFlowMasterLine& line : data.masters) {
      const std::u16string library = ResolveFlowLibraryFile(line.library, places);
      if (!library.empty() && !places.masters->HasMaster(library, line.name)) return KVFlowImportResult::kMalformed;
    }
  }
  return BuildFlowDocument(document, data, places) ? KVFlowImportResult::kDone : KVFlowImportResult::kNotBuilt;
}
