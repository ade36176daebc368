// What a Visio shape keeps while its element is read: its geometry sections and their rows as
// the cell texts of the drawing, so that an instance starts from a copy of its master's and
// replaces single sections, rows and cells; its text fields; the map from the program's
// connection points to the Visio connection rows; and the group member that carries a group's
// own geometry. The texts are parsed only when the shape's element ends and the record becomes
// program geometry (visio_geometry_conversion.h).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class KVVisioGeometryConversion;
class KVVisioGeometryReader;
class KVVisioWarnings;

// The cells an ending element holds itself, by name ("X", "NoShow"...): null for a name it does
// not hold. Cells elsewhere in the drawing never count, so a cell the element leaves out keeps
// what the record inherited.
using KVVisioCellLookup = std::function<const std::u16string*(std::u16string_view name)>;

// A row's cells in the order the row kinds add them; bit 1 << cell in the row's cell flags.
enum class KVVisioCell : uint8_t { kX, kY, kA, kB, kC, kD, kE };
inline constexpr int32_t kVisioCellCount = 7;

enum KVVisioRowType : int32_t {
  kVisioMoveTo = 1,
  kVisioLineTo = 2,
  kVisioArcTo = 3,
  kVisioEllipticalArcTo = 4,
  kVisioEllipse = 5,
  kVisioInfiniteLine = 6,
  kVisioPolylineTo = 7,
  kVisioNURBSTo = 8,
  kVisioSplineStart = 9,
  kVisioSplineKnot = 10,
};

// A drawing names sections and rows by index and adds one wherever it names one that is not
// there: past these counts it is damaged or hostile, and the section or row is left out.
inline constexpr int32_t kVisioMaxGeometries = 4096;
inline constexpr int32_t kVisioMaxGeometryRows = 65536;

class CVisioMoveTo;
class CVisioLineTo;
class CVisioArcTo;
class CVisioEllipticalArcTo;
class CVisioEllipse;
class CVisioInfiniteLine;
class CVisioPolylineTo;
class CVisioSplineStart;
class CVisioSplineKnot;
class CVisioNURBSTo;

class CVisioSegment {
 public:
  virtual ~CVisioSegment() = default;

  virtual int32_t GetType() const = 0;
  // How many cells the row kind has, from X on.
  virtual int32_t CellCount() const = 0;

  // Takes the cell flags and Del of the source, and the cells the source gives as far as it is
  // of this row's kind or one derived from it.
  CVisioSegment& Assign(const CVisioSegment& source);

  // Each answers the row when it is of that kind or one derived from it.
  virtual const CVisioMoveTo* AsMoveTo() const { return nullptr; }
  virtual const CVisioLineTo* AsLineTo() const { return nullptr; }
  virtual const CVisioArcTo* AsArcTo() const { return nullptr; }
  virtual const CVisioEllipticalArcTo* AsEllipticalArcTo() const { return nullptr; }
  virtual const CVisioEllipse* AsEllipse() const { return nullptr; }
  virtual const CVisioInfiniteLine* AsInfiniteLine() const { return nullptr; }
  virtual const CVisioPolylineTo* AsPolylineTo() const { return nullptr; }
  virtual const CVisioSplineStart* AsSplineStart() const { return nullptr; }
  virtual const CVisioSplineKnot* AsSplineKnot() const { return nullptr; }
  virtual const CVisioNURBSTo* AsNURBSTo() const { return nullptr; }

  // At the end of the row's element: the cells it holds replace the row's texts.
  void ReadCells(const KVVisioCellLookup& cells);
  // Appends the program rows this row becomes to the conversion's current section.
  virtual void Convert(KVVisioGeometryConversion& conversion) const = 0;

  bool HasCell(KVVisioCell cell) const;
  // Empty for a cell the row kind does not have.
  const std::u16string& CellText(KVVisioCell cell) const;
  // Ignored for a cell the row kind does not have.
  void SetCellText(KVVisioCell cell, std::u16string text);
  uint8_t GetCellFlags() const { return m_cellFlags; }
  bool IsDeleted() const { return m_deleted; }
  void SetDeleted(bool deleted) { m_deleted = deleted; }

 protected:
  // Whether the source is of this row's kind or one derived from it.
  virtual bool SharesKind(const CVisioSegment& source) const = 0;

 private:
  bool IsOwnCell(KVVisioCell cell) const;

  uint8_t m_cellFlags = 0;
  bool m_deleted = false;
  std::array<std::u16string, kVisioCellCount> m_cells;
};

// X, Y: where the sub-path starts.
class CVisioMoveTo : public CVisioSegment {
 public:
  int32_t GetType() const override { return kVisioMoveTo; }
  int32_t CellCount() const override { return 2; }
  const CVisioMoveTo* AsMoveTo() const override { return this; }
  void Convert(KVVisioGeometryConversion& conversion) const override;

 protected:
  bool SharesKind(const CVisioSegment& source) const override {
    return source.AsMoveTo() != nullptr;
  }
};

