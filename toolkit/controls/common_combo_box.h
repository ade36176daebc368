// The keyboard routing that every tool-bar combo and every owner-drawn style combo of the panels
// and dialogs shares. Up and Down open a closed list instead of stepping through it; Backspace
// and Delete belong to the box's own edit field, never to the frame's accelerators or the
// drawing view.
#pragma once

#include <cstdint>

#include <QObject>

class QComboBox;
class QKeyEvent;

class CCommonComboBox : public QObject {
 public:
  // Routes the box's keys from now on; the box owns the router. A box gets one router only.
  static CCommonComboBox* Attach(QComboBox* box, int32_t controlId = -1);
  // The router of a box or of its edit field; null for any other object.
  static CCommonComboBox* Of(const QObject* boxOrEdit);

  // The command id of a tool-bar combo; -1 for the combos of dialogs and panels.
  int32_t GetControlId() const { return m_controlId; }
  void SetControlId(int32_t id) { m_controlId = id; }
  QComboBox* GetBox() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  CCommonComboBox(QComboBox* box, int32_t controlId);
  // The box's edit field appears when the box is made editable.
  void WatchEditField();

  int32_t m_controlId;
};

// True when the key, aimed at `target`, belongs to a combo box and must reach it untranslated:
// the frame then leaves it to the box instead of looking for an accelerator.
bool ComboKeepsKey(const QObject* target, const QKeyEvent& key);
