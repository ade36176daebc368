// Moving palette indexes between colour tables when drawables are copied across documents.
#include "model/document/palette_merge.h"

#include <bitset>
#include <optional>
#include <unordered_set>

#include "model/base/color/color_palette.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/document/containers/library.h"
#include "model/drawables/paint/draw_paint.h"
#include "model/drawables/paint/paint.h"
#include "model/document/containers/style.h"
#include "model/text/text_block.h"
#include "model/text/text_rows.h"

namespace {

using KVPaletteUse = std::bitset<256>;

// The palette entry a colour cell names, none for direct colours.
std::optional<size_t> PaletteEntryOf(const CKVColorProp& cell) {
  const KV_COLOR& color = cell.GetValue();
  if (!color.IsIndex()) return std::nullopt;
  // The mask leaves the index alone without the marker bits. Indexes of 256 and up have no table
  // entry or bit in the set and count as no entry.
  const uint32_t index = color.GetWord() & KV_COLOR::kValueMask;
  if (index >= 256) return std::nullopt;
  return index;
}

void MarkPaintColors(CKVPaint& paint, KVPaletteUse& use) {
  ForEachPaintColorCell(paint, [&](CKVColorProp& cell) {
    if (auto entry = PaletteEntryOf(cell)) use.set(*entry);
  });
}

void MarkContainerColors(const CKVMasterGroup& container, const std::unordered_set<CKVPaint*>& skipped,
                         KVPaletteUse& use) {
  for (const auto& member : container.Children()) {
    // Skipping is decided for direct members. A skipped group leaves its members out as well,
    // because the descent into groups happens inside the marking call.
    if (skipped.count(member.get()) == 0) MarkPaintColors(*member, use);
  }
}

// The entries the target's own drawables and styles use; the incoming ones are left out.
KVPaletteUse CollectTargetUse(CKVMasterDoc& target, const std::vector<CKVPaint*>& paints,
                              const std::vector<CKVStyle*>& styles) {
  KVPaletteUse use;
  // The incoming drawables may already be members of the target. Counting them would let their old
  // indexes, which still refer to the source table, block free entries.
  const std::unordered_set<CKVPaint*> incoming(paints.begin(), paints.end());
  // Pages are searched in a document and master contents in a library; for another kind of target
  // the styles below are all that counts.
  if (auto* document = dynamic_cast<CKVDocument*>(&target)) {
    for (int32_t i = 0; i < document->GetPageCount(); ++i) {
      if (CKVPage* page = document->GetPageAt(i)) MarkContainerColors(*page, incoming, use);
    }
  } else if (auto* library = dynamic_cast<CKVLibrary*>(&target)) {
    for (int32_t i = 0; i < library->GetMasterCount(); ++i) {
      CKVMasterObject* master = library->GetMaster(i);
      CKVPaint* content = master != nullptr ? master->GetContent() : nullptr;
      if (content != nullptr && incoming.count(content) == 0) MarkPaintColors(*content, use);
    }
  }
  const std::unordered_set<CKVStyle*> incomingStyles(styles.begin(), styles.end());
  CKVStyleList& list = target.GetStyles();
  for (int32_t i = 0; i < list.GetCount(); ++i) {
    CKVStyle* style = list.GetAt(i);
    if (style == nullptr || incomingStyles.count(style) != 0) continue;
    ForEachStyleColorCell(*style, [&](CKVColorProp& cell) {
      if (auto entry = PaletteEntryOf(cell)) use.set(*entry);
    });
  }
  return use;
}

}  // namespace

// The visitor gets the cells themselves, so the same walk serves for reading indexes and for
// rewriting them. It must not add or remove members or character rows, since the loops are running
// over them.
void ForEachPaintColorCell(CKVPaint& paint, const std::function<void(CKVColorProp&)>& visit) {
  if (CKVDrawPaint* draw = paint.AsDrawPaint()) {
    visit(draw->GetLinePart().color);
    visit(draw->GetFillPart().patternColor);
    visit(draw->GetFillPart().color);
    visit(draw->GetShadowPart().patternColor);
    visit(draw->GetShadowPart().color);
  }
  if (CKVText* text = paint.FindTextBlock()) {
    visit(text->GetFormat().m_background);
    for (int32_t i = 0; i < text->GetCharacterRowCount(); ++i) {
      if (CKVCharacterRow* row = text->GetCharacterRow(i)) visit(row->GetColorCell());
    }
  }
  if (CKVGroup* group = paint.AsGroup()) {
    for (const auto& member : group->Children()) ForEachPaintColorCell(*member, visit);
  }
}

