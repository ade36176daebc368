/*
 * Moves a range of shape text to and from the clipboard as RTF, ANSI or Unicode text. Copying
 * clamps the range, then either builds RTF runs from the character rows or writes plain text with
 * CR LF line ends. Pasting goes the other way: carriage returns are stripped, ReplaceRange swaps
 * the text in, and for RTF the runs are then laid over the inserted characters as format commands.
 * The paste functions hand the caller's history to each edit and format request.
 */
#include "model/text/text_clipboard.h"

#include <algorithm>

#include "model/text/text_block.h"
#include "model/text/rtf/text_rtf.h"
#include "platform/clipboard.h"
#include "platform/code_pages.h"

namespace {

// Character-row style bits and their RTF partners.
struct StyleBit {
  uint8_t row;
  int32_t rtf;
};
// Read in both directions, by RtfStyleOf when copying and by RowStyleOf when pasting, so a new
// style bit needs only one entry here.
constexpr StyleBit kStyleBits[] = {{1, kRtfBold},     {2, kRtfItalic},  {4, kRtfUnderline},
                                   {8, kRtfStrike},   {16, kRtfOutline}, {32, kRtfShadow}};

// Superscript and subscript come from the row's position cell, not its style bits: style 5 with
// position 1 gives bold, underline and superscript.
int32_t RtfStyleOf(const CKVCharacterRow& row) {
  int32_t style = 0;
  for (const StyleBit& bit : kStyleBits) {
    if ((row.m_style.GetValue() & bit.row) != 0) style |= bit.rtf;
  }
  if (row.m_pos.GetValue() == 1) style |= kRtfSuperscript;
  if (row.m_pos.GetValue() == 2) style |= kRtfSubscript;
  return style;
}

// Superscript and subscript have no bit in the result; PasteRtf applies them with a separate
// position command.
uint8_t RowStyleOf(int32_t rtfStyle) {
  uint8_t style = 0;
  for (const StyleBit& bit : kStyleBits) {
    if ((rtfStyle & bit.rtf) != 0) style |= bit.row;
  }
  return style;
}

void ClampRange(const CKVText& text, int32_t& first, int32_t& last) {
  const int32_t length = text.GetTextLength();
  first = std::clamp(first, 0, length);
  // The lower bound is the clamped first, so the range can be empty but never reversed: with
  // length 10, a range of 12 to 5 becomes 10 to 10.
  last = std::clamp(last, first, length);
}

// Removes carriage returns, shortening the runs that held them so they stay on their characters.
void RemoveCarriageReturns(std::u16string& text, std::vector<int32_t>* runCounts) {
  std::u16string kept;
  kept.reserve(text.size());
  size_t run = 0;
  int32_t leftInRun = runCounts && !runCounts->empty() ? (*runCounts)[0] : 0;
  for (char16_t c : text) {
    // Steps to the run that holds this character, passing over runs with a count of zero.
    // Characters beyond the last run belong to none and change no count.
    while (runCounts && run < runCounts->size() && leftInRun <= 0) {
      if (++run < runCounts->size()) leftInRun = (*runCounts)[run];
    }
    if (c == u'\r') {
      // For "a\r\nb" with counts 2 and 2, the CR falls in the first run, which drops to 1; the
      // result is "a\nb" with counts 1 and 2.
      if (runCounts && run < runCounts->size()) --(*runCounts)[run];
    } else {
      kept.push_back(c);
    }
    // Counts down over the original characters, removed ones included, because the run lengths
    // describe the text before stripping.
    --leftInRun;
  }
  text = std::move(kept);
}

// The range is clamped on local copies, so a caller that needs the real start afterwards must
// clamp its own values first. A refused edit answers 0.
int32_t ReplaceRange(CKVText& text, CKVCommandHistory* history, int32_t first, int32_t last,
                     const std::u16string& inserted) {
  ClampRange(text, first, last);
  KVTextEdit edit;
  edit.start = first;
  edit.end = last;
  // The edit borrows the characters, so the string has to stay alive until ReplaceText returns.
  edit.inserted = inserted.data();
  edit.insertedLength = static_cast<int32_t>(inserted.size());
  edit.noteChange = true;
  edit.history = history;
  return text.ReplaceText(edit, false) ? edit.insertedLength : 0;
}

std::u16string WithCrLf(std::u16string_view text) {
  std::u16string out;
  for (char16_t c : text) {
    // Line ends are a bare LF in the block: "a\nb" goes out as "a\r\nb", and the paste side strips
    // the CR again.
    if (c == u'\n') out.push_back(u'\r');
    out.push_back(c);
  }
  return out;
}

}  // namespace

