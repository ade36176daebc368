// What a shape says and where it leads: its ClientTextbox (characters, paragraph and character
// runs, tab ruler, links of text runs), the interaction of its hyperlink, the ExHyperlink records
// of the ExObjList and the hyperlink list of the summary information.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "formats/powerpoint/export/ppt_export.h"
#include "formats/powerpoint/export/ppt_record_header.h"
#include "model/base/url_prefix.h"
#include "model/cells/hyperlink.h"
#include "model/cells/index_decoder.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/text/text_block.h"
#include "model/text/text_rows.h"

namespace {

constexpr uint32_t kPptActionRunProgram = 2;
constexpr uint32_t kPptActionHyperlink = 4;
constexpr uint32_t kPptLinkTypeSlide = 7;
constexpr uint32_t kPptLinkTypeUrl = 8;
constexpr double kPptTabFactor = 2.26;

void AppendPptU8(std::vector<uint8_t>& out, uint32_t v) { out.push_back(static_cast<uint8_t>(v)); }
void AppendPptU16(std::vector<uint8_t>& out, uint32_t v) {
  AppendPptU8(out, v);
  AppendPptU8(out, v >> 8);
}
void AppendPptU32(std::vector<uint8_t>& out, uint32_t v) {
  AppendPptU16(out, v & 0xFFFF);
  AppendPptU16(out, v >> 16);
}
void AppendPptHeader(std::vector<uint8_t>& out, uint32_t version, uint32_t instance, uint32_t type, uint32_t length) {
  AppendPptU32(out, ((type & 0xFFFF) << 16) | ((instance & 0xFFF) << 4) | (version & 0xF));
  AppendPptU32(out, length);
}

// One interaction of a link: its action, external object and link type.
struct PptInteraction {
  uint32_t action = 0;
  uint32_t exObject = 0;
  uint32_t linkType = 0;
  std::u16string program;
};

void AppendPptInteractiveInfo(std::vector<uint8_t>& out, uint32_t instance, const PptInteraction& link) {
  const uint32_t n = static_cast<uint32_t>(std::min<size_t>(link.program.size(), 0x7FFF));
  const bool program = link.action == kPptActionRunProgram;
  AppendPptHeader(out, 0xF, instance, 0x0FF2, program ? 32 + 2 * n : 24);
  AppendPptHeader(out, 0, 0, 0x0FF3, 16);
  AppendPptU32(out, 0);
  AppendPptU32(out, link.exObject);
  AppendPptU8(out, link.action);
  AppendPptU8(out, 0);
  AppendPptU8(out, 0);
  AppendPptU8(out, 0);
  AppendPptU8(out, link.linkType);
  AppendPptU8(out, 0);
  AppendPptU8(out, 0);
  AppendPptU8(out, 0);
  if (program) {
    AppendPptHeader(out, 0, 2, 0x0FBA, 2 * n);
    for (uint32_t i = 0; i < n; ++i) AppendPptU16(out, link.program[i]);
  }
}

void AppendPptLpwstr(std::vector<uint8_t>& out, const std::u16string& text) {
  const uint32_t count = static_cast<uint32_t>(text.size()) + 1;
  AppendPptU32(out, 0x1F);
  AppendPptU32(out, count);
  for (char16_t c : text) AppendPptU16(out, c);
  AppendPptU16(out, 0);
  if (count % 2 != 0) AppendPptU16(out, 0);
}

std::u16string PptSlideLinkText(int32_t index) {
  char text[64];
  std::snprintf(text, sizeof text, "%d,%d,Slide %d", index + 256, index + 1, index + 1);
  return std::u16string(text, text + std::char_traits<char>::length(text));
}

}  // namespace

uint32_t CPptExport::FontPosition(int32_t fontIndex) {
  auto at = std::find(m_fonts.begin(), m_fonts.end(), fontIndex);
  if (at != m_fonts.end()) return static_cast<uint32_t>(at - m_fonts.begin());
  m_fonts.push_back(fontIndex);
  return static_cast<uint32_t>(m_fonts.size() - 1);
}

uint32_t CPptExport::AddHyperlink(std::u16string text, uint32_t kind) {
  m_hyperlinks.push_back({std::move(text), kind});
  return static_cast<uint32_t>(m_hyperlinks.size());
}

void CPptExport::AppendExHyperlink(uint32_t id) {
  const HyperlinkEntry& entry = m_hyperlinks[id - 1];
  // The target also stands in the record itself, where most readers look for it.
  const uint32_t n = static_cast<uint32_t>(std::min<size_t>(entry.text.size(), 0x7FFF));
  AppendPptHeader(m_exObjects, 0xF, 0, 0x0FD7, 12 + 8 + 2 * n);
  AppendPptHeader(m_exObjects, 0, 0, 0x0FD3, 4);
  AppendPptU32(m_exObjects, id);
  AppendPptHeader(m_exObjects, 0, entry.kind == kPptLinkUrl ? 1 : 3, 0x0FBA, 2 * n);
  for (uint32_t i = 0; i < n; ++i) AppendPptU16(m_exObjects, entry.text[i]);
}

