#pragma once

#include <cstdint>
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
  OverwriteRemote,
  CreateLocalFolder,
  LocalFolderFailed,
};

std::string FtpMessage(FtpText text, std::string_view path = {});


// The status line of the progress window while a file moves: "Receiving response: 12Kb" for a
// download, "Sending request: 12Kb of 40Kb" for an upload (sizes in whole kilobytes).
std::string FtpTransferStatus(bool download, std::uint64_t done, std::uint64_t total);
// Shown while the connection to the server is being made.
inline constexpr char kFtpStatusConnecting[] = "Connecting to server";
inline constexpr char kFtpStatusComplete[] = "Request complete";
