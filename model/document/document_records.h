// Undo records of the document's page and layer lists.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/cells/objects/commands/command.h"
#include "model/document/containers/containers.h"
#include "model/document/layer.h"
#include "storage/preview_block.h"

// Command 6: a deleted page the command keeps alive until it is put back.
struct KVPageRemovedRecord {
  static constexpr KVCommandRelease kRelease = KVCommandRelease::kFirstWordObject;
  std::unique_ptr<CKVPage> page;
  int32_t index = 0;
  void ReleaseOwned() { (void)page.release(); }
};

// A page index and an old value: command 7 (an inserted page), 9 (the old background flag),
// 10 (the old background page id) and 11 (a moved page: new index, old index).
struct KVPageIndexRecord {
  static constexpr KVCommandRelease kRelease = KVCommandRelease::kBlock;
  int32_t index = 0;
  int32_t oldValue = 0;
};

// Command 8: a renamed page's index and old name.
struct KVPageNameRecord {
  static constexpr KVCommandRelease kRelease = KVCommandRelease::kStrings;
  int32_t index = 0;
  std::u16string name;
};

// Command 210: a deleted layer and its index.
struct KVLayerRemovedRecord {
  static constexpr KVCommandRelease kRelease = KVCommandRelease::kOwnedRecords;
  int32_t index = 0;
  std::unique_ptr<CKVLayer> layer;
  void ReleaseOwned() { (void)layer.release(); }
};

// Commands 90 and 92: where a removed paint or service object stood. The command keeps the
// object alive as its target.
struct KVMemberRecord {
  static constexpr KVCommandRelease kRelease = KVCommandRelease::kPayloadThenTarget;
  CKVMasterGroup* container = nullptr;  // not owned
  int32_t index = 0;
};

// Command 94: where a paint moved to another container came from, with its world pin.
struct KVMemberMoveRecord {
  static constexpr KVCommandRelease kRelease = KVCommandRelease::kBlock;
  CKVMasterGroup* container = nullptr;  // not owned
  int32_t index = 0;
  double pinX = 0.0;
  double pinY = 0.0;
};

enum : int32_t {
  kCmdGroupCreated = 4,
  kCmdServiceObjAdded = 93,    // payload: the container (not owned)
  kCmdPaintMoved = 94,
  kCmdPageInserted = 7,
  kCmdPageRenamed = 8,
  kCmdPageBackground = 9,
  kCmdPageBackgroundId = 10,
  kCmdPageMoved = 11,
  kCmdLayerRemoved = 210,
  kCmdLayerAdded = 211,
  kCmdActiveLayer = 212,
};

// Commands 3 (a dissolved group) and 4 (a new group): where each member stood and where the
// group stands. Command 4 lists the places the members left; command 3 lists the members in the
// group's order, the container and the group's index there.
struct KVGroupMemberPlace {
  CKVPaint* paint = nullptr;             // not owned
  CKVMasterGroup* container = nullptr;   // not owned
  int32_t index = 0;
};
struct KVGroupRecord {
  static constexpr KVCommandRelease kRelease = KVCommandRelease::kOwnedRecords;
  std::vector<KVGroupMemberPlace> members;
  CKVMasterGroup* container = nullptr;  // not owned
  int32_t index = -1;
};

// The old value of a document setting: one or two integers (17, 18, 21, 22, 23, 25-28, 271, 276,
// 277) or two doubles (29, 272, 273).
struct KVSettingRecord {
  static constexpr KVCommandRelease kRelease = KVCommandRelease::kBlock;
  int32_t first = 0;
  int32_t second = 0;
  double x = 0.0;
  double y = 0.0;
};

// Two old texts of a document setting: custom paper (19), scale texts (24); a descriptive text
// (12-16) keeps its old text in `first`.
struct KVSettingTextsRecord {
  static constexpr KVCommandRelease kRelease = KVCommandRelease::kStrings;
  std::u16string first;
  std::u16string second;
};

// Command 244: the view record's old numbers.
struct KVViewRecordValues {
  static constexpr KVCommandRelease kRelease = KVCommandRelease::kBlock;
  int32_t values[4] = {0, 0, 0, 0};
};

// Command 39: the preview picture before the change (null: none), which a replay gives back.
struct KVPreviewPictureRecord {
  static constexpr KVCommandRelease kRelease = KVCommandRelease::kGraphicsHandle;
  std::unique_ptr<KVPreviewBitmap> picture;
};

enum : int32_t {
  kCmdFirstDocText = 12,
  kCmdLastDocText = 16,
  kCmdPageSizeKind = 17,
  kCmdStandardPaper = 18,
  kCmdCustomPaper = 19,
  kCmdPageOrientation = 21,
  kCmdRulerZeroPoint = 22,
  kCmdScaleRatio = 23,
  kCmdScaleTexts = 24,
  kCmdUnit = 25,
  kCmdUnitSetting = 26,
  kCmdUndoLimit = 27,
  kCmdSnapSensitivity = 28,
  kCmdShadowOffset = 29,
  kCmdFirstPrintSetting = 30,
  kCmdLastPrintSetting = 37,
  kCmdPreviewKind = 38,
  kCmdPreviewPicture = 39,
  kCmdPrintBackgrounds = 40,
  kCmdStoredPaper = 41,
  kCmdFlowAroundObjects = 150,
  kCmdFirstOptionFlag = 223,
  kCmdLastOptionFlag = 238,
  kCmdViewRecord = 244,
  kCmdMaxNumOfLegs = 271,
  kCmdMinDistToShapes = 272,
  kCmdLineJumpSize = 273,
  kCmdLineJumpOrient = 276,
  kCmdLineJumpType = 277,
  kCmdConnectBypassGroups = 278,
};
