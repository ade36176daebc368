/*
 * Checks the text typed for an FTP transfer and builds the pairs of remote and local paths from
 * it. Each text is first brought to one form, so the later steps know only "/" as separator. The
 * server is settled before any path, so a request with both wrong reports NoServer. An error
 * returns at once with an empty plan.
 */
#include "formats/ftp/ftp_transfer_plan.h"

#include <algorithm>

namespace {

// Blanks inside a name stay, as only the ends are trimmed; a text of nothing but blanks becomes
// empty.
std::string ftpPlanNormalised(std::string_view text) {
  std::string out(text);
  std::replace(out.begin(), out.end(), '\\', '/');
  const size_t first = out.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const size_t last = out.find_last_not_of(" \t");
  return out.substr(first, last - first + 1);
}

bool ftpPlanIsShortcut(std::string_view local) {
  const std::string_view name = FtpFileName(local);
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return false;
  std::string extension(name.substr(dot + 1));
  for (char& c : extension)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return extension == "LNK";
}

}  // namespace

std::string FtpProposedLocalName(std::string_view path) { return std::string(FtpFileName(ftpPlanNormalised(path))); }

FtpPlanOutcome PlanFtpTransfer(const FtpPlanRequest& request) {
  FtpPlanOutcome outcome;
  std::string serverText = ftpPlanNormalised(request.server);
  const size_t scheme = serverText.find("://");
  if (scheme != std::string::npos) {
    std::string name = serverText.substr(0, scheme);
    for (char& c : name)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (name != "ftp") return {FtpPlanError::NoServer, {}};
  }
  const std::optional<FtpServerAddress> server = ParseFtpServer(serverText);
  if (!server) return {FtpPlanError::NoServer, {}};
  outcome.plan.server = *server;
  outcome.plan.download = request.download;

  std::string path = ftpPlanNormalised(request.path);
  const std::string local = ftpPlanNormalised(request.local);
  if (!request.download && (path.empty() || path.back() != '/') && request.severalFiles) path += '/';

  if (!request.severalFiles || request.download) {
    if (request.download) {
      if (path.empty() || path.back() == '/' || local.empty()) return {FtpPlanError::NoFileName, {}};
    } else {
      const std::string name(FtpFileName(local));
      if (name.empty()) return {FtpPlanError::NoFileName, {}};
      // An upload into a path without a trailing "/" stores the file under the path, a "/" and its name.
      if (path.empty()) {
        path = name;
      } else {
        if (path.back() != '/') path += '/';
        path += name;
      }
    }
    outcome.plan.items.push_back({path, local});
    return outcome;
  }

  // With path "pub", subfolder "new" and the line "C:\a\x.txt" the remote name becomes
  // "pub/new/x.txt".
  std::string folder = path;
  const std::string subFolder = ftpPlanNormalised(request.remoteSubFolder);
  if (!subFolder.empty()) folder += subFolder + "/";
  size_t start = 0;
  const std::string& list = request.local;
  while (start < list.size()) {
    size_t end = list.find_first_of("\r\n", start);
    // A CR LF pair leaves an empty line between its two characters, which is skipped below for
    // having no file name.
    if (end == std::string::npos) end = list.size();
    const std::string line = ftpPlanNormalised(std::string_view(list).substr(start, end - start));
    start = end + 1;
    const std::string name(FtpFileName(line));
    if (name.empty() || ftpPlanIsShortcut(line)) continue;
    outcome.plan.items.push_back({folder + name, line});
  }
  if (outcome.plan.items.empty()) return {FtpPlanError::NoFileName, {}};
  return outcome;
}
