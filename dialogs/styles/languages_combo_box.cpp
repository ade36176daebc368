#include "dialogs/styles/languages_combo_box.h"

#include <QComboBox>

#include "toolkit/controls/common_combo_box.h"

CLanguagesComboBox::CLanguagesComboBox(QComboBox* box) : m_box(box) {
  if (m_box != nullptr && CCommonComboBox::Of(m_box) == nullptr) CCommonComboBox::Attach(m_box);
}

int CLanguagesComboBox::AddCharset(const std::u16string& text, uint8_t charset) {
  if (m_box == nullptr) return -1;
  m_box->addItem(QString::fromStdU16String(text), static_cast<uint32_t>(charset));
  return m_box->count() - 1;
}

int CLanguagesComboBox::FindCharset(uint8_t charset) const {
  if (m_box == nullptr) return -1;
  for (int entry = 0; entry < m_box->count(); ++entry) {
    if ((m_box->itemData(entry).toUInt() & 0xFF) == charset) return entry;
  }
  return -1;
}

int CLanguagesComboBox::SelectCharset(uint8_t charset) {
  if (m_box == nullptr) return -1;
  m_box->setCurrentIndex(FindCharset(charset));
  return m_box->currentIndex();
}

bool CLanguagesComboBox::GetSelectedCharset(uint8_t* charset) const {
  if (m_box == nullptr || m_box->currentIndex() < 0) return false;
  if (charset != nullptr) *charset = static_cast<uint8_t>(m_box->currentData().toUInt() & 0xFF);
  return true;
}

bool CLanguagesComboBox::FillCharsets(const std::vector<uint8_t>& charsets, const KVCharsetNames* names) {
  if (m_box == nullptr) return true;
  m_box->clear();
  for (uint8_t charset : charsets) {
    const auto named = names != nullptr ? names->find(charset) : KVCharsetNames::const_iterator{};
    if (names != nullptr && named != names->end()) {
      AddCharset(named->second, charset);
    } else {
      const std::string number = std::to_string(charset);
      AddCharset(std::u16string(number.begin(), number.end()), charset);
    }
  }
  return true;
}
