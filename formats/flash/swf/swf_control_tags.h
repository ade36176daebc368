// The timeline tags: showing frames, placing and removing characters, labels, frame actions,
// clip actions, and sprites (movie clips with a timeline of their own).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "formats/flash/swf/swf_actions.h"
#include "formats/flash/swf/swf_records.h"
#include "formats/flash/swf/swf_styles.h"
#include "formats/flash/swf/swf_tag.h"

inline constexpr int kSwfTagEnd = 0;
inline constexpr int kSwfTagShowFrame = 1;
inline constexpr int kSwfTagRemoveObject = 5;
inline constexpr int kSwfTagDoAction = 12;
inline constexpr int kSwfTagPlaceObject2 = 26;
inline constexpr int kSwfTagRemoveObject2 = 28;
inline constexpr int kSwfTagDefineSprite = 39;
inline constexpr int kSwfTagFrameLabel = 43;

// Clip events of SWF 5 used here.
inline constexpr uint16_t kSwfEventLoad = 1;
// Depths are 16-bit fields.
inline constexpr int kSwfLargestDepth = 0xFFFF;
// Writes a depth, marking the stream when it does not fit its field.
void WriteSwfDepth(FBitStream& stream, int depth);
inline constexpr uint16_t kSwfEventEnterFrame = 2;
inline constexpr uint16_t kSwfEventMouseUp = 32;

class FCTShowFrame : public FCT {
 public:
  void Write(FBitStream& stream) override;
  bool IsShowFrame() const override { return true; }
};

class FCTDoAction : public FCT {
 public:
  // Answers the number of actions.
  int AddAction(std::unique_ptr<FActionRecord> action);
  void Write(FBitStream& stream) override;

  FActionList actions;
};

// A clip action record inside a placement, never a tag of its own.
class FCTDoEventAction : public FCTDoAction {
 public:
  explicit FCTDoEventAction(uint16_t eventFlags) : eventFlags(eventFlags) {}
  // The record: event flags, length, actions, ending zero byte.
  void WriteRecord(FBitStream& stream) const;
  void Write(FBitStream&) override {}

  uint16_t eventFlags;
};

class FCTPlaceObject2 : public FCT {
 public:
  FCTPlaceObject2(bool hasClipDepth, bool hasRatio, bool hasCharacter, bool move, int depth, uint16_t characterId,
                  std::optional<FMatrix> matrix, std::optional<FCXFormWAlpha> colourTransform, int ratio,
                  std::optional<FString> name, int clipDepth);
  void Write(FBitStream& stream) override;

  bool hasClipDepth;
  bool hasRatio;
  bool hasCharacter;
  bool move;
  int depth;  // a depth past the 16-bit field leaves the movie refusing to be written
  uint16_t characterId;
  std::optional<FMatrix> matrix;
  std::optional<FCXFormWAlpha> colourTransform;
  uint16_t ratio;
  std::optional<FString> name;
  int clipDepth;

 protected:
  // The placement's fields after the flag byte.
  void WritePlacementFields(FBitStream& body) const;
  uint8_t FlagByte(bool hasClipActions) const;
};

class FCTPlaceObject2EXT : public FCTPlaceObject2 {
 public:
  using FCTPlaceObject2::FCTPlaceObject2;
  void AddClipAction(std::unique_ptr<FCTDoEventAction> action);
  void Write(FBitStream& stream) override;

  bool hasClipActions = false;
  std::vector<std::unique_ptr<FCTDoEventAction>> clipActions;
};

class FCTRemoveObject : public FCT {
 public:
  FCTRemoveObject(uint16_t characterId, int depth) : characterId(characterId), depth(depth) {}
  void Write(FBitStream& stream) override;

  uint16_t characterId;
  int depth;
};

class FCTRemoveObject2 : public FCT {
 public:
  explicit FCTRemoveObject2(int depth) : depth(depth) {}
  void Write(FBitStream& stream) override;

  int depth;
};

class FCTFrameLabel : public FCT {
 public:
  explicit FCTFrameLabel(FString label) : label(std::move(label)) {}
  void Write(FBitStream& stream) override;

  FString label;
};

class FDTSprite : public FDT {
 public:
  explicit FDTSprite(FMovie& movie);
  // Any tag, definitions included; a ShowFrame adds a frame. Answers the number of tags.
  int AddObject(std::unique_ptr<FObj> tag);
  int FrameCount() const { return frameCount_; }
  const std::vector<std::unique_ptr<FObj>>& Tags() const { return tags_; }
  void Write(FBitStream& stream) override;

 private:
  std::vector<std::unique_ptr<FObj>> tags_;
  int frameCount_ = 0;
};