bool CPptExport::AppendLinkInteraction(std::vector<uint8_t>& out, const CKVHyperLink& link) {
  const KVHyperlinkDesc& desc = link.GetDesc();
  PptInteraction interaction;
  switch (desc.kind) {
    case kLinkFile: {
      interaction.action = kPptActionRunProgram;
      interaction.program = desc.text;
      if (interaction.program.size() >= 2 && interaction.program.front() == u'"' && interaction.program.back() == u'"') {
        interaction.program = interaction.program.substr(1, interaction.program.size() - 2);
      }
      break;
    }
    case kLinkAddress: {
      interaction.action = kPptActionHyperlink;
      interaction.linkType = kPptLinkTypeUrl;
      interaction.exObject = AddHyperlink(CompleteLinkAddress(desc.text), kPptLinkUrl);
      AppendExHyperlink(interaction.exObject);
      break;
    }
    case kLinkPage: {
      // A link to a page that is gone leads nowhere rather than to the first slide.
      CKVPage* target = m_doc->FindPageById(desc.pageId);
      if (target == nullptr) return false;
      const int32_t index = m_doc->GetPageIndex(target);
      if (index < 0) return false;
      interaction.action = kPptActionHyperlink;
      interaction.linkType = kPptLinkTypeSlide;
      interaction.exObject = AddHyperlink(PptSlideLinkText(index), kPptLinkSlide);
      AppendExHyperlink(interaction.exObject);
      break;
    }
    default:
      return false;
  }
  AppendPptInteractiveInfo(out, 0, interaction);
  return true;
}

std::vector<uint8_t> CPptExport::BuildClientData(CKVPaint& paint) {
  std::vector<uint8_t> out;
  const int32_t id = paint.GetHyperlinkCell().GetValue();
  if (id == 0) return out;
  const CKVHyperLink* link = m_doc->GetIndexDecoder().GetHyperlinkBook().FindLink(id);
  if (link == nullptr || !AppendLinkInteraction(out, *link)) return {};
  // Nothing happens when the mouse passes over.
  AppendPptHeader(out, 0xF, 1, 0x0FF2, 24);
  AppendPptHeader(out, 0, 0, 0x0FF3, 16);
  out.insert(out.end(), 16, 0);
  return out;
}

void CPptExport::WriteTextBox(CKVPaint& paint) {
  CKVText* text = paint.FindTextBlock();
  if (text == nullptr || text->GetText().empty() || !paint.GetShowTextCell().GetBool()) return;
  CPptDrawingWriter& w = *m_writer;
  const std::u16string& chars = text->GetText();
  const uint32_t length = static_cast<uint32_t>(std::min<size_t>(chars.size(), 0x3FFFFFFF));
  w.BeginContainer(0xF00D);
  w.WriteAtomHeader(4, 0x0F9F, 0, 0).Write32(4);
  CPptStream& s = w.WriteAtomHeader(2 * length, 0x0FA0, 0, 0);
  for (uint32_t i = 0; i < length; ++i) s.Write16(chars[i] == u'\n' ? u'\r' : chars[i]);
  WriteTextStyles(*text, length);
  WriteTextHyperlinks(*text);
  WriteTextRuler(*text);
  w.EndContainer();
}

