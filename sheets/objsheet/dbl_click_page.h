// The "Double-Click" page of the shape property sheet: what a double-click on the selected
// objects does and, for "Perform action", which of the first object's actions runs. Unlike the
// other pages it sends the view the double-click commands themselves, and only what differs from
// what it loaded or sent last.
#pragma once

#include <cstdint>
#include <memory>

#include "dialogs/base/property_sheet.h"

class CKVComboBoxControl;
class CKVDocument;
class CKVPlaceObject;

// The value of the object's double-click cell that runs one of its actions.
inline constexpr int32_t kDblClickRunsAction = 9;

class CKVDblClickPage : public CKVPropertyPage {
 public:
  CKVDblClickPage();
  ~CKVDblClickPage() override;

  // The document and the object whose values the page shows; the object may be null.
  void SetSource(CKVDocument* document, CKVPlaceObject* object) {
    m_document = document;
    m_object = object;
  }

  bool OnInitDialog() override;
  void OnCommand(int32_t id) override;
  // Sends the changed action and action entry to the active view.
  void Apply();

  int32_t GetAction() const { return m_action; }
  uint8_t GetActionIndex() const { return m_actionIndex; }

 private:
  void OnActionChosen();

  CKVDocument* m_document = nullptr;   // not owned
  CKVPlaceObject* m_object = nullptr;  // not owned
  int32_t m_action = 0;
  int32_t m_sentAction = 0;
  uint8_t m_actionIndex = 0;
  uint8_t m_sentActionIndex = 0;
  std::unique_ptr<CKVComboBoxControl> m_actionList;
};
