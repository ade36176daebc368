#include "model/base/file_failure.h"

#include "model/document_storage/document_file.h"

std::u16string FileMessageWithCause(int32_t textId, const std::u16string& path, const std::u16string& cause) {
  std::u16string text = FormatWithArgument(GetAppString(textId), path);
  if (!cause.empty()) text += u"\n\n" + cause;
  return text;
}
