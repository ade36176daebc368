// The cells of a Visio shape sheet's plain sections, by the name of their element in the
// drawing and the property id of the program cell each sets.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "formats/visio/visio_geometry_records.h"
#include "model/cells/property_ids.h"

struct KVVisioSectionCell {
  std::u16string_view name;
  KVPropertyId id;
};

// In the order they are set: LocPinY turns over against the Height just read.
inline constexpr KVVisioSectionCell kVisioXFormCells[] = {
    {u"Width", kPropWidth},     {u"Height", kPropHeight}, {u"Angle", kPropAngle},
    {u"LocPinX", kPropLocPinX}, {u"LocPinY", kPropLocPinY}, {u"FlipX", kPropFlipX},
    {u"FlipY", kPropFlipY},     {u"PinX", kPropGPinX},    {u"PinY", kPropGPinY},
    {u"ResizeMode", kPropResizeBehaviour}};
inline constexpr KVVisioSectionCell kVisioXForm1DCells[] = {
    {u"BeginX", kPropBeginX}, {u"BeginY", kPropBeginY}, {u"EndX", kPropEndX}, {u"EndY", kPropEndY}};
inline constexpr KVVisioSectionCell kVisioTextXFormCells[] = {
    {u"TxtWidth", kPropTextWidth},     {u"TxtHeight", kPropTextHeight},
    {u"TxtAngle", kPropTextAngle},     {u"TxtLocPinX", kPropTextPinX},
    {u"TxtLocPinY", kPropTextPinY},    {u"TxtPinX", kPropTextGPinX},
    {u"TxtPinY", kPropTextGPinY}};
inline constexpr KVVisioSectionCell kVisioMiscCells[] = {
    {u"NoObjHandles", kPropShowObjHandles}, {u"NoCtlHandles", kPropShowCtrlHandles},
    {u"NoAlignBox", kPropShowAlignBox},     {u"NonPrinting", kPropNonPrinting},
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
    {u"Label", kPropCustomPropLabel},     {u"Prompt", kPropCustomPropPrompt},
    {u"Value", kPropCustomPropValue},     {u"Type", kPropCustomPropType},
    {u"Format", kPropCustomPropFormat},   {u"Invisible", kPropCustomPropInvisible},
    {u"Verify", kPropCustomPropVerify}};
inline constexpr KVVisioSectionCell kVisioConnectionCells[] = {{u"X", kPropConnectX},
                                                               {u"Y", kPropConnectY}};
inline constexpr KVVisioSectionCell kVisioControlCells[] = {
    {u"XCon", kPropControlsXBehaviour}, {u"YCon", kPropControlsYBehaviour},
    {u"X", kPropControlsX},             {u"Y", kPropControlsY},
    {u"XDyn", kPropControlsXDyn},       {u"YDyn", kPropControlsYDyn},
    {u"Prompt", kPropControlsComment}};

// Calls set for each cell of the table that the section holds, in the table's order; a cell
// the section leaves out is passed over, so the program cell keeps what it inherited.
void ForEachVisioCellGiven(const KVVisioCellLookup& cells,
                           std::span<const KVVisioSectionCell> table,
                           const std::function<void(KVPropertyId, const std::u16string&)>& set);
