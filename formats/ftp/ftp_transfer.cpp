#include "formats/ftp/ftp_transfer.h"

#include <curl/curl.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

#include "formats/ftp/ftp_messages.h"

namespace {

constexpr long kFtpBufferBytes = 64 * 1024;
constexpr int kFtpTemporaryNameTries = 100;

struct FtpEasyDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using FtpEasyHandle = std::unique_ptr<CURL, FtpEasyDeleter>;

struct FtpSlistDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using FtpSlist = std::unique_ptr<curl_slist, FtpSlistDeleter>;

FtpSlist ftpCommandList(const std::vector<std::string>& commands) {
  curl_slist* list = nullptr;
  for (const std::string& command : commands) list = curl_slist_append(list, command.c_str());
  return FtpSlist(list);
}

struct FtpProgressContext {
  const FtpTransfer* transfer = nullptr;
  bool upload = false;
  bool report = true;  // listings and commands only watch the cancel flag
};

int ftpProgressCallback(void* data, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow) {
  const auto* context = static_cast<FtpProgressContext*>(data);
  if (context->transfer->cancelled()) return 1;  // curl ends the transfer with CURLE_ABORTED_BY_CALLBACK
  if (!context->report) return 0;
  if (context->upload)
    context->transfer->reportProgress(static_cast<std::uint64_t>(ulNow), static_cast<std::uint64_t>(ulTotal));
  else
    context->transfer->reportProgress(static_cast<std::uint64_t>(dlNow), static_cast<std::uint64_t>(dlTotal));
  return 0;
}

struct FtpLocalWrite {
  std::FILE* file = nullptr;
  bool failed = false;
};

size_t ftpWriteCallback(char* data, size_t size, size_t count, void* target) {
  auto* write = static_cast<FtpLocalWrite*>(target);
  const size_t bytes = size * count;
  if (std::fwrite(data, 1, bytes, write->file) != bytes) {
    write->failed = true;
    return 0;  // curl fails the transfer with CURLE_WRITE_ERROR
  }
  return bytes;
}

size_t ftpReadCallback(char* data, size_t size, size_t count, void* source) {
  auto* write = static_cast<FtpLocalWrite*>(source);
  const size_t bytes = std::fread(data, 1, size * count, write->file);
  if (bytes == 0 && std::ferror(write->file)) {
    write->failed = true;
    return CURL_READFUNC_ABORT;
  }
  return bytes;
}

size_t ftpDiscardCallback(char*, size_t size, size_t count, void*) { return size * count; }

size_t ftpCollectCallback(char* data, size_t size, size_t count, void* target) {
  static_cast<std::string*>(target)->append(data, size * count);
  return size * count;
}

// Errors that mean the session itself was never set up: the server is unreachable, refuses the
// login, or cannot (or may not) be reached through TLS.
bool ftpIsConnectError(CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_LOGIN_DENIED:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_OPERATION_TIMEDOUT:
      return true;
    default:
      return false;
  }
}

struct FtpRequest {
  FtpEasyHandle handle;
  char error[CURL_ERROR_SIZE] = {};
  FtpProgressContext progress;
};

std::string ftpWithDetail(std::string message, const char* detail) {
  if (detail != nullptr && *detail != '\0') {
    message += "\n";
    message += detail;
  }
  return message;
}

std::string ftpPathText(const std::filesystem::path& path) { return path.string(); }

}  // namespace

FtpTransfer::FtpTransfer(FtpLogin login, const std::atomic<bool>& cancel, FtpProgress progress)
    : m_login(std::move(login)), m_cancel(cancel), m_progress(std::move(progress)) {}

void FtpTransfer::reportProgress(std::uint64_t done, std::uint64_t total) const {
  if (m_progress) m_progress(done, total);
}

