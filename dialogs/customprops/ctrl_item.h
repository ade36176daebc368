// One row control of the custom properties dialog bound to one custom property of the object:
// the property's value shown in the control, read back, and the cells that changed written to
// the object with undo.
#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>

class CKVCommandHistory;
class CKVControl;
class CKVCustomProp;
class CKVDocument;
class CKVSIOwner;
class QComboBox;

// What a row control is.
enum KVCtrlItemKind : int32_t {
  kCtrlItemLabel = 1,
  kCtrlItemEdit = 2,          // String and Number
  kCtrlItemDropList = 3,      // Fixed List and Boolean
  kCtrlItemEditableList = 4,  // Variable List
  kCtrlItemColorList = 5,     // Color
};

class KVCtrlItem {
 public:
  // Takes the wrapper (labels and edits; null for the lists) and the window; copies the
  // property's Value and Format. The document resolves palette colours (null: the default palette).
  KVCtrlItem(std::unique_ptr<CKVControl> wrapper, int32_t kind, QWidget* window,
             CKVCustomProp* property, CKVDocument* document);
  virtual ~KVCtrlItem();
  KVCtrlItem(const KVCtrlItem&) = delete;
  KVCtrlItem& operator=(const KVCtrlItem&) = delete;

  // Shows the property in the control.
  void LoadValue();
  // Reads the control into the value and format texts.
  void ReadValue();
  // Writes the texts that differ from the property's cells to the object: the Format of a
  // Variable List first, then the Value. A locked cell keeps its value.
  void Commit(CKVSIOwner* object, CKVCommandHistory* collector);
  // For a Variable List row whose list the window is: the typed text becomes a new last entry,
  // selected.
  void AddTypedEntry(QWidget* window);

  int32_t GetKind() const { return m_kind; }
  QWidget* GetWindow() const { return m_window.data(); }
  CKVCustomProp* GetProperty() const { return m_property; }
  const std::u16string& GetValue() const { return m_value; }
  const std::u16string& GetFormat() const { return m_format; }

 private:
  QComboBox* List() const;
  void LoadColor(QComboBox& list);
  void ReadColor(QComboBox& list);

  std::unique_ptr<CKVControl> m_wrapper;
  int32_t m_kind;
  QPointer<QWidget> m_window;  // owned; its parent may delete it first
  CKVCustomProp* m_property;   // not owned
  CKVDocument* m_document;     // not owned
  std::u16string m_value;
  std::u16string m_format;
};
