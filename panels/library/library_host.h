// What the application does for the model's libraries: a library saved from a script is saved
// as the Library menu saves it, a changed library is repainted in its bar, and masters get their
// icons drawn through the drawing ports.
#pragma once

#include "render/library_icons.h"

class CKVLibraryFiles;

class KVAppLibraryHost : public KVRenderLibraryHost {
 public:
  explicit KVAppLibraryHost(CKVLibraryFiles& files) : m_files(files) {}

  void RedrawLibraryList(CKVLibrary& library) override;
  void RedrawLibraryContent(CKVLibrary& library) override;
  // The storage kind chooses the form; an empty path asks for one. Errors are reported.
  bool SaveLibrary(CKVLibrary& library, const std::u16string& path, int32_t storageKind) override;

 private:
  CKVLibraryFiles& m_files;
};