namespace {

void ftpGlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A handle with the session's settings: login, TLS policy, passive mode, buffer sizes, and the
// progress callback that reads the cancel flag.
std::unique_ptr<FtpRequest> ftpRequest(const FtpLogin& login, const std::string& url, FtpProgressContext progress) {
  ftpGlobalInit();
  auto request = std::make_unique<FtpRequest>();
  request->handle.reset(curl_easy_init());
  if (!request->handle) return nullptr;
  request->progress = progress;
  CURL* h = request->handle.get();
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp");
  curl_easy_setopt(h, CURLOPT_USERNAME, login.user.empty() ? "anonymous" : login.user.c_str());
  curl_easy_setopt(h, CURLOPT_PASSWORD, login.password.c_str());
  curl_easy_setopt(h, CURLOPT_USE_SSL, login.allowUnencrypted ? CURLUSESSL_TRY : CURLUSESSL_ALL);
  if (!login.caFile.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, login.caFile.c_str());
  curl_easy_setopt(h, CURLOPT_FTP_USE_EPSV, 1L);
  curl_easy_setopt(h, CURLOPT_BUFFERSIZE, kFtpBufferBytes);
  curl_easy_setopt(h, CURLOPT_UPLOAD_BUFFERSIZE, kFtpBufferBytes);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, 30L);
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, request->error);
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, ftpProgressCallback);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &request->progress);
  return request;
}

FtpOutcome ftpFailure(std::string message) { return {FtpOutcomeKind::Failed, std::move(message)}; }

}  // namespace

FtpOutcome FtpTransfer::download(std::string_view remotePath, const std::filesystem::path& localPath) {
  const std::string remote(remotePath);
  const std::optional<std::string> url = FtpUrl(m_login.server, remote);
  if (!url || FtpFileName(remote).empty())
    return {FtpOutcomeKind::Refused, FtpMessage(FtpText::DownloadFailed, remote)};
  if (cancelled()) return {FtpOutcomeKind::Cancelled, {}};

  // A missing local folder is made only when the user agrees.
  const std::filesystem::path localFolder = localPath.parent_path();
  std::error_code folderError;
  if (!localFolder.empty() && !std::filesystem::exists(localFolder, folderError)) {
    const std::string folderText = ftpPathText(localFolder);
    if (!m_ask) return ftpFailure(FtpMessage(FtpText::LocalFolderFailed, folderText));
    if (!m_ask(FtpText::CreateLocalFolder, folderText)) return {FtpOutcomeKind::Declined, {}};
    std::filesystem::create_directories(localFolder, folderError);
    if (folderError || !std::filesystem::is_directory(localFolder, folderError))
      return ftpFailure(FtpMessage(FtpText::LocalFolderFailed, folderText));
  }

  // The temporary file sits beside the target, so the final rename never crosses a file system.
  std::string pattern = ftpPathText(localPath) + ".partXXXXXX";
  std::vector<char> temporaryName(pattern.begin(), pattern.end());
  temporaryName.push_back('\0');
  const int descriptor = ::mkstemp(temporaryName.data());
  if (descriptor < 0) return ftpFailure(FtpMessage(FtpText::FileOperationFailed));
  const std::filesystem::path temporary(temporaryName.data());
  FtpLocalWrite write;
  write.file = ::fdopen(descriptor, "wb");
  if (write.file == nullptr) {
    ::close(descriptor);
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return ftpFailure(FtpMessage(FtpText::FileOperationFailed));
  }
  std::setvbuf(write.file, nullptr, _IOFBF, kFtpBufferBytes);

  std::unique_ptr<FtpRequest> request = ftpRequest(m_login, *url, {this, false});
  CURLcode code = CURLE_FAILED_INIT;
  if (request) {
    curl_easy_setopt(request->handle.get(), CURLOPT_WRITEFUNCTION, ftpWriteCallback);
    curl_easy_setopt(request->handle.get(), CURLOPT_WRITEDATA, &write);
    code = curl_easy_perform(request->handle.get());
  }
  // A full disk may show only when the buffered rest is written at close: that fails the download.
  const bool closed = std::fclose(write.file) == 0;
  auto discard = [&] {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
  };
  if (code == CURLE_ABORTED_BY_CALLBACK || (code != CURLE_OK && cancelled())) {
    discard();
    return {FtpOutcomeKind::Cancelled, {}};
  }
  if (code != CURLE_OK || !closed) {
    discard();
    if (write.failed || !closed || code == CURLE_WRITE_ERROR)
      return ftpFailure(FtpMessage(FtpText::FileOperationFailed));
    if (ftpIsConnectError(code)) return ftpFailure(ftpWithDetail(FtpMessage(FtpText::NotConnected), request->error));
    return ftpFailure(ftpWithDetail(FtpMessage(FtpText::DownloadFailed, remote), request ? request->error : nullptr));
  }
  std::error_code renameError;
  std::filesystem::rename(temporary, localPath, renameError);
  if (renameError) {
    discard();
    return ftpFailure(FtpMessage(FtpText::ReplaceFailed));
  }
  return {};
}

