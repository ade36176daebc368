// The layers combo: a drop-down list of a document's layers, each entry painted as the layer's
// colour swatch and name, its item data the layer id. On the tool bars it is the button of
// "Set active layer"; the drawing view makes a chosen layer the active one.
#pragma once

#include <QStyledItemDelegate>
#include <cstdint>
#include <memory>

#include "shell/toolbars/common_combo_button.h"

class CKVDocument;
class QComboBox;

inline constexpr uint32_t kLayersComboStyle = 0x3;  // a drop-down list
inline constexpr int kLayersComboWidth = 100;
// The height of one entry.
inline constexpr int kLayersComboItemHeight = 15;

// Paints the entries of the box it is attached to (the box owns it) and fills it.
class CLayersComboBox : public QStyledItemDelegate {
 public:
  static CLayersComboBox* Attach(QComboBox* box);
  static CLayersComboBox* Of(const QComboBox* box);

  // Empties the box and lists the document's layers, selecting the one with `layerId` (a
  // negative id: the document's active layer). The selected index, -1 when no entry has the
  // id; 0 without a box or a document.
  static int Fill(QComboBox* box, CKVDocument* document, int32_t layerId);

  // One entry: the layer's swatch and name, only while the combos have a document.
  void DrawItem(QPainter& painter, const QRect& rect, int index, bool selected, bool editField) const;
  // As wide as the box, 15 pixels high.
  QSize MeasureItem() const;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 protected:
  // The closed box shows its entry painted as in the list.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit CLayersComboBox(QComboBox* box);
  QComboBox* m_box;
};

class CLayersComboBoxButton : public CCommonComboBoxButton {
 public:
  CLayersComboBoxButton();

  std::string_view GetClassName() const override { return "CLayersComboBoxButton"; }
  std::unique_ptr<CKVSToolbarButton> CreateEmpty() const override;
  QComboBox* CreateControl(QWidget* bar, const RECT& rect) override { return CreateCombo(bar, rect); }
  // The box with its layer painter; null when it could not be made.
  QComboBox* CreateCombo(QWidget* bar, const RECT& rect);
};

// The document the tool-bar layers combos show; null at start.
CKVDocument* LayersComboDocument();
// A document going away is no longer shown, whether or not a layers button exists.
void ForgetLayersComboDocument(const CKVDocument* document);
// Refills every layers button from the document and selects its active layer; remembers the
// document (null too) only when such a button exists.
void UpdateLayersComboButtons(CKVDocument* document);
