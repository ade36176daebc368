// The common base of the windows that hold panel content (the panel holders, the library
// windows): it takes drops of the program's own objects and turns mouse input into operations
// that receive the point, so a subclass only says where a drop may land and what it does.
#pragma once

#include <cstdint>
#include <vector>

#include <QWidget>

#include "model/base/draw/device_types.h"
#include "panels/library/lib_drop_target.h"

class CKVMetaDC;
class QMimeData;

// The effect a drag would have, as the drag-and-drop exchange names them.
enum class KVDropEffect { None = 0, Copy = 1, Move = 2 };

// What a drop of the program's objects carries, each block as the data offered it.
struct KVDroppedObjects {
  std::vector<uint8_t> descriptor;
  std::vector<uint8_t> objects;
  std::vector<uint8_t> icon;
};

class CDpHolderWindow : public QWidget {
 public:
  explicit CDpHolderWindow(QWidget* parent = nullptr);
  ~CDpHolderWindow() override;

  virtual void Hide() { hide(); }
  virtual void Show() { show(); }

  // The drag exchange; `copyKey` is whether Ctrl is held.
  virtual KVDropEffect OnDragEnterData(const QMimeData& data, bool copyKey, POINT point);
  virtual KVDropEffect OnDragOverData(const QMimeData& data, bool copyKey, POINT point);
  virtual void OnDragLeaveData();
  virtual bool OnDropData(const QMimeData& data, KVDropEffect effect, POINT point);
  virtual int OnDragScrollData(bool copyKey, POINT point);
  virtual void RecalcItemLayout() {}
  virtual void OnContextMenuAt(POINT screenPoint) = 0;
  virtual void Draw(CKVMetaDC& port, const RECT& area) = 0;
  // Mouse input at a client point; false hands it to the window's default handling.
  virtual bool OnLButtonDownAt(POINT point);
  virtual bool OnLButtonUpAt(POINT point);
  virtual bool OnLButtonDblClkAt(POINT point);
  virtual bool OnRButtonDownAt(POINT point);
  virtual bool OnMouseMoveAt(POINT point);
  virtual bool CanAcceptDrop(POINT point, const std::vector<uint8_t>* descriptor,
                             const std::vector<uint8_t>* icon) = 0;
  virtual void TrackDrop(POINT point) = 0;
  virtual void EndDropFeedback() = 0;
  virtual void AcceptDrop(POINT point, const KVDroppedObjects& dropped) = 0;
  // The data offers the program's packed objects.
  static bool HasProgramObjects(const QMimeData& data);

  KVDropEffect RememberedEffect() const { return m_dragEffect; }

 protected:
  // For a subclass that decides the entering effect itself.
  void SetRememberedEffect(KVDropEffect effect) { m_dragEffect = effect; }

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  KVDropEffect m_dragEffect = KVDropEffect::None;
  // Every holder's drags pass through it; only library windows get them.
  CLibDropTarget m_dropTarget;
};
