// One run of the FTP client from a menu: the dialog, then the transfers on their worker thread
// with the progress window, then on the UI thread the downloaded files handed on. A run that fails
// or that the user declines at a question says why and offers the dialog again, filled in as it
// was; one the user cancels ends quietly.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "dialogs/ftp/ftp_client_dialog.h"
#include "documents/remote/ftp_origin.h"

class CKalvenDoc;
class CKVDocumentOpening;

// Called on the UI thread for each downloaded file: its local path, the remote path it came from
// and the entries the run used.
using KVFtpDownloaded =
    std::function<void(const std::string& local, const std::string& remote, const FtpClientEntries& entries)>;
// Called on the UI thread once the run is over: true when every file moved.
using KVFtpFinished = std::function<void(bool done)>;

// Shows the dialog on the entries and, on its OK, starts the transfers; false when the user
// cancelled the dialog or nothing could start. The passwords keeper must outlive the run.
bool StartFtpSession(FtpClientEntries entries, KVFtpDownloaded downloaded, KVFtpFinished finished = {},
                     FtpPasswordKeeper& passwords = DesktopFtpKeyring());

// The entries of the dialog offered again after a failed run (the record the worker hands back):
// a download's local file is chosen again in the folder of the first one; an upload keeps its files.
FtpClientEntries FtpEntriesToRetry(const FtpClientEntries& entries, const FtpTransferPlan& plan);

// File > Open From FTP Server...: downloads and opens each file through the program's one opener;
// a drawing remembers where it came from.
bool OpenFromFtpServer(CKVDocumentOpening& opener, FtpPasswordKeeper& passwords = DesktopFtpKeyring());
// File > Save to FTP Server...: the drawing's file (saved first when it has changes) goes up,
// the dialog filled in from where the drawing came from.
bool SaveDocumentToFtpServer(CKalvenDoc& document, FtpPasswordKeeper& passwords = DesktopFtpKeyring());
// The web-page export's Upload...: the files, one a line, into the sub-folder below the path.
bool UploadFilesToFtpServer(const std::u16string& fileList, const std::u16string& subFolder,
                            FtpPasswordKeeper& passwords = DesktopFtpKeyring());
