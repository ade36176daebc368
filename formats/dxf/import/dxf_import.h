// The DXF import's state while a file is read: records arrive one by one from the parser; layers,
// views, layouts and figures per block and for the model space are collected, and Finish turns
// them into pages of vector pictures of a document.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "formats/dxf/import/dxf_figures.h"
#include "formats/dxf/import/dxf_record.h"

class CKVDocument;

// 256 colour words (0x10000000 | red | green << 8 | blue << 16) by DXF colour number.
using DxfPalette = std::array<uint32_t, 256>;

struct DxfLayerRecord {
  std::u16string name;
  int32_t colour = 7;
  bool visible = true;
  bool printable = true;
};

// One view of the model space: through its matrix drawing coordinates become picture coordinates.
struct DxfView {
  std::u16string name;
  DxfMatrix matrix;
  // A paper-space viewport's box on its sheet: minimum x, y, maximum x, y.
  double extents[4] = {0, 0, 0, 0};
  // A paper-space viewport's centre on its layout, and its paper scale when that was not used.
  double centreX = 0.0;
  double centreY = 0.0;
  double scale = 1.0;
};

struct DxfLayout {
  std::u16string handle;
  std::u16string name;
  double width = 0.0;
  double height = 0.0;
  std::vector<DxfView> views;
};

struct DxfPendingInsert {
  std::u16string block;
  std::u16string owner;
  double rotation = 0.0;
  DxfVector scale{1, 1, 1};
  DxfVector point;
  uint32_t colour = 0;
  DxfVector extrusion{0, 0, 1};
};

inline constexpr size_t kDxfPointLimit = 2000000;
inline constexpr char16_t kDxfTooManyPointsMessage[] =
    u"The drawing holds more than 2,000,000 points; it is too large to open.";

// The nearest of 1, 2 and 5 times a power of ten from 1e-6 to 5e6; a tie keeps the smaller.
double NearestNiceScale(double x);

class DxfImport {
 public:
  explicit DxfImport(const DxfPalette& palette);
  // The containers count into the import's own total.
  DxfImport(const DxfImport&) = delete;
  DxfImport& operator=(const DxfImport&) = delete;

  // The $ACADVER text: from AC1021 on, texts are UTF-8.
  void SetVersion(std::string_view acadVersion);
  // The $LUNITS value, taken when the TABLES section starts.
  void SetLinearUnits(std::optional<int32_t> units) { m_linearUnits = units; }

  // Every record as it ends, and every record name as it starts.
  void OnRecord(const DxfRecord& record);
  void OnRecordStart(std::string_view name);

  // False once the import has stopped; the message says why.
  bool Failed() const { return !m_failure.empty(); }
  const std::u16string& Failure() const { return m_failure; }
  // Stops the import; the first reason given is kept.
  void Fail(const std::u16string& message) {
    if (m_failure.empty()) m_failure = message.empty() ? u"The drawing could not be read." : message;
  }

  // Replaces the document's pages by one page per view and per layout with viewports. False, with
  // the document unchanged, when the import has failed.
  bool Finish(CKVDocument& document);

  // For tests: what has been collected.
  const DxfFigureContainer& ModelSpace() const { return m_modelSpace; }
  const DxfFigureContainer* FindBlock(const std::u16string& name) const;
  const std::vector<DxfLayerRecord>& Layers() const { return m_layers; }
  const std::vector<DxfView>& Views() const { return m_views; }
  const std::map<std::u16string, DxfLayout>& Layouts() const { return m_layouts; }
  double UnitScale() const { return m_unitScale; }
  int32_t DocumentUnit() const { return m_documentUnit; }
  uint32_t ColourWord(int32_t number) const;

 private:
  friend class DxfImportTestAccess;
  std::u16string Decode(std::string_view bytes) const;
  std::u16string NameOf(const DxfRecord& record) const { return Decode(record.Text(2)); }
  DxfFigureContainer* CurrentContainer();
  bool CheckPointLimit();

  // Sections, blocks and tables.
  void OnSection(const DxfRecord& record);
  void OnBlock(const DxfRecord& record);
  void OnEntitiesStart();
  void OnLayer(const DxfRecord& record);
  void OnVport(const DxfRecord& record);
  void OnBlockRecord(const DxfRecord& record);
  void OnLayout(const DxfRecord& record);
  void OnViewport(const DxfRecord& record);
  void ApplyHeaderUnits();
  DxfMatrix BuildViewMatrix(const DxfRecord& record) const;
  uint32_t EntityColour(const DxfRecord& record) const;
  DxfPen EntityPen(const DxfRecord& record) const { return {int32_t(EntityColour(record)), 0, 1}; }

  // Entities.
  void OnLine(const DxfRecord& record);
  void OnCircle(const DxfRecord& record);
  void OnArc(const DxfRecord& record);
  void OnEllipse(const DxfRecord& record);
  void OnLwPolyline(const DxfRecord& record);
  void OnPolyline(const DxfRecord& record);
  void OnVertex(const DxfRecord& record);
  void OnPoint(const DxfRecord& record);
  void On3DFace(const DxfRecord& record);
  void OnSolid(const DxfRecord& record);
  void OnHatch(const DxfRecord& record);
  void OnText(const DxfRecord& record);
  void OnMText(const DxfRecord& record);
  void OnInsert(const DxfRecord& record);
  bool ApplyExtrusion(const DxfRecord& record, DxfFigureContainer& container, DxfAxes* axes = nullptr) const;
  void AddPolylineFigure(const DxfRecord& record, std::vector<DxfVector> points, const DxfPen& pen, bool closed,
                         double thickness, double elevation);
  void PlaceInsert(const DxfPendingInsert& insert);

  DxfPalette m_palette;
  bool m_utf8 = false;
  std::optional<int32_t> m_linearUnits;
  double m_unitScale = 10.0;
  int32_t m_documentUnit = -1;
  std::u16string m_failure;

  bool m_inPolyline = false;
  // The POLYLINE's own flag bits decide how its vertices are read.
  int32_t m_polylineFlags = 0;
  bool m_inBlock = false;
  bool m_entitiesStarted = false;
  std::u16string m_currentBlock;
  // Points held by all containers together.
  size_t m_pointTotal = 0;
  DxfFigureContainer m_modelSpace{&m_pointTotal};
  std::map<std::u16string, DxfFigureContainer> m_blocks;
  std::map<std::u16string, DxfVector> m_blockBases;
  // The blocks each block holds through its inserts, itself included.
  std::map<std::u16string, std::set<std::u16string>> m_blockContents;
  std::vector<DxfPendingInsert> m_pendingInserts;
  std::vector<DxfLayerRecord> m_layers;
  std::vector<DxfView> m_views;
  std::map<std::u16string, DxfLayout> m_layouts;
};
