// The DXF group parser: splits chunks of ASCII DXF text into lines, pairs each group-code line
// with its value line, collects the pairs of a record and hands each finished record to the
// handler of its name. One parse runs at a time; the library holds one parser for the process.
#pragma once

#include <string>
#include <string_view>

#include "dxfio/dxfio.h"
#include "dxfio/parser/group_record.h"
#include "dxfio/parser/header_store.h"

namespace dxfio {

class GroupParser {
 public:
  // Starts a run with these handlers, every state of an earlier run dropped; false while a run is
  // open.
  bool Begin(const TCallbackDxfParserHandlers* handlers);
  // See DXF_ParseBuffer.
  int Parse(char* buffer, int length, bool last);
  // Ends the run; from within a callback, once that callback returns.
  void End();
  bool running() const { return running_; }

  const DxfHeader& Header() { return header_.View(); }
  void SetPendingCode(int32_t code) { pending_code_ = code; }

 private:
  enum class Outcome { kGoOn, kStop };

  void Reset();
  // One complete line; kStop when a callback failed or ended the run.
  Outcome TakeLine(std::string_view line);
  Outcome TakePair(int32_t code, std::string_view text);
  Outcome Dispatch();
  Outcome CallEndShape();
  Outcome CallRecordHandler(DxfRecordHandler handler, const CVUniversal& record);

  TCallbackDxfParserHandlers handlers_{};
  bool running_ = false;
  bool parsing_ = false;       // inside Parse: callbacks may not parse again
  bool end_requested_ = false; // End was called from a callback
  bool failed_ = false;        // a callback let an exception out
  int32_t pending_code_ = 0;
  bool value_expected_ = false;
  bool drop_leading_lf_ = false;  // the previous chunk ended in a CR that ended a line
  GroupRecord record_;
  HeaderStore header_;
  std::string pair_text_;  // the value handed to the pair callback, NUL-terminated
};

}  // namespace dxfio
