// The drawables with line ends and rounded corners: the base of shapes and connectors.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/drawables/paint/draw_paint.h"

class CKVSITable;

// A draw paint with line ends and rounded corners.
class CKVCommand;

class CKVArrowDrawPaint : public CKVDrawPaint {
 public:
  // The line ends take the document's default values; the rounding starts at 0.
  explicit CKVArrowDrawPaint(CKVPaintOwner* container = nullptr, int32_t id = 0);
  CKVArrowDrawPaint(CKVPaintOwner* container, int32_t id, KV_DPOINT pin);
  CKVArrowDrawPaint(CKVPaintOwner* container, int32_t id, KV_DPOINT pin, double width,
                    double height);
  CKVArrowDrawPaint* AsArrowDrawPaint() override { return this; }
  bool IsKindOf(int32_t kind) const override {
    return KVKindTreeContains(kKindArrowDrawPaint, kind);
  }
  int32_t GetKindCode() const override { return kKindArrowDrawPaint; }
  CKVProperty* GetPropertyCell(KVPropertyId id, int32_t row, int32_t section,
                               const std::u16string* styleName) override;

  int32_t GetLineBegin() const override { return m_lineBegin.GetValue(); }
  int32_t GetLineEnd() const override { return m_lineEnd.GetValue(); }
  int32_t GetLineEndsSize() const override { return m_lineEndsSize.GetValue(); }
  double GetCornersRounding() const override { return m_cornersRounding.GetValue(); }
  // The line ends and the rounding mark the frame (0x04) and the size (0x02) as the line does.
  bool MarkChanged(CKVProperty* cell) override;
  // The draw paint's look, then the line ends and the rounding.
  using CKVDrawPaint::AssignAppearance;
  void AssignAppearance(const CKVArrowDrawPaint& source);
  // The line-end setters record their command even when the value does not change.
  void SetLineBegin(CKVCommandHistory* history, int32_t code);
  void SetLineEnd(CKVCommandHistory* history, int32_t code);
  void SetLineEndsSize(CKVCommandHistory* history, int32_t code);
  // Undoes (or redoes) a line-end setter's command; false for any other command.
  bool ReplayLineEndCommand(CKVCommand& command, CKVCommandHistory* history);
  // Both heads, or neither when either is locked.
  void SetLineEnds(CKVCommandHistory* history, int32_t code);
  // A negative radius is stored as 0.
  void SetCornersRounding(CKVCommandHistory* history, double radius);
  // The draw attributes, then the line ends and the rounding, formulas included.
  void Assign(const CKVArrowDrawPaint& source);
  // The line ends and the rounding alone.
  void AssignLineEndCells(const CKVArrowDrawPaint& source);
  bool IsLineEndCell(const CKVProperty* cell) const {
    return cell == &m_lineBegin || cell == &m_lineEnd || cell == &m_lineEndsSize;
  }
  // The draw paint's groups, then the line ends for a style with flag 0x02; the rounding never
  // follows a style.
  void ApplyStyle(const CKVAttributeStyle* style, CKVCommandHistory* history) override;

  // ---- corner rounding (corner_rounding.cpp), in local model units ----
  // The arc of `radius` rounding the corner between the rays corner->p0 and corner->p2: its
  // tangent points and the arc point nearest the corner. False for collinear points.
  static bool ComputeCornerArc(double radius, const KV_DPOINT& p0, const KV_DPOINT& corner,
                               const KV_DPOINT& p2, KV_DPOINT& t1, KV_DPOINT& t2,
                               KV_DPOINT& nearest);
  // The circle through a, b and e and the arc from a through b to e; false when a and e lie
  // less than one unit apart, a zero radius and sweep for collinear points.
  static bool ArcThroughThreePoints(const KV_DPOINT& a, const KV_DPOINT& b, const KV_DPOINT& e,
                                    KV_DPOINT& centre, double& radius, double& start,
                                    double& sweep);
  void RoundPolylineCorners(std::vector<KV_DPOINT>& polyline);
  // A path of consecutive polylines, one per geometry row, the first ending at the start point;
  // rounds in place and answers false.
  bool RoundPathCorners(std::vector<std::vector<KV_DPOINT>>& path, bool closed);

 protected:
  // Section 25: the draw paint's section, then the line ends and the rounding.
  void SerializeContent(CKVBinArch& archive) override;
  // With the line transparency and the line ends.
  std::unique_ptr<CKVSITable> BuildLineSection() override;
  void BindStoredFormulas() override;

 private:
  void TakeDocumentLineEnds();
  void SetLineEndCell(CKVCommandHistory* history, CKVLongProp& cell, KVPropertyId id,
                      int32_t commandType, int32_t code);

  CKVLongProp m_lineBegin;
  CKVLongProp m_lineEnd;
  CKVLongProp m_lineEndsSize;
  CKVDoubleProp m_cornersRounding;
};
