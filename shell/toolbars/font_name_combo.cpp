/*
 * Keeps one shared list of face records and a pointer to the face table shown, and fills, paints
 * and queries the font-name combos from them. Each list item carries a record number as its data,
 * and the record leads to the installed font and the face-table index, so sorting the list never
 * disturbs the link. After SetFontComboTable, RebuildFontComboData must run to make the records
 * match the new table; it then refills the buttons that have a box. Painting looks the record up
 * again for each row.
 */
#include "shell/toolbars/font_name_combo.h"

#include <algorithm>
#include <utility>

#include <QComboBox>
#include <QPainter>
#include <QStyledItemDelegate>

#include "model/base/app_strings.h"
#include "model/base/draw/installed_fonts.h"
#include "model/base/model_context.h"
#include "model/base/preferences.h"
#include "model/cells/index_decoder.h"
#include "shell/toolbars/combo_functions.h"
#include "toolkit/record_archive.h"

namespace {

constexpr int32_t kMissedFaceText = 465;
// The face of the marks and of faces that cannot show themselves.
constexpr char kFontComboFallbackFace[] = "MS Sans Serif";
constexpr int kFontGlyphWidth = 16;
// The name starts 6 pixels after the 16-pixel mark cell.
constexpr int kFontTextIndent = 22;
const QColor kMissingFaceColor(120, 120, 120);

// Returns the static pointer by reference so that the setter can assign through it. The table is
// not owned here, so the pointer must be reset before the table is destroyed.
const CIndexDecoder*& ShownFaceTable() {
  static const CIndexDecoder* table = nullptr;
  return table;
}

// The item data is a position in the records, not a pointer, so a row left from a longer list
// gives null instead of a dangling record: with 3 records, data 5 gives null.
const FontCommboData* RecordOfItem(const QModelIndex& index) {
  bool ok = false;
  const uint32_t at = index.data(Qt::UserRole).toUInt(&ok);
  const FCOMMBO_DATA_ARRAY& records = FontComboRecords();
  return ok && at < records.size() ? records[at].get() : nullptr;
}

// Without preferences, faces are drawn in themselves.
bool ShowFacesInThemselves() {
  const CKVPreferences* preferences = ModelContext().preferences;
  return preferences == nullptr || preferences->m_trueSizeFonts != 0;
}

// The mark of a face: a double T for TrueType, a printer for a device font, "??" for a face
// this computer does not have.
void PaintFaceMark(QPainter& painter, const QRect& cell, uint8_t typeBits, const QColor& ink) {
  painter.setPen(ink);
  // TrueType is tested first, so a font with both bits gets the double T.
  if ((typeBits & KVInstalledFont::kTrueType) != 0) {
    QFont mark(kFontComboFallbackFace);
    mark.setPixelSize(cell.height() - 4);
    mark.setBold(true);
    painter.setFont(mark);
    painter.drawText(cell.adjusted(1, 0, -5, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("T"));
    // The second T sits 4 pixels right of the first and 2 lower.
    painter.drawText(cell.adjusted(5, 2, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("T"));
  } else if ((typeBits & KVInstalledFont::kDevice) != 0) {
    painter.drawRect(cell.left() + 2, cell.top() + 6, 11, 5);
    // The upper box ends on the line where the lower one begins, so the two outlines join into one
    // shape.
    painter.drawRect(cell.left() + 4, cell.top() + 3, 7, 3);
  } else {
    QFont mark(kFontComboFallbackFace);
    mark.setPixelSize(cell.height() - 4);
    painter.setFont(mark);
    painter.drawText(cell, Qt::AlignCenter, QStringLiteral("??"));
  }
}

// Draws each face row: its mark, then its name in its own face when it has one.
class FontFaceItemPainter : public QStyledItemDelegate {
 public:
  FontFaceItemPainter(QObject* parent, KVFaceFontOfItem fontOf)
      : QStyledItemDelegate(parent), m_fontOf(std::move(fontOf)) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    painter->save();
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
    QColor ink = selected ? option.palette.highlightedText().color() : option.palette.text().color();
    // The lookup is called for every row painted, so it must not be an empty function. A null font
    // counts as type bits 0 and is drawn as missing.
    const KVInstalledFont* font = m_fontOf(index);
    const uint8_t typeBits = font != nullptr ? font->GetTypeBits() : 0;
    const QRect cell(option.rect.left(), option.rect.top(), kFontGlyphWidth, kFontNameItemHeight);
    PaintFaceMark(*painter, cell, typeBits, ink);
    const QString text = index.data(Qt::DisplayRole).toString();
    // An installed face's row text is its bare name, which is why it can serve as the font family.
    // A missing face carries a suffix and uses the fallback face.
    QFont face(typeBits == 0 || !ShowFacesInThemselves() ? QString(kFontComboFallbackFace) : text);
    // Set after the mark is painted, so only the name and the focus line turn grey, even on a
    // selected row.
    if (typeBits == 0) ink = kMissingFaceColor;
    // Qt needs a pixel size above zero; a 15-pixel row gives 13.
    face.setPixelSize(std::max(1, option.rect.height() - 2));
    face.setWeight(QFont::Normal);
    painter->setFont(face);
    painter->setPen(ink);
    painter->drawText(option.rect.adjusted(kFontTextIndent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      text);
    if ((option.state & QStyle::State_HasFocus) != 0) {
      painter->setPen(QPen(ink, 1, Qt::DotLine));
      painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    return {option.rect.width(), kFontNameItemHeight};
  }

 private:
  KVFaceFontOfItem m_fontOf;
};

// Case-insensitive, as the sorted list keeps its items.
bool FaceTextBefore(const std::u16string& a, const std::u16string& b) {
  // Names differing only in case compare as equal; the stable sort then leaves them in table
  // order.
  return QString::fromStdU16String(a).compare(QString::fromStdU16String(b), Qt::CaseInsensitive) < 0;
}

}  // namespace

QStyledItemDelegate* MakeFontFaceItemPainter(QObject* parent, KVFaceFontOfItem fontOf) {
  // The parent owns the painter. Setting it on a box does not pass ownership, so a caller giving a
  // null parent must delete it.
  return new FontFaceItemPainter(parent, std::move(fontOf));
}

FCOMMBO_DATA_ARRAY& FontComboRecords() {
  static FCOMMBO_DATA_ARRAY records;
  return records;
}

const CIndexDecoder* GetFontComboTable() { return ShownFaceTable(); }

void SetFontComboTable(const CIndexDecoder* table) { ShownFaceTable() = table; }

std::u16string FontComboItemText(const std::u16string& face, const FontCommboData* record) {
  // A missing record is treated like a font that is not installed.
  if (record == nullptr || record->font == nullptr) return face + GetAppString(kMissedFaceText);
  return face;
}

// Record j always describes face j, so a record's position equals its face index. With no table
// the records end up empty and the refill returns early, leaving the listed items alone.
void RebuildFontComboData() {
  FCOMMBO_DATA_ARRAY& records = FontComboRecords();
  records.clear();
  if (const CIndexDecoder* table = GetFontComboTable()) {
    records.reserve(static_cast<size_t>(table->GetFaceCount()));
    for (int32_t j = 0; j < table->GetFaceCount(); ++j) {
      records.push_back(std::make_unique<FontCommboData>(FontCommboData{table->GetFace(j).installed, j}));
    }
  }
  RefillFontNameButtons();
}

void RefillFontNameButtons() {
  const CIndexDecoder* table = GetFontComboTable();
  if (table == nullptr) return;
  for (CFontNameComboBoxButton* button : ComboButtonsOf<CFontNameComboBoxButton>(kCommandFontNameCombo)) {
    // A button without a box is skipped; it fills its list when CreateControl runs.
    if (button->GetControl() != nullptr) button->FillFontList(*table, FontComboRecords());
  }
}

std::unique_ptr<CKVSToolbarButton> CFontNameComboBoxButton::CreateEmpty() const {
  return std::make_unique<CFontNameComboBoxButton>();
}

void CFontNameComboBoxButton::Store(CKVSRecordWriter& writer) const {
  StoreWidthAndStyle(writer);
}

void CFontNameComboBoxButton::Load(CKVSRecordReader& reader) {
  LoadWidthAndStyle(reader);
}

QComboBox* CFontNameComboBoxButton::CreateControl(QWidget* bar, const RECT& rect) {
  QComboBox* box = CCommonComboBoxButton::CreateControl(bar, rect);
  if (box == nullptr) return nullptr;
  // The font is resolved when a row is painted, so the painter keeps working after the records are
  // rebuilt.
  box->setItemDelegate(MakeFontFaceItemPainter(box, [](const QModelIndex& index) {
    const FontCommboData* record = RecordOfItem(index);
    return record != nullptr ? record->font : nullptr;
  }));
  // The toolkit takes the items of a filled box as the button's.
  m_control = box;
  // The first box made while a table is set builds the shared records, which also refills the
  // other buttons that have a box.
  if (FontComboRecords().empty()) RebuildFontComboData();
  const CIndexDecoder* table = GetFontComboTable();
  // The empty check covers both paths: a box the rebuild has already filled is not filled twice,
  // and one created when the records already existed gets its list here.
  if (table != nullptr && box->count() == 0) FillFontList(*table, FontComboRecords());
  return box;
}

// Sorts before adding, with each entry keeping its table index. Faces Times, arial, Courier become
// arial (data 1), Courier (data 2), Times (data 0).
void CFontNameComboBoxButton::FillFontList(const CIndexDecoder& table, const FCOMMBO_DATA_ARRAY& records) {
  struct Entry {
    std::u16string text;
    uint32_t record;
  };
  std::vector<Entry> entries;
  for (int32_t i = 0; i < table.GetFaceCount(); ++i) {
    // A table longer than the records gives null here, and the face is listed as missing.
    const FontCommboData* record = static_cast<size_t>(i) < records.size() ? records[static_cast<size_t>(i)].get() : nullptr;
    const KVFaceEntry& face = table.GetFace(i);
    entries.push_back({FontComboItemText(face.face != nullptr ? *face.face : std::u16string(), record),
                       static_cast<uint32_t>(i)});
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return FaceTextBefore(a.text, b.text); });
  RemoveAllItems();
  for (const Entry& entry : entries) AddItem(entry.text, entry.record);
  OnItemsChanged();
}

// Goes from list position to record to face index. In a list sorted as arial, Courier, Times from
// a table starting with Times, position 0 holds data 1 and returns 1. The box's own position wins
// over m_selection whenever there is a box.
int32_t CFontNameComboBoxButton::GetSelectedFont() const {
  const int at = m_control != nullptr ? m_control->currentIndex() : m_selection;
  if (at < 0 || at >= GetCount()) return -1;
  const uint32_t record = GetItemData(at);
  const FCOMMBO_DATA_ARRAY& records = FontComboRecords();
  return record < records.size() ? records[record]->index : -1;
}

// Searches by face index through the records, the reverse of GetSelectedFont; items whose record
// no longer exists are passed over.
int CFontNameComboBoxButton::FindFontItem(int32_t fontIndex) const {
  const FCOMMBO_DATA_ARRAY& records = FontComboRecords();
  for (int i = 0; i < GetCount(); ++i) {
    const uint32_t record = GetItemData(i);
    if (record < records.size() && records[record]->index == fontIndex) return i;
  }
  return -1;
}

void CFontNameComboBoxButton::SelectFont(int32_t fontIndex) {
  // Leaves the box alone when the face is already shown, including -1 when nothing is selected.
  if (GetSelectedFont() == fontIndex) return;
  const int at = FindFontItem(fontIndex);
  if (at >= 0) SelectItem(at, false);
}

void CFontNameComboBoxButton::ClearFontSelection() {
  // Both places are cleared because GetSelectedFont reads the box when there is one and
  // m_selection otherwise.
  m_selection = -1;
  if (m_control != nullptr) m_control->setCurrentIndex(-1);
}
