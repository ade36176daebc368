/*
 * Encodes script actions as bytes. Actions without operands write their code alone; the others
 * build their operands in a stream of their own first, because the length goes in front of them.
 * WriteSwfActions runs a list in order, and its caller adds the ending zero.
 */
#include "formats/flash/swf/swf_actions.h"

#include "formats/flash/swf/swf_bit_stream.h"

namespace {

// Code, payload length, payload; a payload past the 16-bit length marks the stream.
void WriteSwfActionWithPayload(FBitStream& stream, int code, FBitStream& payload) {
  const size_t length = payload.GetSize();
  // The record is still written, with its length cut to 16 bits; the failure mark is what tells
  // the caller that the stream is unusable.
  if (length > 0xFFFF) stream.Fail("An action of the movie is longer than 65535 bytes");
  stream.WriteByte(static_cast<uint32_t>(code));
  stream.WriteWord(static_cast<uint32_t>(length));
  stream.AppendStream(payload);
}

}  // namespace

template <int ActionCode>
void FActionSimple<ActionCode>::Write(FBitStream& stream) const {
  stream.WriteByte(ActionCode);
}

// Write is defined in this file, so other files can link only the codes instantiated here. A new
// alias in the header needs its line in this list.
template class FActionSimple<0x05>;
template class FActionSimple<0x06>;
template class FActionSimple<0x07>;
template class FActionSimple<0x0B>;
template class FActionSimple<0x0F>;
template class FActionSimple<0x11>;
template class FActionSimple<0x12>;
template class FActionSimple<0x1C>;
template class FActionSimple<0x1D>;
template class FActionSimple<0x20>;
template class FActionSimple<0x22>;
template class FActionSimple<0x23>;

void FActionGetURL::Write(FBitStream& stream) const {
  FBitStream payload;
  url.Write(payload, true);
  target.Write(payload, true);
  WriteSwfActionWithPayload(stream, Code(), payload);
}

void FActionPush::Write(FBitStream& stream) const {
  FBitStream payload;
  // Type byte 0 announces a zero-terminated string.
  payload.WriteByte(0);
  value.Write(payload, true);
  WriteSwfActionWithPayload(stream, Code(), payload);
}

void FActionIf::Write(FBitStream& stream) const {
  FBitStream payload;
  // Backward jumps go out as 16-bit two's complement: -5 becomes 0xFFFB. The field holds -32768 to
  // 32767.
  payload.WriteWord(static_cast<uint32_t>(offset) & 0xFFFF);
  WriteSwfActionWithPayload(stream, Code(), payload);
}

void FActionGotoFrame2::Write(FBitStream& stream) const {
  FBitStream payload;
  // The payload is the play flag alone; the player takes the frame itself from the stack.
  payload.WriteByte(play ? 1 : 0);
  WriteSwfActionWithPayload(stream, Code(), payload);
}

void WriteSwfActions(FBitStream& stream, const FActionList& actions) {
  for (const std::unique_ptr<FActionRecord>& action : actions) action->Write(stream);
}
