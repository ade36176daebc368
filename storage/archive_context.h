// What an archive is read or written for, as far as storage knows it: the caller's own object
// (the document whose tables the stored records refer to), handed to the readers and writers of
// the layers above unchanged. Storage never looks inside it.
#pragma once

class CKVArchiveContext {
 public:
  virtual ~CKVArchiveContext() = default;

 protected:
  CKVArchiveContext() = default;
  CKVArchiveContext(const CKVArchiveContext&) = default;
  CKVArchiveContext& operator=(const CKVArchiveContext&) = default;
};