// X, Y: the end of a straight line.
class CVisioLineTo : public CVisioMoveTo {
 public:
  int32_t GetType() const override { return kVisioLineTo; }
  const CVisioLineTo* AsLineTo() const override { return this; }
  void Convert(KVVisioGeometryConversion& conversion) const override;

 protected:
  bool SharesKind(const CVisioSegment& source) const override {
    return source.AsLineTo() != nullptr;
  }
};

// X, Y the end of a circular arc; A its bulge, the distance of its middle from the chord's.
class CVisioArcTo : public CVisioLineTo {
 public:
  int32_t GetType() const override { return kVisioArcTo; }
  int32_t CellCount() const override { return 3; }
  const CVisioArcTo* AsArcTo() const override { return this; }
  void Convert(KVVisioGeometryConversion& conversion) const override;

 protected:
  bool SharesKind(const CVisioSegment& source) const override {
    return source.AsArcTo() != nullptr;
  }
};

// X, Y the end of an elliptical arc; A, B a point it passes through; C the angle of its major
// axis; D the major axis over the minor one.
class CVisioEllipticalArcTo : public CVisioArcTo {
 public:
  int32_t GetType() const override { return kVisioEllipticalArcTo; }
  int32_t CellCount() const override { return 6; }
  const CVisioEllipticalArcTo* AsEllipticalArcTo() const override { return this; }
  void Convert(KVVisioGeometryConversion& conversion) const override;

 protected:
  bool SharesKind(const CVisioSegment& source) const override {
    return source.AsEllipticalArcTo() != nullptr;
  }
};

// X, Y the centre of a whole ellipse; A, B the end of one axis; C, D the end of the other.
class CVisioEllipse : public CVisioEllipticalArcTo {
 public:
  int32_t GetType() const override { return kVisioEllipse; }
  const CVisioEllipse* AsEllipse() const override { return this; }
  void Convert(KVVisioGeometryConversion& conversion) const override;

 protected:
  bool SharesKind(const CVisioSegment& source) const override {
    return source.AsEllipse() != nullptr;
  }
};

// X, Y and A, B: two points of the line.
class CVisioInfiniteLine : public CVisioMoveTo {
 public:
  int32_t GetType() const override { return kVisioInfiniteLine; }
  int32_t CellCount() const override { return 4; }
  const CVisioInfiniteLine* AsInfiniteLine() const override { return this; }
  void Convert(KVVisioGeometryConversion& conversion) const override;

 protected:
  bool SharesKind(const CVisioSegment& source) const override {
    return source.AsInfiniteLine() != nullptr;
  }
};

// X, Y the last point; A the formula POLYLINE(xType, yType, x1, y1, ...) of the points before.
class CVisioPolylineTo : public CVisioLineTo {
 public:
  int32_t GetType() const override { return kVisioPolylineTo; }
  int32_t CellCount() const override { return 3; }
  const CVisioPolylineTo* AsPolylineTo() const override { return this; }
  void Convert(KVVisioGeometryConversion& conversion) const override;

 protected:
  bool SharesKind(const CVisioSegment& source) const override {
    return source.AsPolylineTo() != nullptr;
  }
};

// X, Y the second control point; A the second knot, B the first, C the last; D the degree.
class CVisioSplineStart : public CVisioMoveTo {
 public:
  int32_t GetType() const override { return kVisioSplineStart; }
  int32_t CellCount() const override { return 6; }
  const CVisioSplineStart* AsSplineStart() const override { return this; }
  void Convert(KVVisioGeometryConversion& conversion) const override;

 protected:
  bool SharesKind(const CVisioSegment& source) const override {
    return source.AsSplineStart() != nullptr;
  }
};

// X, Y the next control point; A its knot.
class CVisioSplineKnot : public CVisioLineTo {
 public:
  int32_t GetType() const override { return kVisioSplineKnot; }
  int32_t CellCount() const override { return 3; }
  const CVisioSplineKnot* AsSplineKnot() const override { return this; }
  void Convert(KVVisioGeometryConversion& conversion) const override;

 protected:
  bool SharesKind(const CVisioSegment& source) const override {
    return source.AsSplineKnot() != nullptr;
  }
};

// X, Y the last control point; A the second-to-last knot, B the last weight, C the first knot,
// D the first weight; E the formula NURBS(...) of the points between.
class CVisioNURBSTo : public CVisioSplineStart {
 public:
  int32_t GetType() const override { return kVisioNURBSTo; }
  int32_t CellCount() const override { return 7; }
  const CVisioNURBSTo* AsNURBSTo() const override { return this; }
  void Convert(KVVisioGeometryConversion& conversion) const override;

 protected:
  bool SharesKind(const CVisioSegment& source) const override {
    return source.AsNURBSTo() != nullptr;
  }
};

// The type of a row element's name (case-sensitive); false for any other name.
bool VisioRowType(std::u16string_view elementName, int32_t& type);
// A new row with no cells given; null for a code that names no row.
std::unique_ptr<CVisioSegment> CreateVisioSegment(int32_t type);
// A row of the same type with the same cells; null for a null row.
std::unique_ptr<CVisioSegment> CloneVisioSegment(const CVisioSegment* row);

