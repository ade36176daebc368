/*
 * Builds button tags from areas and from actions tied to mouse conditions, and offers a ready-made
 * link button on top. FLinkButton creates the tag with its release, roll-over and roll-out
 * handlers, hands it to the movie and keeps pointers into it, so that areas and release actions
 * can still be added until the movie is written. Placing the button is a separate step.
 */
#include "formats/flash/swf/swf_button.h"

#include "formats/flash/swf/swf_bit_stream.h"
#include "formats/flash/swf/swf_control_tags.h"
#include "formats/flash/swf/swf_movie.h"

namespace {

// Sets the variable Btn on the main timeline. The order follows the player's stack: SetTarget2
// takes the "/", then SetVariable takes the value from the top and the name beneath it. The target
// is not set back afterwards.
void AddSwfBtnScript(FButtonCondAction& action, const char* value) {
  action.AddAction(std::make_unique<FActionPush>(FString("/")));
  action.AddAction(std::make_unique<FActionSetTarget2>());
  action.AddAction(std::make_unique<FActionPush>(FString("Btn")));
  action.AddAction(std::make_unique<FActionPush>(FString(value)));
  action.AddAction(std::make_unique<FActionSetVariable>());
}

}  // namespace

FButtonRecord2::FButtonRecord2(bool hit, bool isDown, bool isOver, bool isUp, uint16_t id, int d, const FMatrix& m,
                               const FCXFormWAlpha& cx)
    : hitTest(hit), down(isDown), over(isOver), up(isUp), characterId(id), depth(d), matrix(m),
      colourTransform(cx) {}

void FButtonRecord2::Write(FBitStream& stream) const {
  // Four unused bits and the four state flags make up exactly one byte, so the character id starts
  // aligned.
  stream.WriteBits(0, 4);
  stream.WriteBits(hitTest ? 1 : 0, 1);
  stream.WriteBits(down ? 1 : 0, 1);
  stream.WriteBits(over ? 1 : 0, 1);
  stream.WriteBits(up ? 1 : 0, 1);
  stream.WriteWord(characterId);
  WriteSwfDepth(stream, depth);
  matrix.Write(stream);
  colourTransform.Write(stream);
}

// Conditions add up over several calls. Numbers 2 to 9 run from 0x80 down to 0x01 and 1 is 0x0100;
// any other number changes nothing.
void FButtonCondAction::SetCondition(int n) {
  if (n == 1) condition |= 0x0100;
  else if (n >= 2 && n <= 9) condition |= static_cast<uint16_t>(0x80 >> (n - 2));
}

// Returns the number of actions held afterwards; a null action is ignored and leaves the count as
// it was.
int FButtonCondAction::AddAction(std::unique_ptr<FActionRecord> action) {
  if (action != nullptr) actions.push_back(std::move(action));
  return static_cast<int>(actions.size());
}

void FButtonCondAction::Write(FBitStream& stream, bool last) const {
  FBitStream body;
  body.WriteWord(condition);
  WriteSwfActions(body, actions);
  body.PadToByte();
  body.WriteByte(0);
  // The size includes its own two bytes, so a 10-byte body is stored as 12 and leads the reader to
  // the next handler.
  const size_t size = 2 + body.GetSize();
  if (!last && size > 0xFFFF) stream.Fail("A button's actions are longer than 65535 bytes");
  // A size of 0 marks the last handler, which is why the 16-bit limit does not apply to that one.
  stream.WriteWord(last ? 0 : static_cast<uint32_t>(size));
  stream.AppendStream(body);
}

FDTDefineButton2::FDTDefineButton2(FMovie& movie, bool menu) : FDT(movie), trackAsMenu(menu) {}

void FDTDefineButton2::AddButtonRecord(std::unique_ptr<FButtonRecord2> record) {
  if (record != nullptr) records.push_back(std::move(record));
}

// The returned pointer survives later additions: a growing vector moves the owning pointers, not
// the handlers they own.
FButtonCondAction* FDTDefineButton2::AddCondAction(std::unique_ptr<FButtonCondAction> action) {
  if (action == nullptr) return nullptr;
  condActions.push_back(std::move(action));
  return condActions.back().get();
}

void FDTDefineButton2::Write(FBitStream& stream) {
  FBitStream recordBytes;
  for (const std::unique_ptr<FButtonRecord2>& record : records) record->Write(recordBytes);
  // A zero byte where the next record's flags would stand ends the list of areas.
  recordBytes.WriteByte(0);
  // Counted from the offset field itself, hence the 2: areas taking 20 bytes with their end byte
  // give 22. Without handlers the offset is 0.
  const size_t actionOffset = condActions.empty() ? 0 : recordBytes.GetSize() + 2;
  FBitStream body;
  if (actionOffset > 0xFFFF) body.Fail("A button has more areas than 65535 bytes hold");
  body.WriteWord(characterId_);
  body.WriteByte(trackAsMenu ? 1 : 0);
  body.WriteWord(static_cast<uint32_t>(actionOffset));
  body.AppendStream(recordBytes);
  // The last handler has to know its place, because its size field closes the list.
  for (size_t i = 0; i < condActions.size(); ++i) condActions[i]->Write(body, i + 1 == condActions.size());
  WriteSwfTag(stream, kSwfTagDefineButton2, body);
}

// button_ and release_ are plain pointers into the tag given to the movie at the end, so
// AddReleaseAction and AddHitArea depend on the movie keeping that tag alive.
FLinkButton::FLinkButton(FMovie& movie, uint16_t characterId, bool visible) : movie_(movie) {
  auto button = std::make_unique<FDTDefineButton2>(movie, false);
  button_ = button.get();
  characterId_ = button->GetCharacterId();
  AddHitArea(characterId, visible);
  auto release = std::make_unique<FButtonCondAction>();
  release->SetCondition(kSwfConditionRelease);
  // Added without actions; AddReleaseAction fills it later through this pointer.
  release_ = button->AddCondAction(std::move(release));
  auto rollOver = std::make_unique<FButtonCondAction>();
  rollOver->SetCondition(kSwfConditionRollOver);
  AddSwfBtnScript(*rollOver, "1");
  button->AddCondAction(std::move(rollOver));
  auto rollOut = std::make_unique<FButtonCondAction>();
  rollOut->SetCondition(kSwfConditionRollOut);
  AddSwfBtnScript(*rollOut, "0");
  button->AddCondAction(std::move(rollOut));
  // Must stay last, as the local pointer is empty after the move.
  movie.AddObject(std::move(button));
}

void FLinkButton::AddReleaseAction(std::unique_ptr<FActionRecord> action) { release_->AddAction(std::move(action)); }

void FLinkButton::AddHitArea(uint16_t characterId, bool visible) {
  // Areas are stacked in the order they are added: the first gets depth 1, the second 2.
  const int depth = static_cast<int>(button_->records.size()) + 1;
  // An area always reacts to the mouse, but shows in the up, over and down states only when
  // visible. An invisible one serves as a hot spot.
  button_->AddButtonRecord(
      std::make_unique<FButtonRecord2>(true, visible, visible, visible, characterId, depth, FMatrix(), FCXFormWAlpha()));
}

// Creates the placement without adding it to the movie, for callers that put it elsewhere; Place
// adds it directly.
std::unique_ptr<FCTPlaceObject2> FLinkButton::MakePlacement(int depth) const {
  return std::make_unique<FCTPlaceObject2>(false, true, true, false, depth, characterId_, FMatrix(), std::nullopt, 0,
                                           std::nullopt, 0);
}

void FLinkButton::Place(int depth) { movie_.AddObject(MakePlacement(depth)); }
