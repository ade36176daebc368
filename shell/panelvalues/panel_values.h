// The values that travel between the inspector panels and the drawing view. Panels send a
// `KVPanelRecord` (one of the records below, chosen by the record or control id) and the view
// applies it to its selection; update handlers hand a panel a `KVPanelValue` for one control.
// A record lives only for the call that carries it; nobody keeps a reference to it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "model/base/color/color.h"

class CKVDocument;
class CKVPaint;
class CKVTextDlgSheet;

// ---- "keep" sentinels: a field holding one leaves that attribute as it is ----
// Line values (record 486).
inline constexpr int32_t kKeepLinePattern = -1;
inline constexpr int32_t kKeepLineWeight = -1;
inline constexpr int32_t kKeepBeginArrow = -1;
inline constexpr int32_t kKeepEndArrow = -1;
inline constexpr int32_t kKeepLineEndsSize = -1;
inline constexpr double kKeepCornerRounding = -1.0;
// Fill values (record 490).
inline constexpr int32_t kKeepFillPattern = -1;
inline constexpr int32_t kKeepShadowPattern = -1;

// The line weight the line panel sends to turn the line off (its pattern becomes 0 as well). Not
// a "keep": the single line-weight value never keeps.
inline constexpr int32_t kLineWeightOff = -1;
// The line pattern of a line that is off.
inline constexpr int32_t kLinePatternNone = 0;

// The line page's values; colour std::nullopt keeps the colour (and its transparency).
struct KVLineValues {
  int32_t linePattern = kKeepLinePattern;
  int32_t lineWeight = kKeepLineWeight;
  std::optional<KV_COLOR_WA> lineColor;
  int32_t beginArrow = kKeepBeginArrow;
  int32_t endArrow = kKeepEndArrow;
  int32_t lineEndsSize = kKeepLineEndsSize;
  double cornerRounding = kKeepCornerRounding;
};

// Bits of KVBehaviorValues::changeMask: a set bit applies its field. Bits 2-5 and 9-11 select
// nothing.
inline constexpr uint32_t kBehaviorOneDimensional = 0x1;
inline constexpr uint32_t kBehaviorResize = 0x2;
inline constexpr uint32_t kBehaviorShowObjHandles = 0x40;
inline constexpr uint32_t kBehaviorShowCtrlHandles = 0x80;
inline constexpr uint32_t kBehaviorShowAlignBox = 0x100;
inline constexpr uint32_t kBehaviorLockWidth = 0x1000;
inline constexpr uint32_t kBehaviorLockHeight = 0x2000;
inline constexpr uint32_t kBehaviorLockAspect = 0x4000;
inline constexpr uint32_t kBehaviorLockBegin = 0x8000;
inline constexpr uint32_t kBehaviorLockEnd = 0x10000;
inline constexpr uint32_t kBehaviorLockMoveX = 0x20000;
inline constexpr uint32_t kBehaviorLockMoveY = 0x40000;
inline constexpr uint32_t kBehaviorLockRotate = 0x80000;
inline constexpr uint32_t kBehaviorLockDelete = 0x100000;
inline constexpr uint32_t kBehaviorGroupText = 0x200000;        // groups only
inline constexpr uint32_t kBehaviorGroupSelectOnly = 0x400000;  // groups only
inline constexpr uint32_t kBehaviorShowText = 0x800000;
inline constexpr uint32_t kBehaviorPrintable = 0x1000000;

// Bits of KVBehaviorValues::groupBehavior (the group's selection flags).
inline constexpr uint8_t kGroupBehaviorText = 0x1;
inline constexpr uint8_t kGroupBehaviorSelectOnly = 0x2;

// The behaviour and protection page's values; the byte fields hold 0 or 1.
struct KVBehaviorValues {
  uint8_t showObjHandles = 0;
  uint8_t showCtrlHandles = 0;
  uint8_t showAlignBox = 0;
  uint8_t lockWidth = 0;
  uint8_t lockHeight = 0;
  uint8_t lockAspect = 0;
  uint8_t lockBegin = 0;
  uint8_t lockEnd = 0;
  uint8_t lockMoveX = 0;
  uint8_t lockMoveY = 0;
  uint8_t lockRotate = 0;
  uint8_t lockDelete = 0;
  uint8_t showText = 0;
  uint8_t printable = 0;  // the inverse of "Don't print"
  int32_t oneDimensional = 0;  // non-zero line-like, 0 box-like
  // Low two bits: 0 scale with group, 1 reposition only, 2 use the group's settings; bit 2 keeps
  // the original scale.
  uint8_t resizeBehavior = 0;
  uint8_t groupBehavior = 0;
  uint32_t changeMask = 0;
};

