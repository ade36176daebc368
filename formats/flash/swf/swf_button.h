// DefineButton2 with its records and condition actions, and the link button: any character made
// clickable, which keeps the root variable "Btn" at "1" while the pointer is over it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "formats/flash/swf/swf_actions.h"
#include "formats/flash/swf/swf_records.h"
#include "formats/flash/swf/swf_styles.h"
#include "formats/flash/swf/swf_tag.h"

class FCTPlaceObject2;

inline constexpr int kSwfTagDefineButton2 = 34;

class FAButtonRecord {
 public:
  virtual void Write(FBitStream& stream) const = 0;
  virtual ~FAButtonRecord() = default;
};

class FButtonRecord2 : public FAButtonRecord {
 public:
  FButtonRecord2(bool hitTest, bool down, bool over, bool up, uint16_t characterId, int depth, const FMatrix& matrix,
                 const FCXFormWAlpha& colourTransform);
  void Write(FBitStream& stream) const override;

  bool hitTest;
  bool down;
  bool over;
  bool up;
  uint16_t characterId;
  int depth;
  FMatrix matrix;
  FCXFormWAlpha colourTransform;
};

// Conditions by number: 1 over-down-to-idle, 2 idle-to-over-down, 3 out-down-to-idle,
// 4 out-down-to-over-down, 5 over-down-to-out-down, 6 over-down-to-over-up (release),
// 7 over-up-to-over-down, 8 over-up-to-idle (roll-out), 9 idle-to-over-up (roll-over).
inline constexpr int kSwfConditionRelease = 6;
inline constexpr int kSwfConditionRollOut = 8;
inline constexpr int kSwfConditionRollOver = 9;

class FButtonCondAction {
 public:
  // Any number outside 1 to 9 changes nothing.
  void SetCondition(int n);
  int AddAction(std::unique_ptr<FActionRecord> action);
  // Not the last: its size first; the last writes 0 there.
  void Write(FBitStream& stream, bool last) const;

  uint16_t condition = 0;
  FActionList actions;
};

class FDTDefineButton2 : public FDT {
 public:
  FDTDefineButton2(FMovie& movie, bool trackAsMenu);
  void AddButtonRecord(std::unique_ptr<FButtonRecord2> record);
  // Answers the condition action, which the button owns.
  FButtonCondAction* AddCondAction(std::unique_ptr<FButtonCondAction> action);
  void Write(FBitStream& stream) override;

  bool trackAsMenu;
  std::vector<std::unique_ptr<FButtonRecord2>> records;
  std::vector<std::unique_ptr<FButtonCondAction>> condActions;
};

class FLinkButton {
 public:
  // Builds the button over the character (hit area always, drawn when visible) and adds it to
  // the movie, which owns it from then on.
  FLinkButton(FMovie& movie, uint16_t characterId, bool visible);

  uint16_t GetCharacterId() const { return characterId_; }
  FDTDefineButton2& Button() { return *button_; }
  void AddReleaseAction(std::unique_ptr<FActionRecord> action);
  // One more area of the button, each at a depth of its own inside the button (players show one
  // character a depth).
  void AddHitArea(uint16_t characterId, bool visible);
  // The button's placement at the depth: new character, ratio 0, identity matrix.
  std::unique_ptr<FCTPlaceObject2> MakePlacement(int depth) const;
  // Adds that placement to the movie.
  void Place(int depth);

 private:
  FMovie& movie_;
  FDTDefineButton2* button_;
  uint16_t characterId_;
  FButtonCondAction* release_;
};
