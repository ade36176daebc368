// The workspace file: the folder it was written in, the open libraries, and the open documents
// with the states of their views. Records in, records out: the application opens what a
// workspace names (looking beside the workspace when a stored path is gone) and collects what
// it writes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/document/view_state.h"

class CKVBinArch;

struct KVWorkspaceDocumentState {
  std::u16string path;
  std::vector<KVViewState> views;
};

struct KVWorkspaceState {
  std::u16string folder;  // where the workspace file was written
  std::vector<std::u16string> libraries;  // empty for a list entry without a library
  std::vector<KVWorkspaceDocumentState> documents;
};

enum class KVWorkspaceRead {
  kRead,          // the whole body was read
  kBodyBroken,    // the body ended in damaged data; what was read before stays in the record
  kVersion1,      // no native workspace header: the archive stands at 0 for the version-1 reader
  kUnsupported,   // a workspace of another version ("Unsupported format of %s" was shown)
  kUnreadable,    // no header could be read
};

// The header of kind 'W' (both creator versions this program's, both names its long name) and
// the body. False when the archive failed; then `failure`, when given, holds the cause when one
// is known.
bool WriteWorkspace(CKVBinArch& archive, const KVWorkspaceState& workspace, std::u16string* failure = nullptr);
// Reads a workspace written by WriteWorkspace; the record is filled as far as it could be read.
// A broken body leaves its cause in `failure` when given.
KVWorkspaceRead ReadWorkspace(CKVBinArch& archive, KVWorkspaceState& workspace, std::u16string* failure = nullptr);

// Through a temporary file that replaces the old one only when complete; reports "Can't open
// file: %s" or "Error writing file: %s".
bool SaveWorkspaceFile(const std::u16string& path, const KVWorkspaceState& workspace);
// Reports "Can't open file: %s" when the file or its header cannot be read; a damaged body ends
// the read quietly with what was read before.
KVWorkspaceRead LoadWorkspaceFile(const std::u16string& path, KVWorkspaceState& workspace);
