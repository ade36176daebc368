// The fixed text styles of the main master: one TxMasterStyleAtom for each text type (title,
// body, notes, other, centred body, centred title, half body, quarter body), five outline levels
// of paragraph and character formatting each. They are not taken from the document.
#pragma once

#include <array>
#include <cstdint>

#include "formats/powerpoint/records/ppt_record_writer.h"

inline constexpr uint32_t kPptTxMasterStyleAtom = 0x0FA3;
inline constexpr int kPptStyleLevels = 5;

struct PptCharStyleLevel {
  uint16_t fontStyle = 0;
  uint16_t font = 0;
  uint16_t size = 0;
  uint32_t color = 0xFE000000;
  uint16_t position = 0;
};

struct PptParaStyleLevel {
  bool bullet = false;
  uint16_t bulletChar = 0x2022;
  uint16_t bulletFont = 0;
  uint16_t bulletSize = 100;
  uint32_t bulletColor = 0xFE000000;
  uint16_t alignment = 0;
  uint16_t lineSpacing = 100;
  uint16_t spaceBefore = 0;
  uint16_t spaceAfter = 0;
  uint16_t leftMargin = 0;
  uint16_t indent = 0;
  uint16_t defaultTabSize = 125;
};

class CPptMasterStyles {
 public:
  // The text types written, in the order written; type 3 has no styles.
  static constexpr std::array<uint32_t, 8> kTextTypes = {0, 1, 2, 4, 5, 6, 7, 8};

  explicit CPptMasterStyles(uint16_t defaultTabSize = 125);

  const PptCharStyleLevel& Char(uint32_t textType, int level) const {
    return m_char[textType][level];
  }
  const PptParaStyleLevel& Para(uint32_t textType, int level) const {
    return m_para[textType][level];
  }

  // The eight records at the writer's position; false when the stream refused a write.
  bool Write(CPptRecordWriter& writer) const;

 private:
  std::array<std::array<PptCharStyleLevel, kPptStyleLevels>, 9> m_char{};
  std::array<std::array<PptParaStyleLevel, kPptStyleLevels>, 9> m_para{};
};
