// What a model document knows of the application's document that holds it: only that there is
// one. The application's side finds its own class behind it.
#pragma once

class CKVHostDocument {
 public:
  virtual ~CKVHostDocument() = default;
};