bool CopyTextAsRtf(kvplatform::Clipboard& clipboard, CKVText& text, int32_t first, int32_t last,
                   const KVTextFontTable* fonts) {
  ClampRange(text, first, last);
  KVRtfConverter converter;
  converter.Text() = text.GetText().substr(static_cast<size_t>(first),
                                           static_cast<size_t>(last - first));
  int32_t runningEnd = 0;
  // Gives the row that holds the first character and sets runningEnd to the position where that
  // row ends.
  int32_t row = text.FindRowFromPosition(first, 0, runningEnd);
  int32_t position = first;
  while (position < last && row >= 0 && row < text.GetCharacterRowCount()) {
    const CKVCharacterRow& format = *text.GetCharacterRow(row);
    // Cuts a row's run to the copied range. With rows of 4 and 6 characters and a range of 2 to 8,
    // the runs are 2 and 4 long.
    const int32_t end = std::min(runningEnd, last);
    if (end > position) {
      std::u16string face = fonts ? fonts->FaceName(format.m_font.GetValue()) : std::u16string();
      std::string face8 =
          kvplatform::Utf16ToCodePage(face, kvplatform::AnsiCodePage()).value_or(std::string());
      uint32_t rgb = format.m_color.GetValue().ToRGB(fonts ? fonts->Colors() : nullptr);
      // A colour that resolves to no RGB value is written as black.
      if (rgb == KV_COLOR::kNoRgb) rgb = 0;
      converter.AddRun(end - position, format.m_size.GetValue(), RtfStyleOf(format), face8,
                       format.m_language.GetValue(), 0, rgb & 0xFFFFFFu);
      position = end;
    }
    if (++row >= text.GetCharacterRowCount()) break;
    runningEnd += text.GetCharacterRow(row)->GetCount();
  }
  std::string bytes;
  if (converter.Write(bytes) != KVRtfConverter::kOk) return false;
  return clipboard.SetData(kvplatform::kClipboardRtf, bytes.data(), bytes.size());
}

bool CopyTextAsAnsi(kvplatform::Clipboard& clipboard, CKVText& text, int32_t first,
                    int32_t last) {
  ClampRange(text, first, last);
  const CKVCharacterRow* row = text.GetCharacterRow(text.FindCharacterRowAt(first));
  // The whole range goes out under one character set, that of the row at its start, even when
  // later rows use another language.
  const int charset = row ? row->m_language.GetValue() : 0;
  std::u16string_view range = std::u16string_view(text.GetText()).substr(
      static_cast<size_t>(first), static_cast<size_t>(last - first));
  return clipboard.SetAnsiText(WithCrLf(range), charset);
}

bool CopyTextAsUnicode(kvplatform::Clipboard& clipboard, CKVText& text, int32_t first,
                       int32_t last) {
  ClampRange(text, first, last);
  std::u16string_view range = std::u16string_view(text.GetText()).substr(
      static_cast<size_t>(first), static_cast<size_t>(last - first));
  return clipboard.SetUnicodeText(WithCrLf(range));
}

