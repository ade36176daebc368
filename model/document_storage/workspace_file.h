// The workspace file: the folder it was written in, the open libraries, and the open documents
// with the states of their views. Records in, records out: the application opens what a
// workspace names (looking beside the workspace when a stored path is gone) and collects what
// it writes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/document/view_state.h"
#include "storage/version1_workspace.h"

class CKVBinArch;

struct KVWorkspaceDocumentState {
  std::u16string path;
  std::vector<KVViewState> views;
};

struct KVWorkspaceState {
  std::u16string folder;  // where the workspace file was written
  std::vector<std::u16string> libraries;  // empty for a list entry without a library
  std::vector<KVWorkspaceDocumentState> documents;
  // Read from a version-1 file, whose windows name their page by number: the target of a page
  // view is the page's 0-based number until the document is open.
  bool pagesByNumber = false;
};

enum class KVWorkspaceRead {
  kRead,          // the whole body was read
  kBodyBroken,    // the body ended in damaged data; what was read before stays in the record
  kUnsupported,   // a workspace of another version ("Unsupported format of %s" was shown)
  kUnreadable,    // neither a workspace header nor a whole version-1 body could be read
};

// The header of kind 'W' (both creator versions this program's, both names its long name) and
// the body. False when the archive failed; then `failure`, when given, holds the cause when one
// is known.
bool WriteWorkspace(CKVBinArch& archive, const KVWorkspaceState& workspace, std::u16string* failure = nullptr);
// Reads a workspace written by WriteWorkspace, or, when the file has no workspace header, a
// version-1 workspace from its first byte (read whole or not at all). The record is filled as
// far as it could be read; a broken native body leaves its cause in `failure` when given.
KVWorkspaceRead ReadWorkspace(CKVBinArch& archive, KVWorkspaceState& workspace, std::u16string* failure = nullptr);

// Through a temporary file that replaces the old one only when complete; reports "Can't open
// file: %s" or "Error writing file: %s".
bool SaveWorkspaceFile(const std::u16string& path, const KVWorkspaceState& workspace);
// The version-1 form: no header, 8-bit strings. Reports as SaveWorkspaceFile does.
bool SaveWorkspaceFileV1(const std::u16string& path, const KVWorkspace& workspace);

// A view record as a version-1 workspace keeps it. pageNumber is the 0-based number of the page
// the view shows (for an object table, of its object's page). Both forms number show states as
// the platform's show commands.
KVWorkspaceWindow Version1WindowOf(const KVViewState& view, int32_t pageNumber);
// And back: a page view's target is the stored page number (see pagesByNumber); a version-1
// window keeps no zoom or scroll position.
KVViewState ViewStateOfVersion1Window(const KVWorkspaceWindow& window);

// Reports "Can't open file: %s" when the file or its header cannot be read; a damaged body ends
// the read quietly with what was read before.
KVWorkspaceRead LoadWorkspaceFile(const std::u16string& path, KVWorkspaceState& workspace);
