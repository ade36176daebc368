// A document built in the test, exported as a presentation, and the records of its document
// stream as a tree to walk.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "formats/powerpoint/export/ppt_export.h"
#include "formula/live/live_formula_context.h"
#include "model/connectors/connector.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"
#include "tests/formats/powerpoint/ppt_export_bytes.h"
#include "tests/support/polyline_rows.h"

struct PptRecordNode {
  uint32_t version = 0;
  uint32_t instance = 0;
  uint32_t type = 0;
  uint32_t offset = 0;  // of the header
  uint32_t length = 0;
  std::vector<PptRecordNode> children;

  // The first child of the type (depth first, this node excluded), or null.
  const PptRecordNode* Find(uint32_t wanted) const {
    for (const PptRecordNode& child : children) {
      if (child.type == wanted) return &child;
      if (const PptRecordNode* found = child.Find(wanted)) return found;
    }
    return nullptr;
  }
  // Every node of the type below this one, depth first.
  void Collect(uint32_t wanted, std::vector<const PptRecordNode*>& out) const {
    for (const PptRecordNode& child : children) {
      if (child.type == wanted) out.push_back(&child);
      child.Collect(wanted, out);
    }
  }
  std::vector<uint32_t> ChildTypes() const {
    std::vector<uint32_t> types;
    for (const PptRecordNode& child : children) types.push_back(child.type);
    return types;
  }
  uint32_t Body() const { return offset + 8; }
};

// The records from `from` to `to`; false when a record runs past its parent.
inline bool ParsePptRecords(const std::vector<uint8_t>& bytes, uint32_t from, uint32_t to,
                            std::vector<PptRecordNode>& out) {
  const PptExportBytes b{bytes};
  uint32_t at = from;
  while (at + 8 <= to) {
    PptRecordNode node;
    const uint32_t word = b.U16(at);
    node.version = word & 0xF;
    node.instance = word >> 4;
    node.type = b.U16(at + 2);
    node.length = b.U32(at + 4);
    node.offset = at;
    if (node.length > to - at - 8) return false;
    if (node.version == 0xF && !ParsePptRecords(bytes, at + 8, at + 8 + node.length, node.children)) return false;
    at += 8 + node.length;
    out.push_back(std::move(node));
  }
  return at == to;
}

struct PptExported {
  PptExported() {
    InstallFormulaEngine();
    document.InitNewDocument();
    page = document.GetPageAt(0);
  }

  // A rectangle: one filled section around the box.
  CKVShape* AddShape(CKVMasterGroup* owner, KV_DPOINT pin, double width, double height) {
    return AddOutline(owner, pin, width, height, {{0, 0}, {width, 0}, {width, height}, {0, height}, {0, 0}});
  }
  // A shape of one filled section through the local points.
  CKVShape* AddOutline(CKVMasterGroup* owner, KV_DPOINT pin, double width, double height,
                       std::initializer_list<KV_DPOINT> points) {
    auto made = CKVShape::CreateShapeWithGeometry(owner, document.NewObjectId(), pin, width, height);
    CKVShape* added = made.get();
    owner->AppendPaint(std::move(made));
    CKVGeometry* section = added->GetGeometry(0);
    section->ClearRows();
    section->SetVisibleValue(1);
    section->SetFilledValue(1);
    AppendPolylineRows(*section, points);
    return added;
  }
  static void SetText(CKVPaint& paint, const std::u16string& text) {
    CKVText* block = paint.GetTextBlock();
    ASSERT_NE(block, nullptr);
    block->SetText(text.data(), static_cast<int32_t>(text.size()), nullptr);
  }
  CKVConnector* Glue(CKVShape* from, CKVShape* to) {
    CKVConnector* connector = CreateConnector(page, document.NewObjectId());
    document.BeginUserAction(true);
    connector->GlueEndsToShapes(from, to);
    document.EndUserAction(false);
    return connector;
  }

  // Builds the streams and parses the document stream; false when either failed.
  bool Export() {
    exporter = std::make_unique<CPptExport>();
    if (!exporter->BuildStreams(document)) return false;
    bytes = exporter->DocumentStream().Bytes();
    records.clear();
    return ParsePptRecords(bytes, 0, static_cast<uint32_t>(bytes.size()), records);
  }
  const PptRecordNode* Slide(size_t index) const {
    std::vector<const PptRecordNode*> slides;
    for (const PptRecordNode& r : records) {
      if (r.type == 0x03EE) slides.push_back(&r);
    }
    return index < slides.size() ? slides[index] : nullptr;
  }
  // The slide's shapes (SpContainers inside its patriarch group), depth first.
  std::vector<const PptRecordNode*> SlideShapes(size_t index) const {
    std::vector<const PptRecordNode*> shapes;
    const PptRecordNode* slide = Slide(index);
    const PptRecordNode* patriarch = slide != nullptr ? slide->Find(0xF003) : nullptr;
    if (patriarch == nullptr) return shapes;
    patriarch->Collect(0xF004, shapes);
    // The first SpContainer is the patriarch's own.
    if (!shapes.empty()) shapes.erase(shapes.begin());
    return shapes;
  }
  // The value of a property in the shape's OPT; nullopt-like 0xDEADBEEF when absent.
  uint32_t Property(const PptRecordNode& shape, uint16_t number) const {
    const PptRecordNode* opt = nullptr;
    for (const PptRecordNode& c : shape.children) {
      if (c.type == 0xF00B) opt = &c;
    }
    if (opt == nullptr) return 0xDEADBEEF;
    const PptExportBytes b{bytes};
    for (uint32_t i = 0; i < opt->instance; ++i) {
      if ((b.U16(opt->Body() + 6 * i) & 0x3FFF) == number) return b.U32(opt->Body() + 6 * i + 2);
    }
    return 0xDEADBEEF;
  }
  // Shape type (the Sp atom's instance), id and flags.
  struct Sp {
    uint32_t type = 0, id = 0, flags = 0;
  };
  Sp ShapeAtom(const PptRecordNode& shape) const {
    for (const PptRecordNode& c : shape.children) {
      if (c.type == 0xF00A) return {c.instance, PptExportBytes{bytes}.U32(c.Body()), PptExportBytes{bytes}.U32(c.Body() + 4)};
    }
    return {};
  }
  uint32_t U32(uint32_t at) const { return PptExportBytes{bytes}.U32(at); }
  uint32_t U16(uint32_t at) const { return PptExportBytes{bytes}.U16(at); }

  CKVDocument document;
  CKVPage* page = nullptr;
  std::unique_ptr<CPptExport> exporter;
  std::vector<uint8_t> bytes;
  std::vector<PptRecordNode> records;
};
