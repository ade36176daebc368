// The ids the inspector panels and the drawing view share: each panel's dialog id (also the id the
// panel as a whole is updated under), the ids of the panels' controls (each control's update and
// the value it sends), and the ids of the value records the other object pages send.
#pragma once

#include <cstdint>

// ---- the panels' dialog ids ----
inline constexpr uint32_t kPagesPanelId = 480;
inline constexpr uint32_t kLayersPanelId = 2561;
inline constexpr uint32_t kProtectionPanelId = 2563;
inline constexpr uint32_t kBehaviorPanelId = 2581;
inline constexpr uint32_t kFillPanelId = 2626;
inline constexpr uint32_t kLinePanelId = 2633;
inline constexpr uint32_t kInfoPanelId = 2660;
inline constexpr uint32_t kDblClickPanelId = 2665;
inline constexpr uint32_t kGeometryPanelId = 2675;

// A command a panel sends itself to give the focus back to the window that had it.
inline constexpr uint32_t kPanelReturnFocusCommand = 8;

// ---- fill and shadow panel ----
inline constexpr uint32_t kFillPatternColorId = 2630;
inline constexpr uint32_t kFillColorId = 2631;
inline constexpr uint32_t kFillPatternId = 2632;
inline constexpr uint32_t kShadowPatternId = 2654;
inline constexpr uint32_t kShadowColorId = 2655;
inline constexpr uint32_t kShadowPatternColorId = 2656;

// ---- line panel ----
inline constexpr uint32_t kLinePatternId = 2638;
inline constexpr uint32_t kLineWeightId = 2639;
inline constexpr uint32_t kLineColorId = 2640;
inline constexpr uint32_t kCornerRoundingId = 2641;
inline constexpr uint32_t kCornerRoundingSpinId = 2642;
inline constexpr uint32_t kBeginArrowId = 2647;
inline constexpr uint32_t kEndArrowId = 2648;
inline constexpr uint32_t kArrowSizeId = 2649;

// ---- geometry panel: its controls' commands span this range; values come as a geometry record
// under the panel's own id ----
inline constexpr uint32_t kGeometryFirstControlId = 2675;
inline constexpr uint32_t kGeometryLastControlId = 2691;

// ---- information panel ----
inline constexpr uint32_t kObjectSubIdId = 1170;
inline constexpr uint32_t kObjectNameId = 1173;
inline constexpr uint32_t kObjectLayerId = 1174;
inline constexpr uint32_t kObjectDescriptionId = 1175;
inline constexpr uint32_t kObjectIdId = 1179;

// ---- protection panel (and the behaviour page's lock boxes, same ids) ----
inline constexpr uint32_t kLockWidthId = 2564;
inline constexpr uint32_t kLockHeightId = 2565;
inline constexpr uint32_t kLockAspectId = 2566;
inline constexpr uint32_t kLockMoveXId = 2567;
inline constexpr uint32_t kLockMoveYId = 2568;
inline constexpr uint32_t kLockRotateId = 2569;
inline constexpr uint32_t kLockBeginId = 2570;
inline constexpr uint32_t kLockEndId = 2571;
inline constexpr uint32_t kLockDeleteId = 2572;
inline constexpr uint32_t kProtectionFirstId = kLockWidthId;
inline constexpr uint32_t kProtectionLastId = kLockDeleteId;

// ---- behaviour panel ----
inline constexpr uint32_t kShowObjHandlesId = 2582;
inline constexpr uint32_t kShowCtrlHandlesId = 2583;
inline constexpr uint32_t kShowAlignBoxId = 2584;
inline constexpr uint32_t kScaleWithGroupId = 2585;
inline constexpr uint32_t kRepositionOnlyId = 2586;
inline constexpr uint32_t kUseGroupSettingsId = 2587;
inline constexpr uint32_t kOneDimensionalId = 2588;
inline constexpr uint32_t kTwoDimensionalId = 2589;
inline constexpr uint32_t kBehaviorFirstId = kShowObjHandlesId;
inline constexpr uint32_t kBehaviorLastId = kTwoDimensionalId;

// ---- double-click panel ----
inline constexpr uint32_t kDblClickNoActionId = 2666;
inline constexpr uint32_t kDblClickEditGroupId = 2667;
inline constexpr uint32_t kDblClickEditTextId = 2668;
inline constexpr uint32_t kDblClickOpenTableId = 2669;
inline constexpr uint32_t kDblClickHyperlinkId = 2670;
inline constexpr uint32_t kDblClickOleVerbId = 2671;
inline constexpr uint32_t kDblClickPerformActionId = 2672;
inline constexpr uint32_t kDblClickActionListId = 2673;
// The object sheet's double-click page sends a plain choice as this command, the chosen radio
// button's id as the value.
inline constexpr uint32_t kDblClickPageChoiceId = 493;
inline constexpr uint32_t kDblClickFirstId = kDblClickNoActionId;
inline constexpr uint32_t kDblClickLastId = kDblClickActionListId;

// ---- layers panel ----
inline constexpr uint32_t kDeleteLayerButtonId = 1171;

// ---- pages panel ----
inline constexpr uint32_t kPageNavListId = 1188;
inline constexpr uint32_t kAddPageButtonId = 1189;
inline constexpr uint32_t kDeletePageButtonId = 1190;
inline constexpr uint32_t kReorderPageSpinId = 1214;

// ---- value records of the object pages (sent under these ids) ----
inline constexpr uint32_t kLineValuesRecordId = 486;
inline constexpr uint32_t kBehaviorValuesRecordId = 487;
inline constexpr uint32_t kInfoValuesRecordId = 488;
inline constexpr uint32_t kFillValuesRecordId = 490;
inline constexpr uint32_t kTextSheetRecordId = 36562;
// The object sheets bracket their pages' records in one user action with the commands
// kCommandBeginDialogAction and kCommandEndDialogAction (toolkit/commands/command_ids.h).
