/*
 * Serialises the timeline tags of a movie or sprite. Nearly every Write builds the tag's contents
 * in a local FBitStream and passes it to WriteSwfTag, so the length is known before the header
 * goes out; ShowFrame has no contents and writes just a header. Clip actions are nested: a
 * placement writes their records into its own body. A sprite does the same with whole tags, its
 * timeline being a small tag list inside one tag.
 */
#include "formats/flash/swf/swf_control_tags.h"

#include "formats/flash/swf/swf_bit_stream.h"

void WriteSwfDepth(FBitStream& stream, int depth) {
  // The word is still written after a failure, so the layout stays regular: 65536 marks the stream
  // and goes out as 0.
  if (depth < 0 || depth > kSwfLargestDepth) stream.Fail("The movie uses a depth outside 0 to 65535");
  stream.WriteWord(static_cast<uint32_t>(depth) & 0xFFFF);
}

void FCTShowFrame::Write(FBitStream& stream) { WriteSwfTagHeader(stream, kSwfTagShowFrame, 0, nullptr, false); }

int FCTDoAction::AddAction(std::unique_ptr<FActionRecord> action) {
  if (action != nullptr) actions.push_back(std::move(action));
  return static_cast<int>(actions.size());
}

void FCTDoAction::Write(FBitStream& stream) {
  FBitStream body;
  WriteSwfActions(body, actions);
  body.WriteByte(0);
  WriteSwfTag(stream, kSwfTagDoAction, body);
}

void FCTDoEventAction::WriteRecord(FBitStream& stream) const {
  FBitStream body;
  WriteSwfActions(body, actions);
  // Measured after the ending zero byte, so the length below includes it: 9 bytes of actions give
  // 10.
  body.WriteByte(0);
  stream.WriteWord(eventFlags);
  stream.WriteDWord(static_cast<uint32_t>(body.GetSize()));
  stream.AppendStream(body);
}

FCTPlaceObject2::FCTPlaceObject2(bool clipDepthGiven, bool ratioGiven, bool characterGiven, bool moving, int d,
                                 uint16_t id, std::optional<FMatrix> m, std::optional<FCXFormWAlpha> cx, int r,
                                 std::optional<FString> n, int cd)
    : hasClipDepth(clipDepthGiven), hasRatio(ratioGiven), hasCharacter(characterGiven), move(moving),
      depth(d), characterId(id), matrix(std::move(m)), colourTransform(std::move(cx)),
      ratio(static_cast<uint16_t>(r)), name(std::move(n)), clipDepth(cd) {}

// Each bit announces a field that WritePlacementFields writes, or the clip actions after them; the
// two must agree or a reader loses its place. A character with ratio and matrix gives 0x02 + 0x10
// + 0x04 = 0x16.
uint8_t FCTPlaceObject2::FlagByte(bool hasClipActions) const {
  return static_cast<uint8_t>((hasClipActions ? 0x80 : 0) | (hasClipDepth ? 0x40 : 0) | (name ? 0x20 : 0) |
                              (hasRatio ? 0x10 : 0) | (colourTransform ? 0x08 : 0) | (matrix ? 0x04 : 0) |
                              (hasCharacter ? 0x02 : 0) | (move ? 0x01 : 0));
}

// The order is fixed by the format and differs from the order of the flag bits.
void FCTPlaceObject2::WritePlacementFields(FBitStream& body) const {
  WriteSwfDepth(body, depth);
  if (hasCharacter) body.WriteWord(characterId);
  if (matrix) matrix->Write(body);
  if (colourTransform) colourTransform->Write(body);
  if (hasRatio) body.WriteWord(ratio);
  if (name) name->Write(body, true);
  if (hasClipDepth) WriteSwfDepth(body, clipDepth);
}

void FCTPlaceObject2::Write(FBitStream& stream) {
  FBitStream body;
  body.WriteByte(FlagByte(false));
  WritePlacementFields(body);
  WriteSwfTag(stream, kSwfTagPlaceObject2, body);
}

void FCTPlaceObject2EXT::AddClipAction(std::unique_ptr<FCTDoEventAction> action) {
  if (action == nullptr) return;
  clipActions.push_back(std::move(action));
  hasClipActions = true;
}

void FCTPlaceObject2EXT::Write(FBitStream& stream) {
  FBitStream body;
  body.WriteByte(FlagByte(hasClipActions));
  WritePlacementFields(body);
  if (hasClipActions) {
    uint16_t allEvents = 0;
    // The union of the records' events precedes them: load (1) and mouse up (32) give 33.
    for (const std::unique_ptr<FCTDoEventAction>& action : clipActions) allEvents |= action->eventFlags;
    body.WriteWord(0);
    body.WriteWord(allEvents);
    for (const std::unique_ptr<FCTDoEventAction>& action : clipActions) action->WriteRecord(body);
    // A zero flags word ends the list, so a record with eventFlags 0 would be taken for that end.
    body.WriteWord(0);
  }
  WriteSwfTag(stream, kSwfTagPlaceObject2, body, hasClipActions);
}

void FCTRemoveObject::Write(FBitStream& stream) {
  FBitStream body;
  body.WriteWord(characterId);
  WriteSwfDepth(body, depth);
  WriteSwfTag(stream, kSwfTagRemoveObject, body);
}

void FCTRemoveObject2::Write(FBitStream& stream) {
  FBitStream body;
  WriteSwfDepth(body, depth);
  WriteSwfTag(stream, kSwfTagRemoveObject2, body);
}

void FCTFrameLabel::Write(FBitStream& stream) {
  FBitStream body;
  label.Write(body, true);
  WriteSwfTag(stream, kSwfTagFrameLabel, body);
}

FDTSprite::FDTSprite(FMovie& movie) : FDT(movie) {}

int FDTSprite::AddObject(std::unique_ptr<FObj> tag) {
  if (tag == nullptr) return static_cast<int>(tags_.size());
  // Asked before the move below, which leaves tag null.
  if (tag->IsShowFrame()) ++frameCount_;
  tags_.push_back(std::move(tag));
  return static_cast<int>(tags_.size());
}

void FDTSprite::Write(FBitStream& stream) {
  FBitStream body;
  if (frameCount_ > 0xFFFF) body.Fail("A movie clip has more than 65535 frames");
  body.WriteWord(characterId_);
  body.WriteWord(static_cast<uint32_t>(frameCount_));
  for (const std::unique_ptr<FObj>& tag : tags_) tag->Write(body);
  // The sprite's own end tag belongs to its body and is counted in its length; the movie writes
  // another one for itself.
  WriteSwfTagHeader(body, kSwfTagEnd, 0, nullptr, false);
  WriteSwfTag(stream, kSwfTagDefineSprite, body);
}
