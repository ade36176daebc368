// Script references to database objects. A script variable holds a plain pointer to an object
// that belongs to its collection; when the collection lets the object go while a script still
// holds it, the object only closes (it answers "The object has already been closed") and is
// freed when the last script reference goes.
#pragma once

namespace kvdb {

class CKVBScriptHeld {
 public:
  virtual ~CKVBScriptHeld() = default;
  // Gives up the object's resources and its place in the tree; it stays answerable.
  virtual void CloseForScript() { m_closed = true; }

  bool IsClosedForScript() const { return m_closed; }
  bool IsScriptHeld() const { return m_scriptHeld; }
  void SetScriptHeld(bool held) { m_scriptHeld = held; }

 protected:
  void MarkClosedForScript() { m_closed = true; }

 private:
  bool m_scriptHeld = false;
  bool m_closed = false;
};

// Deletes an object the tree lets go, or only closes it while a script refers to it.
inline void DisposeDbObject(CKVBScriptHeld* object) {
  if (object == nullptr) return;
  if (object->IsScriptHeld()) {
    object->CloseForScript();
    return;
  }
  delete object;
}

// The last script reference went: a closed object is freed now, one in the tree stays there.
inline void ReleaseScriptHold(CKVBScriptHeld* object) {
  if (object == nullptr) return;
  object->SetScriptHeld(false);
  if (object->IsClosedForScript()) delete object;
}

}  // namespace kvdb
