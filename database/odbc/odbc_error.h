// One diagnostic record of a failed driver call, kept in the engine's error list.
#pragma once

#include <cstdint>
#include <string>

namespace kvdb {

class CKVBError {
 public:
  virtual ~CKVBError() = default;
  // 0 a warning (also every record of a call that succeeded with information), -1 an error,
  // -2 a severe error.
  int32_t severity = 0;
  int32_t nativeError = 0;
  std::u16string sqlState;
  std::u16string message;
  std::u16string extra;  // never set by the back end
};

}  // namespace kvdb