class CVisioGeometry {
 public:
  static constexpr uint8_t kHasNoShow = 0x01;
  static constexpr uint8_t kHasNoFill = 0x02;

  CVisioGeometry() = default;
  CVisioGeometry(const CVisioGeometry&) = delete;
  CVisioGeometry& operator=(const CVisioGeometry&) = delete;
  virtual ~CVisioGeometry() = default;

  // At a row element's start, with its IX minus one (-1 without IX): the row at that index,
  // whatever its type, or a new row of the element's type at the end, which becomes the current
  // row. Null, with nothing changed, for a name that is no row type, and (with a warning) for an
  // index or a row count past the bound: the reader then skips the element.
  CVisioSegment* GetRow(int32_t ix, std::u16string_view elementName, KVVisioWarnings& warnings);
  CVisioSegment* GetRowOfType(int32_t ix, int32_t type, KVVisioWarnings& warnings);

  // At the end of the Geom element: the NoShow and NoFill cells it holds.
  virtual void ReadCells(const KVVisioCellLookup& cells);
  // A program section (several where the section has several sub-paths) from the rows.
  virtual void Convert(KVVisioGeometryConversion& conversion) const;
  // Everything but Del.
  virtual void Clear();
  void Assign(const CVisioGeometry& source);

  uint8_t GetFlags() const { return m_flags; }
  bool IsDeleted() const { return m_deleted; }
  void SetDeleted(bool deleted) { m_deleted = deleted; }
  const std::u16string& GetNoShow() const { return m_noShow; }
  const std::u16string& GetNoFill() const { return m_noFill; }
  int32_t RowCount() const { return static_cast<int32_t>(m_rows.size()); }
  CVisioSegment* GetRowAt(int32_t index) const;
  CVisioSegment* GetCurrentRow() const { return m_currentRow; }

 private:
  uint8_t m_flags = 0;
  bool m_deleted = false;
  std::u16string m_noShow;
  std::u16string m_noFill;
  std::vector<std::unique_ptr<CVisioSegment>> m_rows;
  CVisioSegment* m_currentRow = nullptr;  // one of m_rows
};

// Where a field stands in the shape text: [first, end) characters, its value by index.
struct VisioFieldRun {
  int32_t fieldIndex = 0;
  int32_t first = 0;
  int32_t end = 0;
  bool operator==(const VisioFieldRun&) const = default;
};

class CVisioShape {
 public:
  CVisioShape() = default;
  CVisioShape(const CVisioShape&) = delete;
  CVisioShape& operator=(const CVisioShape&) = delete;
  virtual ~CVisioShape() = default;

  // A copy of the master's record, for an instance of the master.
  CVisioShape& Assign(const CVisioShape& master);
  void Clear();

  // At a Geom element's start, with its IX (-1 without): the section at that index, or a new
  // one at the end; it becomes the current section. Null (with a warning) for an index or a
  // section count past the bound: the reader then skips the element.
  CVisioGeometry* GetGeometry(int32_t ix, KVVisioWarnings& warnings);
  // At the shape element's end: the record's sections replace those of the reader's drawing
  // target; a record without sections leaves them.
  void ConvertGeometries(KVVisioGeometryReader& reader) const;

  // Replaces the value at the index, or appends it when the index names none.
  void SetFieldValue(int32_t ix, std::u16string value);
  void ClearFieldRuns() { m_fieldRuns.clear(); }
  // Nothing for a field index without a value.
  void AddFieldRun(int32_t fieldIndex, int32_t first, int32_t end);
  // Replaces the entry at the position, or appends the IX when the position names none.
  void SetConnectionRow(int32_t position, int32_t ix);
  // The first position holding the IX; -1 for none.
  int32_t FindConnectionRow(int32_t ix) const;

  int32_t GeometryCount() const { return static_cast<int32_t>(m_geometries.size()); }
  CVisioGeometry* GetGeometryAt(int32_t index) const;
  CVisioGeometry* GetCurrentGeometry() const { return m_currentGeometry; }
  const std::vector<std::u16string>& GetFieldValues() const { return m_fieldValues; }
  const std::vector<VisioFieldRun>& GetFieldRuns() const { return m_fieldRuns; }
  const std::vector<int32_t>& GetConnectionRows() const { return m_connectionRows; }
  int32_t GetProxyIndex() const { return m_proxyIndex; }
  void SetProxyIndex(int32_t index) { m_proxyIndex = index; }

 private:
  std::vector<std::unique_ptr<CVisioGeometry>> m_geometries;
  CVisioGeometry* m_currentGeometry = nullptr;  // one of m_geometries
  std::vector<std::u16string> m_fieldValues;
  std::vector<VisioFieldRun> m_fieldRuns;
  std::vector<int32_t> m_connectionRows;  // by program connection point: Visio IX, or -1
  int32_t m_proxyIndex = -1;
};
