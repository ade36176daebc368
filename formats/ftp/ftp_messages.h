#pragma once

#include <string>
#include <string_view>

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
  CreateRemoteFolder,
};

std::string FtpMessage(FtpText text, std::string_view path = {});

