// The cells of a Visio shape sheet's plain sections, by the name of their element in the
// drawing and the property id of the program cell each sets.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "formats/visio/visio_geometry_records.h"
#include "formats/visio/visio_warnings.h"
#include "model/cells/property_ids.h"

struct KVVisioSectionCell {
  std::u16string_view name;
  KVPropertyId id;
  // A length, angle or other number, which a text without one is no value for.
  bool number = false;
};

// In the order they are set: LocPinY turns over against the Height just read.
inline constexpr KVVisioSectionCell kVisioXFormCells[] = {
    {u"Width", kPropWidth, true},     {u"Height", kPropHeight, true},
    {u"Angle", kPropAngle, true},     {u"LocPinX", kPropLocPinX, true},
    {u"LocPinY", kPropLocPinY, true}, {u"FlipX", kPropFlipX},
    {u"FlipY", kPropFlipY},           {u"PinX", kPropGPinX, true},
    {u"PinY", kPropGPinY, true},      {u"ResizeMode", kPropResizeBehaviour}};
inline constexpr KVVisioSectionCell kVisioXForm1DCells[] = {{u"BeginX", kPropBeginX, true},
                                                            {u"BeginY", kPropBeginY, true},
                                                            {u"EndX", kPropEndX, true},
                                                            {u"EndY", kPropEndY, true}};
inline constexpr KVVisioSectionCell kVisioTextXFormCells[] = {
    {u"TxtWidth", kPropTextWidth, true},  {u"TxtHeight", kPropTextHeight, true},
    {u"TxtAngle", kPropTextAngle, true},  {u"TxtLocPinX", kPropTextPinX, true},
    {u"TxtLocPinY", kPropTextPinY, true}, {u"TxtPinX", kPropTextGPinX, true},
    {u"TxtPinY", kPropTextGPinY, true}};
inline constexpr KVVisioSectionCell kVisioMiscCells[] = {{u"NoObjHandles", kPropShowObjHandles},
                                                         {u"NoCtlHandles", kPropShowCtrlHandles},
                                                         {u"NoAlignBox", kPropShowAlignBox},
                                                         {u"NonPrinting", kPropNonPrinting},
                                                         {u"HideText", kPropShowText}};
inline constexpr KVVisioSectionCell kVisioProtectionCells[] = {
    {u"LockWidth", kPropLockWidth},   {u"LockHeight", kPropLockHeight},
    {u"LockMoveX", kPropLockMoveX},   {u"LockMoveY", kPropLockMoveY},
    {u"LockAspect", kPropLockAspect}, {u"LockCalcWH", kPropLockCalcWH},
    {u"LockRotate", kPropLockRotate}, {u"LockDelete", kPropLockDelete},
    {u"LockBegin", kPropLockBegin},   {u"LockEnd", kPropLockEnd},
    {u"LockVtxEdit", kPropLockVertex}};
// The type comes after the value, whose text a boolean property rewrites.
inline constexpr KVVisioSectionCell kVisioCustomPropCells[] = {
    {u"Label", kPropCustomPropLabel},   {u"Prompt", kPropCustomPropPrompt},
    {u"Value", kPropCustomPropValue},   {u"Type", kPropCustomPropType},
    {u"Format", kPropCustomPropFormat}, {u"Invisible", kPropCustomPropInvisible},
    {u"Verify", kPropCustomPropVerify}};
inline constexpr KVVisioSectionCell kVisioConnectionCells[] = {{u"X", kPropConnectX, true},
                                                               {u"Y", kPropConnectY, true}};
inline constexpr KVVisioSectionCell kVisioControlCells[] = {
    {u"XCon", kPropControlsXBehaviour}, {u"YCon", kPropControlsYBehaviour},
    {u"X", kPropControlsX, true},       {u"Y", kPropControlsY, true},
    {u"XDyn", kPropControlsXDyn, true}, {u"YDyn", kPropControlsYDyn, true},
    {u"Prompt", kPropControlsComment}};

// Calls set for each cell of the table that the section holds, in the table's order; a cell
// the section leaves out is passed over, so the program cell keeps what it inherited. A number
// cell whose text holds no number is set all the same (it counts as 0), with a warning.
void ForEachVisioCellGiven(const KVVisioCellLookup& cells,
                           std::span<const KVVisioSectionCell> table, KVVisioWarnings& warnings,
                           const std::function<void(KVPropertyId, const std::u16string&)>& set);