namespace {

// The names in a remote folder; nullopt when the folder cannot be listed (it may not exist yet).
std::optional<std::vector<std::string>> ftpListFolder(const FtpLogin& login, const FtpTransfer& transfer,
                                                      std::string_view folder, CURLcode& code) {
  const std::optional<std::string> url = FtpUrl(login.server, folder);
  std::unique_ptr<FtpRequest> request = url ? ftpRequest(login, *url, {&transfer, false, false}) : nullptr;
  if (!request) {
    code = CURLE_FAILED_INIT;
    return std::nullopt;
  }
  std::string listing;
  curl_easy_setopt(request->handle.get(), CURLOPT_DIRLISTONLY, 1L);
  curl_easy_setopt(request->handle.get(), CURLOPT_WRITEFUNCTION, ftpCollectCallback);
  curl_easy_setopt(request->handle.get(), CURLOPT_WRITEDATA, &listing);
  code = curl_easy_perform(request->handle.get());
  // Some servers answer the listing of an empty folder with an error instead of no names.
  if (code == CURLE_REMOTE_FILE_NOT_FOUND || code == CURLE_FTP_COULDNT_RETR_FILE) code = CURLE_OK;
  if (code != CURLE_OK) return std::nullopt;
  std::vector<std::string> names;
  size_t start = 0;
  while (start < listing.size()) {
    size_t end = listing.find('\n', start);
    if (end == std::string::npos) end = listing.size();
    std::string name = listing.substr(start, end - start);
    if (!name.empty() && name.back() == '\r') name.pop_back();
    // Some servers list "folder/name" for NLST of a folder.
    const std::string_view bare = FtpFileName(name);
    if (!bare.empty()) names.emplace_back(bare);
    start = end + 1;
  }
  return names;
}

// Commands sent in the remote file's folder, after curl's CWD steps; failures are the caller's.
CURLcode ftpRunCommands(const FtpLogin& login, const FtpTransfer& transfer, std::string_view folder,
                        const std::vector<std::string>& commands) {
  const std::optional<std::string> url = FtpUrl(login.server, folder);
  std::unique_ptr<FtpRequest> request = url ? ftpRequest(login, *url, {&transfer, false, false}) : nullptr;
  if (!request) return CURLE_FAILED_INIT;
  FtpSlist list = ftpCommandList(commands);
  curl_easy_setopt(request->handle.get(), CURLOPT_NOBODY, 1L);
  curl_easy_setopt(request->handle.get(), CURLOPT_POSTQUOTE, list.get());
  curl_easy_setopt(request->handle.get(), CURLOPT_WRITEFUNCTION, ftpDiscardCallback);
  // The clean-up after a cancel must run although the flag is still set.
  curl_easy_setopt(request->handle.get(), CURLOPT_NOPROGRESS, 1L);
  return curl_easy_perform(request->handle.get());
}

std::string ftpTemporaryCandidate(std::string_view name, int counter) {
  const size_t dot = name.rfind('.');
  const std::string_view stem = dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot);
  const std::string_view extension = dot == std::string_view::npos || dot == 0 ? std::string_view() : name.substr(dot);
  return std::string(stem) + "_tmp" + std::to_string(counter) + std::string(extension);
}

}  // namespace