int32_t PasteRtf(kvplatform::Clipboard& clipboard, CKVText& text, CKVCommandHistory* history,
                 int32_t first, int32_t last, const KVTextFontTable* fonts) {
  const size_t size = clipboard.GetDataSize(kvplatform::kClipboardRtf);
  if (size == 0) return 0;
  std::string bytes(size, '\0');
  // Cuts the buffer to the number of bytes GetData reports, so padding zeros never reach the RTF
  // reader.
  bytes.resize(clipboard.GetData(kvplatform::kClipboardRtf, bytes.data(), size));
  KVRtfConverter converter;
  if (converter.Read(bytes) != KVRtfConverter::kOk) return 0;
  std::u16string inserted = converter.Text();
  // The counts are a separate list that shares its indices with the converter's runs; stripping
  // changes the counts, and the formatting loop below takes its lengths from them.
  std::vector<int32_t> counts;
  for (const KVRtfRun& run : converter.Runs()) counts.push_back(run.count);
  RemoveCarriageReturns(inserted, &counts);
  if (inserted.empty()) return 0;
  // The run positions below are counted from first, so it must be the clamped start that
  // ReplaceRange really uses.
  ClampRange(text, first, last);
  const int32_t length = ReplaceRange(text, history, first, last, inserted);
  if (length == 0) return 0;
  const int32_t insertedEnd = first + length;
  int32_t position = first;
  for (size_t i = 0; i < converter.Runs().size() && position < insertedEnd; ++i) {
    const KVRtfRun& run = converter.Runs()[i];
    const int32_t count = counts[i];
    // A run that held nothing but carriage returns is empty by now and has no characters to
    // format.
    if (count < 1) continue;
    if (run.flags != 0) {
      KVTextFormatRequest request;
      request.start = position;
      // Each request reaches to the end of the inserted text and later runs overwrite their share.
      // With counts 3 and 4 from position 10, the first run formats 10 to 17 and the second 13 to
      // 17. A run with flags 0 therefore keeps what the run before it laid down.
      request.end = insertedEnd;
      request.history = history;
      request.kind = CKVText::kCmdCharSize;
      request.intValue = run.size;
      text.ApplyCharFormat(request);
      if (const KVRtfFont* font = converter.FindFont(run.font)) {
        std::u16string face =
            kvplatform::CodePageToUtf16(font->name, kvplatform::AnsiCodePage())
                .value_or(std::u16string());
        const int32_t id = fonts ? fonts->FindFace(face) : -1;
        // Without a font table, or when the face is not in it, the font command is left out but
        // the language is still applied.
        if (id >= 0) {
          request.kind = CKVText::kCmdCharFont;
          request.intValue = id;
          text.ApplyCharFormat(request);
        }
        request.kind = CKVText::kCmdCharLanguage;
        request.intValue = font->charset & 0xFF;
        text.ApplyCharFormat(request);
      }
      // Declared outside the branch because request.color keeps pointing at it during the style
      // and position commands that follow.
      KV_COLOR color;
      if (const KVRtfColor* entry = converter.FindColor(run.color)) {
        color = KV_COLOR(KV_COLOR::kRgb | (entry->rgb & 0xFFFFFFu));
        request.kind = CKVText::kCmdCharColor;
        request.color = &color;
        text.ApplyCharFormat(request);
      }
      request.kind = CKVText::kCmdCharStyle;
      request.intValue = RowStyleOf(run.style);
      text.ApplyCharFormat(request);
      request.kind = CKVText::kCmdCharPos;
      // Superscript wins when a run carries both flags; with neither, position 0 clears what an
      // earlier run set.
      request.intValue = (run.style & kRtfSuperscript) != 0 ? 1
                         : (run.style & kRtfSubscript) != 0 ? 2
                                                            : 0;
      text.ApplyCharFormat(request);
    }
    position += count;
  }
  return length;
}

namespace {

int32_t PastePlain(CKVText& text, CKVCommandHistory* history, int32_t first, int32_t last,
                   std::u16string inserted) {
  RemoveCarriageReturns(inserted, nullptr);
  // Text made up only of carriage returns counts as nothing to paste, so the selected range is not
  // deleted.
  if (inserted.empty()) return 0;
  return ReplaceRange(text, history, first, last, inserted);
}

}  // namespace

int32_t PasteAnsiText(kvplatform::Clipboard& clipboard, CKVText& text, CKVCommandHistory* history,
                      int32_t first, int32_t last) {
  std::u16string inserted;
  if (!clipboard.GetAnsiText(inserted)) return 0;
  return PastePlain(text, history, first, last, std::move(inserted));
}

int32_t PasteUnicodeText(kvplatform::Clipboard& clipboard, CKVText& text,
                         CKVCommandHistory* history, int32_t first, int32_t last) {
  std::u16string inserted;
  if (!clipboard.GetUnicodeText(inserted)) return 0;
  return PastePlain(text, history, first, last, std::move(inserted));
}
