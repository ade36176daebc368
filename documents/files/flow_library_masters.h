// The masters flow-data Master lines name, taken from real libraries: a library is opened as the
// user opens one (shown in a library bar), and the copies placed from it run their scripts only
// as the trust rule lets copies from elsewhere run.
#pragma once

#include <string>
#include <vector>

#include "formats/text/flow_data_import.h"

class CKVApplication;
class CKVDocument;
class CKVMasterObject;

class KVLibraryFlowMasters : public KVFlowMasterSource {
 public:
  KVLibraryFlowMasters(CKVApplication& application, CKVDocument& document);

  bool HasMaster(const std::u16string& libraryPath, const std::u16string& name) override;
  CKVPaint* PlaceMaster(const std::u16string& libraryPath, const std::u16string& name, CKVPage& page,
                        KV_DPOINT topLeft) override;

  // The copies placed, in order.
  const std::vector<CKVPaint*>& Placed() const { return m_placed; }
  // After the build: the copies' scripts, as copies from elsewhere (the user is asked once when
  // one of them has a script).
  void RunPlacedScripts();

 private:
  CKVMasterObject* FindMaster(const std::u16string& libraryPath, const std::u16string& name);

  CKVApplication& m_application;
  CKVDocument& m_document;
  std::vector<CKVPaint*> m_placed;
};

// Where Master lines may find their libraries besides the imported file's folder: the libraries
// folder of the preferences (a relative one counts from the program folder); none when unset.
std::vector<std::u16string> FlowLibraryFolders(CKVApplication& application);
