// The library host that draws master icons with the drawing ports: the program installs it at
// start-up (with the drawing ports) so new and changed masters get their 32 x 32 icon.
#pragma once

#include <memory>

#include "model/document/containers/library.h"

class KVRenderLibraryHost : public KVLibraryHost {
 public:
  std::unique_ptr<KVImageBlock> RenderObjectsToBitmap(CKVPaint& content, CKVLibrary* library) override;
};

// The icon host above, installed as the library host; calling it again changes nothing.
void InstallLibraryIconHost();
