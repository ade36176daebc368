// Section grids: the rows of named cells the object table shows for one section of an object.
// A grid holds captions and cells bound to the owner's property cells; formatting the values is
// the table view's.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/property_ids.h"

class CKVProperty;

// Display kinds of a property cell in a grid.
enum KVGridDisplay : int32_t {
  kGridPlain = 0,
  kGridLength = 1,
  kGridAngle = 2,
  kGridFlag = 4,
  kGridColor = 5,
  kGridText = 6,
};

struct KVTableCell {
  std::u16string caption;          // a caption cell's text
  CKVProperty* cell = nullptr;     // a property cell, not owned; null for a caption
  KVPropertyId propertyId = 0;
  int32_t display = kGridPlain;
};

class CKVTableRow {
 public:
  void AddCaptionCell(std::u16string text) { m_cells.push_back({std::move(text)}); }
  void AddPropertyCell(CKVProperty* cell, KVPropertyId id, int32_t display) {
    m_cells.push_back({std::u16string(), cell, id, display});
  }
  const std::vector<KVTableCell>& Cells() const { return m_cells; }

 private:
  std::vector<KVTableCell> m_cells;
};

class CKVSITable {
 public:
  explicit CKVSITable(int32_t sectionId) : m_sectionId(sectionId) {}

  void SetCaption(std::u16string text) { m_caption = std::move(text); }
  const std::u16string& GetCaption() const { return m_caption; }
  int32_t GetSectionId() const { return m_sectionId; }
  CKVTableRow& AddRow() { return *m_rows.emplace_back(std::make_unique<CKVTableRow>()); }
  const std::vector<std::unique_ptr<CKVTableRow>>& Rows() const { return m_rows; }

 private:
  int32_t m_sectionId;
  std::u16string m_caption;
  std::vector<std::unique_ptr<CKVTableRow>> m_rows;
};
