// The base of the owner-drawn style lists of the panels and dialogs: a drop-down list of
// placeholder entries that shares the tool-bar combos' keys (CCommonComboBox) and paints each
// entry, and the closed box, through the owner's painter over a port on the entry's pixels.
#pragma once

#include <cstdint>
#include <functional>

#include <QComboBox>

struct CKVStyleSample;
class CKVDocument;
class QStyleOptionViewItem;

class CStyleComboBox : public QComboBox {
 public:
  // Fills the stated number of placeholder entries, none selected; what they show is the
  // painter's.
  CStyleComboBox(int32_t entries, QWidget* parent = nullptr);
  ~CStyleComboBox() override;

  // Gets the sample with its port, pixels and the entry's position as index; it sets the colours
  // it wants and calls the painter of its list. The frame of the selected entry is the box's.
  using ItemPainter = std::function<void(CKVStyleSample&)>;
  void SetItemPainter(ItemPainter painter);
  // The document whose palette, patterns and line ends the port resolves; null for none.
  void SetDocument(CKVDocument* document);
  CKVDocument* GetDocument() const { return m_document; }

  // Paints one entry into the painter's device; public for the list's delegate.
  void PaintItem(QPainter& painter, const QRect& rect, int32_t position, bool selected) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ItemPainter m_painter;
  CKVDocument* m_document = nullptr;  // not owned
};

// The item data of the selected entry; -1 without a box or a selection.
int32_t GetComboSelectedData(const QComboBox* box);
