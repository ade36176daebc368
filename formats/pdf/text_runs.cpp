/*
 * Cuts a block's text into consecutive slices, one a character-format row, and hands each to the
 * visitor with the row's resolved face, style and symbol flag.
 */
#include "formats/pdf/text_runs.h"

#include <algorithm>

#include "model/cells/index_decoder.h"
#include "model/text/text_block.h"
#include "model/text/text_rows.h"

void ForEachCollectedTextRun(const CKVText& text, const CIndexDecoder* decoder,
                             const std::function<void(const CollectedTextRun& run)>& visit) {
  const std::u16string_view characters = text.GetText();
  size_t start = 0;
  const int32_t rows = text.GetCharacterRowCount();
  for (int32_t r = 0; r < rows && start < characters.size(); ++r) {
    const CKVCharacterRow* row = text.GetCharacterRow(r);
    if (row == nullptr) continue;
    const size_t rest = characters.size() - start;
    // Ten characters under counts 4, 3 and 1 give runs of 4, 3 and 3. A middle row with no count
    // is still visited, with no characters.
    const size_t count = r + 1 == rows ? rest : std::min<size_t>(row->GetCount() > 0 ? static_cast<size_t>(row->GetCount()) : 0, rest);
    const KVFaceEntry& face = row->ResolveRunFont(decoder);
    CollectedTextRun run;
    if (face.face != nullptr) run.face = *face.face;
    run.style = row->GetStyle();
    run.symbol = row->GetCharSet() == 2;
    run.characters = characters.substr(start, count);
    visit(run);
    start += count;
  }
}