void CPptExport::WriteTextStyles(CKVText& text, uint32_t length) {
  CPptDrawingWriter& w = *m_writer;
  CPptStream& s = w.Stream();
  w.BeginRecord();
  // Runs cover the text and the paragraph mark after it: length + 1 characters in all.
  const uint32_t total = length + 1;
  struct Run {
    uint32_t count;
    uint32_t align;
  };
  std::vector<Run> paragraphs;
  uint32_t covered = 0;
  for (int32_t i = 0; i < text.GetParagraphRowCount() && covered < total; ++i) {
    const CKVParagraphRow* row = text.GetParagraphRow(i);
    if (row == nullptr || row->GetCount() <= 0) continue;
    const uint32_t count = std::min<uint32_t>(static_cast<uint32_t>(row->GetCount()), total - covered);
    const uint32_t align = row->m_hAlign.GetValue();
    if (!paragraphs.empty() && paragraphs.back().align == align) {
      paragraphs.back().count += count;
    } else {
      paragraphs.push_back({count, align});
    }
    covered += count;
  }
  if (paragraphs.empty()) paragraphs.push_back({0, 0});
  paragraphs.back().count += total - covered;
  for (const Run& run : paragraphs) {
    s.Write32(run.count).Write16(0).Write32(run.align != 0 ? 0x800 : 0);
    if (run.align != 0) s.Write16(run.align);
  }
  const KVColorTable* colors = &m_doc->GetIndexDecoder().GetColorTable();
  covered = 0;
  const int32_t rows = text.GetCharacterRowCount();
  for (int32_t i = 0; i < rows && covered < total; ++i) {
    CKVCharacterRow* row = text.GetCharacterRow(i);
    if (row == nullptr || row->GetCount() <= 0) continue;
    uint32_t count = std::min<uint32_t>(static_cast<uint32_t>(row->GetCount()), total - covered);
    covered += count;
    // The last run takes what the rows left uncovered.
    const bool last = covered == total || i == rows - 1;
    if (last) {
      count += total - covered;
      covered = total;
    }
    const uint8_t style = row->GetStyle();
    uint32_t masks = (style & 0x07) | ((style & 0x20) != 0 ? 0x10 : 0) | 0x10000;
    const int16_t size = row->GetSize();
    if (size != 24 && size > 0) masks |= 0x20000;
    const uint32_t rgb = row->GetColorCell().GetValue().ToRGB(colors);
    const bool coloured = rgb != 0 && rgb != 0xFFFFFFFF;
    if (coloured) masks |= 0x40000;
    s.Write32(count).Write32(masks);
    if ((masks & 0x17) != 0) s.Write16(masks & 0x17);
    s.Write16(FontPosition(row->GetFaceIndex()));
    if ((masks & 0x20000) != 0) s.Write16(static_cast<uint32_t>(size));
    if (coloured) s.Write32(0xFE000000 | (rgb & 0xFFFFFF));
  }
  if (covered < total) s.Write32(total - covered).Write32(0);
  w.EndRecord(0x0FA1, 0, 0);
}

void CPptExport::WriteTextHyperlinks(CKVText& text) {
  CPptDrawingWriter& w = *m_writer;
  const CKVHyperlinkBook& book = m_doc->GetIndexDecoder().GetHyperlinkBook();
  uint32_t position = 0;
  for (int32_t i = 0; i < text.GetCharacterRowCount(); ++i) {
    const CKVCharacterRow* row = text.GetCharacterRow(i);
    if (row == nullptr) continue;
    const uint32_t count = row->GetCount() > 0 ? static_cast<uint32_t>(row->GetCount()) : 0;
    const CKVHyperLink* link = row->GetHyperlink() != 0 ? book.FindLink(row->GetHyperlink()) : nullptr;
    std::vector<uint8_t> interaction;
    if (link != nullptr && count > 0 && AppendLinkInteraction(interaction, *link)) {
      w.Stream().WriteBytes(interaction.data(), static_cast<uint32_t>(interaction.size()));
      w.WriteAtomHeader(8, 0x0FDF, 0, 0).Write32(position).Write32(position + count);
    }
    position += count;
  }
}

void CPptExport::WriteTextRuler(CKVText& text) {
  CPptDrawingWriter& w = *m_writer;
  CKVTextBlockFormat& format = text.GetFormat();
  const int32_t stops = std::min(format.GetTabStopCount(), 0xFFFF);
  auto master = [](double v) {
    const double m = v * kPptTabFactor;
    return std::isfinite(m) ? static_cast<uint32_t>(static_cast<int32_t>(std::clamp(m, -32768.0, 32767.0))) & 0xFFFF : 0u;
  };
  CPptStream& s = w.WriteAtomHeader(stops > 0 ? 8 + 4 * static_cast<uint32_t>(stops) : 6, 0x0FA6, 0, 0);
  s.Write32(stops > 0 ? 5 : 1).Write16(master(format.m_defTabStop.GetValue()));
  if (stops > 0) {
    s.Write16(static_cast<uint32_t>(stops));
    for (int32_t i = 0; i < stops; ++i) {
      const CKVTabStop* stop = format.GetTabStop(i);
      s.Write16(stop != nullptr ? master(stop->m_pos.GetValue()) : 0).Write16(0);
    }
  }
}

std::vector<uint8_t> CPptExport::BuildHyperlinkBlob() const {
  std::vector<uint8_t> body;
  AppendPptU32(body, 6 * static_cast<uint32_t>(m_hyperlinks.size()));
  for (const HyperlinkEntry& entry : m_hyperlinks) {
    for (uint32_t v : {7u, 6u, 0u, 7u}) {
      AppendPptU32(body, 3);
      AppendPptU32(body, v);
    }
    AppendPptLpwstr(body, entry.kind == kPptLinkUrl ? entry.text : std::u16string());
    AppendPptLpwstr(body, entry.kind == kPptLinkUrl ? std::u16string() : entry.text);
  }
  return body;
}