// Bits of KVInfoValues::changeMask.
inline constexpr int32_t kInfoName = 0x1;
inline constexpr int32_t kInfoLayer = 0x2;
inline constexpr int32_t kInfoDescription = 0x4;

// The information page's values.
struct KVInfoValues {
  std::u16string name;
  std::u16string description;
  int32_t layerId = 0;
  int32_t changeMask = 0;
};

// The fill and shadow page's values; a colour std::nullopt keeps that colour.
struct KVFillValues {
  int32_t fillPattern = kKeepFillPattern;
  std::optional<KV_COLOR_WA> fillPatternColor;
  std::optional<KV_COLOR_WA> fillColor;
  int32_t shadowPattern = kKeepShadowPattern;
  std::optional<KV_COLOR_WA> shadowPatternColor;
  std::optional<KV_COLOR_WA> shadowColor;
};

// What a geometry value sets. Lengths are model units, the angle radians, the smoothness a
// percentage 0-100.
enum class KVGeometryKind : int32_t {
  kWidth = 0,
  kHeight = 1,
  kPinX = 2,
  kPinY = 3,
  kLocPinX = 4,
  kLocPinY = 5,
  kBeginX = 6,
  kBeginY = 7,
  kEndX = 8,
  kEndY = 9,
  kAngle = 10,
  kSplineSmoothness = 11,
};
inline constexpr int32_t kGeometryKindCount = 12;

// The kind of a sent number; std::nullopt outside 0-11.
std::optional<KVGeometryKind> GeometryKindFromInt(int32_t kind);

// The geometry panel's value: one field of the first selected object's size and position.
struct KVGeometryValue {
  KVGeometryKind kind = KVGeometryKind::kWidth;
  double value = 0.0;
};

// The double-click panel's action list: the object whose action rows the list shows, and the
// index of its double-click action (ActionDblClick).
struct KVDblClickActionValue {
  CKVPaint* object = nullptr;
  uint8_t actionIndex = 0;
};

// What a panel or an object page sends the view.
class KVPanelRecord {
 public:
  using Data = std::variant<int32_t, double, KV_COLOR_WA, std::u16string, KVLineValues,
                            KVBehaviorValues, KVInfoValues, KVFillValues, KVGeometryValue,
                            CKVTextDlgSheet*>;

  template <typename T>
    requires(!std::is_same_v<std::decay_t<T>, KVPanelRecord> && std::is_constructible_v<Data, T>)
  KVPanelRecord(T&& value) : m_data(std::forward<T>(value)) {}  // NOLINT: any of its kinds

  // The record as that kind; null when it is another.
  template <typename T>
  const T* Get() const {
    return std::get_if<T>(&m_data);
  }
  const Data& GetData() const { return m_data; }

 private:
  Data m_data;
};

// What an update handler hands a panel for one control: nothing, a number, a colour, a text, the
// first selected drawable, the document, or the double-click action list.
class KVPanelValue {
 public:
  using Data = std::variant<std::monostate, int32_t, double, KV_COLOR_WA, std::u16string,
                            CKVPaint*, CKVDocument*, KVDblClickActionValue>;

  KVPanelValue() = default;
  template <typename T>
    requires(!std::is_same_v<std::decay_t<T>, KVPanelValue> && std::is_constructible_v<Data, T>)
  KVPanelValue(T&& value) : m_data(std::forward<T>(value)) {}  // NOLINT: any of its kinds

  bool IsNone() const { return std::holds_alternative<std::monostate>(m_data); }
  // The value as that kind; null when it is another.
  template <typename T>
  const T* Get() const {
    return std::get_if<T>(&m_data);
  }
  const Data& GetData() const { return m_data; }

 private:
  Data m_data;
};