// Takes the same five cells as for a drawable, in the same order; a style contributes no text
// colours here.
void ForEachStyleColorCell(CKVStyle& style, const std::function<void(CKVColorProp&)>& visit) {
  visit(style.line.color);
  visit(style.fill.patternColor);
  visit(style.fill.color);
  visit(style.shadow.patternColor);
  visit(style.shadow.color);
}

// Works in three steps: collect the entries the incoming cells name, decide a new index for each
// of the 256 entries, then rewrite the cells in one pass. Rewriting while deciding would go wrong:
// a cell moved from 3 to 7 would move again once entry 7 was handled. For the same reason a paint
// must not be listed twice, nor together with a group that contains it.
void MergePaletteColors(CKVMasterDoc& target, const KVColorTable& source,
                        const std::vector<CKVPaint*>& paints, const std::vector<CKVStyle*>& styles) {
  auto forEachIncoming = [&](const std::function<void(CKVColorProp&)>& visit) {
    for (CKVPaint* paint : paints) {
      if (paint != nullptr) ForEachPaintColorCell(*paint, visit);
    }
    for (CKVStyle* style : styles) {
      if (style != nullptr) ForEachStyleColorCell(*style, visit);
    }
  };
  KVPaletteUse referenced;
  forEachIncoming([&](CKVColorProp& cell) {
    if (auto entry = PaletteEntryOf(cell)) referenced.set(*entry);
  });
  // Without palette indexes among the incoming cells the target's table is left untouched.
  if (referenced.none()) return;

  KVColorTable& table = target.GetColorTable();
  std::optional<KVPaletteUse> taken;  // filled only when a colour has to be added
  std::array<uint32_t, 256> moved{};
  bool changed = false;
  for (size_t i = 0; i < moved.size(); ++i) {
    // Entries start out mapped to themselves, so those skipped below need no further handling.
    moved[i] = static_cast<uint32_t>(i);
    const KV_COLOR& colour = source[i].color;
    // An entry is left alone when no incoming cell names it, when the source has no direct colour
    // there, or when the target already has the same colour at that index.
    if (!referenced.test(i) || colour.IsIndex() || table[i].color == colour) continue;
    int32_t found = FindPaletteColor(table, colour);
    if (found < 0) {
      // Walking the whole target is put off until a colour is really missing, and is done once;
      // later additions are marked in the same set.
      if (!taken) taken = CollectTargetUse(target, paints, styles);
      size_t slot = i;
      if (taken->test(slot)) {
        // Searches downward with slot one above the entry tested. With 255 and 254 in use and 253
        // free the loop stops at 254, and the step below gives 253. Reaching 0 means the table is
        // full, which is expressed as 256 and fails the range test.
        for (slot = moved.size(); slot > 0 && taken->test(slot - 1); --slot) {
        }
        slot = slot == 0 ? moved.size() : slot - 1;
      }
      if (slot < moved.size()) {
        table[slot].color = colour;
        // Marks the entry as used, so the next missing colour does not overwrite it.
        taken->set(slot);
        found = static_cast<int32_t>(slot);
      } else {
        // With no free entry the table stays as it is and the cells settle for an approximate
        // colour.
        found = NearestPaletteColor(table, colour.ToRGB(nullptr));
      }
    }
    moved[i] = static_cast<uint32_t>(found);
    // A colour put in at its own index changes the table but no cell, so it does not call for the
    // rewriting pass.
    changed |= moved[i] != i;
  }
  if (!changed) return;
  forEachIncoming([&](CKVColorProp& cell) {
    auto entry = PaletteEntryOf(cell);
    if (!entry || moved[*entry] == *entry) return;
    const uint32_t word = cell.GetValue().GetWord();
    // Replaces the index and keeps the bits outside the mask, so the cell still counts as a
    // palette index.
    cell.SetValue(KV_COLOR((word & ~KV_COLOR::kValueMask) | moved[*entry]));
  });
}
