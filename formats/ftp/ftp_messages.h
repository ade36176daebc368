#pragma once

#include <string>
#include <string_view>

namespace kv::ftp {

// The transfer's user-visible texts; those with a "%s" take a path.
enum class FtpText {
  NotConnected,
  DownloadFailed,
  UploadFailed,
  FileOperationFailed,
  ReplaceFailed,
  DeleteFailed,
  NoFileName,
  TooManyBookmarks,
};

std::string ftpMessage(FtpText text, std::string_view path = {});

}  // namespace kv::ftp
