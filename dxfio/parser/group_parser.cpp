/*
 * Turns the caller's text chunks into callbacks. Parse cuts the lines, TakeLine alternates between
 * code and value lines, and TakePair either adds a group to the open record or, at group 0 or 9,
 * has Dispatch send out the finished record before opening the next. Header variables go to the
 * header store instead of a handler. Callbacks run inside Parse, so a failure or an End call is
 * noted in a flag, travels back as kStop and is settled after the loop.
 */
#include "dxfio/parser/group_parser.h"

#include <cstring>

#include "dxfio/parser/name_tables.h"
#include "dxfio/parser/value_numbers.h"

namespace dxfio {

namespace {

// A record or variable name without the blanks around it.
std::string_view TrimmedName(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  // A name made of blanks alone becomes empty, and Dispatch hands out no record with an empty
  // name.
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

}  // namespace

bool GroupParser::Begin(const TCallbackDxfParserHandlers* handlers) {
  if (running_) return false;
  Reset();
  // Begin clears the header values but End doesn't, so they stay readable after a run until the
  // next one starts.
  header_.Clear();
  handlers_ = handlers != nullptr ? *handlers : TCallbackDxfParserHandlers{};
  running_ = true;
  return true;
}

void GroupParser::End() {
  // A callback is still on the stack and may be reading the record, so the clearing waits until
  // Parse has left its loop.
  if (parsing_) {
    end_requested_ = true;
    return;
  }
  Reset();
  handlers_ = TCallbackDxfParserHandlers{};
  running_ = false;
}

void GroupParser::Reset() {
  pending_code_ = 0;
  value_expected_ = false;
  drop_leading_lf_ = false;
  failed_ = false;
  end_requested_ = false;
  record_.Clear();
}

int GroupParser::Parse(char* buffer, int length, bool last) {
  if (!running_ || parsing_ || failed_) return -1;
  if (length < -1) return -1;
  if (buffer == nullptr) {
    length = 0;
  } else if (length == -1) {
    length = static_cast<int>(std::strlen(buffer));
  }
  const size_t size = static_cast<size_t>(length);
  parsing_ = true;

  size_t at = 0;
  if (size > 0) {
    // A chunk "0\r" sets the flag. If "\nLINE\n" follows, reading starts at 1, as the LF would
    // otherwise be taken as an empty value line.
    if (drop_leading_lf_ && buffer[0] == '\n') at = 1;
    drop_leading_lf_ = false;
  }
  bool stopped = false;
  while (at < size && !stopped) {
    size_t end = at;
    while (end < size && buffer[end] != '\r' && buffer[end] != '\n') ++end;
    size_t next;
    if (end == size) {
      if (!last) break;  // the unfinished line stays for the next chunk
      next = size;
    } else if (buffer[end] == '\r') {
      if (end + 1 < size) {
        next = buffer[end + 1] == '\n' ? end + 2 : end + 1;
      } else {
        next = size;
        drop_leading_lf_ = !last;  // its LF may start the next chunk
      }
    } else {
      next = end + 1;
    }
    stopped = TakeLine(std::string_view(buffer + at, end - at)) == Outcome::kStop;
    at = next;
  }
  if (last && !stopped) {
    // The file ends: the record still open is finished too.
    value_expected_ = false;
    Dispatch();
    record_.Clear();
  }

  size_t tail = 0;
  if (!stopped && !last && at < size) {
    // With "0\nLI" and more to come, at is 2, so "LI" moves to the front and 2 is returned. The
    // next text has to follow those two bytes for the line to be whole.
    tail = size - at;
    if (at > 0) std::memmove(buffer, buffer + at, tail);
    if (tail < size) buffer[tail] = '\0';
  }
  // Cleared before End is called below, which would otherwise just set its request flag again.
  parsing_ = false;
  if (end_requested_) {
    End();
    return -1;
  }
  if (failed_) return -1;
  return static_cast<int>(tail);
}

GroupParser::Outcome GroupParser::TakeLine(std::string_view line) {
  if (!value_expected_) {
    // A line that is no group code is skipped; the next line is tried as one.
    if (const auto code = ParseGroupCode(line)) {
      pending_code_ = *code;
      value_expected_ = true;
    }
    return Outcome::kGoOn;
  }
  value_expected_ = false;
  return TakePair(pending_code_, line);
}

GroupParser::Outcome GroupParser::TakePair(int32_t code, std::string_view text) {
  if (code == 0 || code == 9) {
    // The finished record goes out under the kind it was collected as.
    if (Dispatch() == Outcome::kStop) return Outcome::kStop;
    record_.Open(TrimmedName(text), code == 9);
    // The new record holds only its name at this point; its groups are added by later pairs.
    if (code == 0 && CallEndShape() == Outcome::kStop) return Outcome::kStop;
  } else {
    record_.Add(code, text);
  }
  // The pair callback runs last, so for a group 0 it comes after the handler of the record that
  // this pair finished.
  if (handlers_.pair != nullptr) {
    pair_text_.assign(text);
    try {
      handlers_.pair(handlers_.context, code, pair_text_.c_str());
    } catch (...) {
      failed_ = true;
      return Outcome::kStop;
    }
    if (end_requested_) return Outcome::kStop;
  }
  return Outcome::kGoOn;
}

GroupParser::Outcome GroupParser::Dispatch() {
  // Groups that come before the first group 0 or 9 sit in a nameless record and reach no record
  // handler.
  if (record_.name().empty()) return Outcome::kGoOn;
  if (record_.header()) {
    header_.Collect(record_.View());
    return Outcome::kGoOn;
  }
  const auto slot = RecordSlotForName(record_.name());
  if (!slot) return Outcome::kGoOn;
  const DxfRecordHandler handler = handlers_.record[*slot];
  if (handler == nullptr) return Outcome::kGoOn;
  return CallRecordHandler(handler, record_.View());
}

GroupParser::Outcome GroupParser::CallRecordHandler(DxfRecordHandler handler, const CVUniversal& record) {
  try {
    handler(handlers_.context, &record);
  } catch (...) {
    failed_ = true;
    return Outcome::kStop;
  }
  return end_requested_ ? Outcome::kStop : Outcome::kGoOn;
}

GroupParser::Outcome GroupParser::CallEndShape() {
  const DxfRecordHandler handler = handlers_.record[DXF_SLOT_ENDSHAPE];
  if (handler == nullptr) return Outcome::kGoOn;
  // The shape-end call may fail without ending the parse.
  try {
    handler(handlers_.context, &record_.View());
  } catch (...) {
  }
  return end_requested_ ? Outcome::kStop : Outcome::kGoOn;
}

}  // namespace dxfio
