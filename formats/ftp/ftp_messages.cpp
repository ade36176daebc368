/*
 * Turns message codes into the dialog's texts and formats the progress line. Templates are filled
 * by plain text replacement, never by printf, so a percent sign in a path has no effect.
 */
#include "formats/ftp/ftp_messages.h"

namespace {

std::string_view ftpTextTemplate(FtpText text) {
  switch (text) {
    case FtpText::NotConnected: return "An FTP connection has not been established.";
    case FtpText::DownloadFailed: return "Some error occurred when attempting to download file \r\n%s.";
    case FtpText::UploadFailed: return "Some error occurred when attempting to upload file \r\n%s.";
    case FtpText::FileOperationFailed: return "Some error ocured during file operation.";
    case FtpText::ReplaceFailed: return "Can't replace temporaly file on target file.";
    case FtpText::DeleteFailed: return "Some error occured when attempting to delete file \r\n%s.";
    case FtpText::NoFileName: return "A file name is not understanded.";
    case FtpText::TooManyBookmarks: return "You have to many bookmarks.";
    case FtpText::CreateRemoteFolder:
      return "The direstory %s doesn't exist on the remote server. Do you want to create it?";
    case FtpText::OverwriteRemote: return "The file %s exists on the remote server. Do you want to overwrite it?";
    case FtpText::CreateLocalFolder: return "The direstory %s doesn't exist on your system. Do you want to create it?";
    case FtpText::LocalFolderFailed: return "An error occurred during creation local directory %s.";
  }
  // Reached only by a value outside the enum, which then gives an empty message. With no default
  // case, compilers can warn about an enumerator left out.
  return {};
}

}  // namespace

std::string FtpMessage(FtpText text, std::string_view path) {
  std::string message(ftpTextTemplate(text));
  const size_t at = message.find("%s");
  // Only the first placeholder is replaced, and a template without one ignores the path.
  if (at != std::string::npos) message.replace(at, 2, path);
  return message;
}


std::string FtpTransferStatus(bool download, std::uint64_t done, std::uint64_t total) {
  // Division rounds down: 2047 bytes show as "1Kb" and anything under 1024 as "0Kb".
  const std::string doneKb = std::to_string(done / 1024) + "Kb";
  if (download) return "Receiving response: " + doneKb;
  return "Sending request: " + doneKb + " of " + std::to_string(total / 1024) + "Kb";
}
