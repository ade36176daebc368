#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/ftp/ftp_remote_path.h"

// What the FTP dialog asks for, turned into the files to move: the server, and one remote and
// local path per file. Built before anything connects, so a bad entry keeps the dialog open.
struct FtpTransferItem {
  std::string remote;
  std::string local;
};

struct FtpTransferPlan {
  FtpServerAddress server;
  bool download = true;
  std::vector<FtpTransferItem> items;
};

struct FtpPlanRequest {
  bool download = true;
  std::string server;  // as typed
  std::string path;    // remote file or folder
  // The local file; with `severalFiles` a list of files, one a line (CR and/or LF).
  std::string local;
  bool severalFiles = false;
  std::string remoteSubFolder;  // appended below the path for several files
};

enum class FtpPlanError { None, NoServer, NoFileName };

struct FtpPlanOutcome {
  FtpPlanError error = FtpPlanError::None;
  FtpTransferPlan plan;
};

FtpPlanOutcome PlanFtpTransfer(const FtpPlanRequest& request);

// The local name proposed for a download of `path`: its part after the last "/" (empty when none).
std::string FtpProposedLocalName(std::string_view path);