FtpOutcome FtpTransfer::upload(const std::filesystem::path& localPath, std::string_view remotePath,
                               bool createFolders) {
  const std::string remote(remotePath);
  const std::string local = ftpPathText(localPath);
  const std::string_view name = FtpFileName(remote);
  const std::string_view folder = FtpFolder(remote);
  if (name.empty() || FtpTextIsUnsafe(remote) || !FtpUrl(m_login.server, remote))
    return {FtpOutcomeKind::Refused, FtpMessage(FtpText::UploadFailed, local)};
  if (cancelled()) return {FtpOutcomeKind::Cancelled, {}};

  FtpLocalWrite read;
  read.file = std::fopen(local.c_str(), "rb");
  if (read.file == nullptr) return ftpFailure(FtpMessage(FtpText::UploadFailed, local));
  std::error_code sizeError;
  const std::uintmax_t size = std::filesystem::file_size(localPath, sizeError);

  // The file goes up under a free temporary name and is renamed over the target at the end, so a
  // cut-short upload never leaves a damaged file under the target's name.
  CURLcode listCode = CURLE_OK;
  const std::optional<std::vector<std::string>> names = ftpListFolder(m_login, *this, folder, listCode);
  if (!names && ftpIsConnectError(listCode)) {
    std::fclose(read.file);
    return ftpFailure(FtpMessage(FtpText::NotConnected));
  }
  if (!names && !createFolders) {
    std::fclose(read.file);
    // curl's CWD into the folder failed: the folder is missing (or closed to this login).
    if (listCode == CURLE_REMOTE_ACCESS_DENIED) return {FtpOutcomeKind::FolderMissing, std::string(folder)};
    return ftpFailure(FtpMessage(FtpText::UploadFailed, local));
  }
  auto taken = [&](const std::string& candidate) {
    if (!names) return false;
    for (const std::string& existing : *names)
      if (existing == candidate) return true;
    return false;
  };
  std::string temporary;
  for (int counter = 0; counter < kFtpTemporaryNameTries && temporary.empty(); ++counter) {
    std::string candidate = ftpTemporaryCandidate(name, counter);
    if (!taken(candidate)) temporary = std::move(candidate);
  }
  if (temporary.empty()) {
    std::fclose(read.file);
    return ftpFailure(FtpMessage(FtpText::UploadFailed, local));
  }
  const bool targetExists = taken(std::string(name));
  if (targetExists && m_ask && !m_ask(FtpText::OverwriteRemote, remote)) {
    std::fclose(read.file);
    return {FtpOutcomeKind::Declined, {}};
  }

  const std::optional<std::string> url = FtpUrl(m_login.server, std::string(folder) + temporary);
  std::unique_ptr<FtpRequest> request = url ? ftpRequest(m_login, *url, {this, true}) : nullptr;
  CURLcode code = CURLE_FAILED_INIT;
  if (request) {
    CURL* h = request->handle.get();
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_READFUNCTION, ftpReadCallback);
    curl_easy_setopt(h, CURLOPT_READDATA, &read);
    if (!sizeError) curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
    if (createFolders) curl_easy_setopt(h, CURLOPT_FTP_CREATE_MISSING_DIRS, static_cast<long>(CURLFTP_CREATE_DIR));
    code = curl_easy_perform(h);
    // vsftpd counts a TLS upload whose data connection reached its end before the TLS close as cut
    // short and answers 426, which the two sides' timing gives now and then: the file goes once
    // more under the same temporary name.
    long response = 0;
    if (code != CURLE_OK && !cancelled() && !read.failed &&
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &response) == CURLE_OK && response == 426 &&
        std::fseek(read.file, 0, SEEK_SET) == 0) {
      code = curl_easy_perform(h);
    }
  }
  std::fclose(read.file);
  const std::string target(name);
  if (code != CURLE_OK) {
    // Whatever reached the server under the temporary name goes; the target is untouched.
    ftpRunCommands(m_login, *this, folder, {"*DELE " + temporary});
    if (code == CURLE_ABORTED_BY_CALLBACK || cancelled()) return {FtpOutcomeKind::Cancelled, {}};
    if (read.failed) return ftpFailure(FtpMessage(FtpText::FileOperationFailed));
    if (ftpIsConnectError(code)) return ftpFailure(ftpWithDetail(FtpMessage(FtpText::NotConnected), request->error));
    return ftpFailure(ftpWithDetail(FtpMessage(FtpText::UploadFailed, local), request ? request->error : nullptr));
  }
  // Most servers rename over an existing file; the others need the original removed first.
  CURLcode renamed = ftpRunCommands(m_login, *this, folder, {"RNFR " + temporary, "RNTO " + target});
  if (renamed != CURLE_OK && targetExists) {
    if (ftpRunCommands(m_login, *this, folder, {"DELE " + target}) != CURLE_OK) {
      ftpRunCommands(m_login, *this, folder, {"*DELE " + temporary});
      return ftpFailure(FtpMessage(FtpText::DeleteFailed, remote));
    }
    renamed = ftpRunCommands(m_login, *this, folder, {"RNFR " + temporary, "RNTO " + target});
  }
  if (renamed != CURLE_OK) return ftpFailure(FtpMessage(FtpText::ReplaceFailed));
  return {};
}

