// Why a file read or write stopped, carried into the message the user sees. Readers and writers
// run their steps through RunFileStep: the failures that data, memory or a host can cause (the
// archive's error, allocation, a host's std::runtime_error) end the step with their cause; logic
// errors are bugs and pass on.
#pragma once

#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>

#include "model/base/app_strings.h"
#include "platform/text_encoding.h"
#include "storage/bin_arch.h"

inline constexpr int32_t kAppStringNotEnoughMemory = 297;

// Gives what the step gives; a failure it can meet gives false with its cause in `cause`.
template <class Step>
bool RunFileStep(Step&& step, std::u16string& cause) {
  try {
    return step();
  } catch (const KVArchiveException& failure) {
    cause = kvplatform::Utf8ToUtf16String(failure.what());
  } catch (const std::bad_alloc&) {
    cause = GetAppString(kAppStringNotEnoughMemory);
  } catch (const std::runtime_error& failure) {
    cause = kvplatform::Utf8ToUtf16String(failure.what());
  }
  return false;
}

// The file message (its "%s" replaced by the path), followed by the cause when there is one.
std::u16string FileMessageWithCause(int32_t textId, const std::u16string& path, const std::u16string& cause);

// The text with its first "%s" replaced by the argument.
std::u16string FormatWithArgument(const std::u16string& text, const std::u16string& argument);

// What shows the user a text. The document files' host, once the application installs one, is
// also the message host, so that the readers below the document files reach it.
class KVMessageHost {
 public:
  virtual ~KVMessageHost() = default;
  // The default goes through the platform's message box.
  virtual void ShowMessage(const std::u16string& text);
};

// The installed host (a default one while none is installed); null puts the default back.
KVMessageHost& MessageHost();
void SetMessageHost(KVMessageHost* host);
