/*
 * Chooses one menu text for a whole undo step. Each command's type is looked up in a table of
 * number ranges, which gives a rank and a text for undo and redo. The step is walked from its
 * newest command to its oldest, and the ranks decide whether a text ends the search, replaces the
 * one held so far or is passed over. Types without an entry have no say.
 */
#include "model/cells/objects/commands/command_description.h"

#include <cstdint>

#include "model/cells/objects/commands/command.h"
#include "model/cells/objects/commands/command_group.h"

namespace {

// How firmly a type claims the description. kNone is only the state before a match; no table entry
// carries it.
enum class DescriptionRank { kNone, kWeak, kStrong, kEnds };

// A run of type numbers sharing one text. Both ends are inclusive, so {52, 54} covers 52, 53 and
// 54.
struct DescribedTypes {
  int32_t first;
  int32_t last;
  DescriptionRank rank;
  const char16_t* undoText;
  const char16_t* redoText;  // null: the same as for undo
};

constexpr DescriptionRank kWeak = DescriptionRank::kWeak;
constexpr DescriptionRank kStrong = DescriptionRank::kStrong;
constexpr DescriptionRank kEnds = DescriptionRank::kEnds;
constexpr int32_t kCmdDoubleClickAction = 118;

// The search takes the first matching row, so a new range that overlaps an earlier one is hidden
// where they meet. Numbers between rows, such as 58, are left undescribed on purpose of the
// lookup, which returns null for them.
constexpr DescribedTypes kDescribedTypes[] = {
    {3, 3, kStrong, u" UnGroup ", u" Group "},
    {4, 4, kStrong, u" Group ", u" UnGroup "},
    {6, 6, kStrong, u" Add Page ", u" Delete Page "},
    {7, 7, kStrong, u" Delete Page ", u" Add Page "},
    {8, 8, kStrong, u" Set Page Name", nullptr},
    {44, 44, kStrong, u" Rotate Object ", nullptr},
    {45, 45, kStrong, u" Modify Text Block ", nullptr},
    {46, 46, kStrong, u" Size Object ", nullptr},
    {47, 47, kStrong, u" Modify Text Block ", nullptr},
    {48, 48, kStrong, u" Edit Figure(s) ", nullptr},
    {50, 50, kWeak, u" Modify Connect ", nullptr},
    {52, 54, kStrong, u" Edit Figure(s) ", nullptr},
    {57, 57, kStrong, u" Edit Figure(s) ", nullptr},
    {60, 60, kStrong, u" Edit Figure(s) ", nullptr},
    {62, 63, kWeak, u" Add Connect ", nullptr},
    {64, 64, kWeak, u" Move Connect Dot", nullptr},
    {65, 66, kWeak, u" Add Control", nullptr},
    {68, 69, kWeak, u" Add Variable ", nullptr},
    {70, 71, kWeak, u" Add Action ", nullptr},
    {72, 73, kWeak, u" Add Custom Property ", nullptr},
    {74, 74, kStrong, u" Action", nullptr},
    {75, 75, kStrong, u" Property", nullptr},
    {76, 76, kStrong, u" Set Pin ", nullptr},
    {81, 81, kStrong, u" Flip Horizontal ", nullptr},
    {82, 82, kStrong, u" Flip Vertical", nullptr},
    {85, 85, kStrong, u" Move Object ", nullptr},
    {86, 86, kStrong, u" Modify Text Block ", nullptr},
    {90, 90, kStrong, u" Delete Object", u" Add Object "},
    {91, 91, kStrong, u" Add Object ", u" Delete Object"},
    {92, 92, kStrong, u" Delete Object", u" Add Object "},
    {93, 93, kStrong, u" Add Object ", u" Delete Object"},
    {96, 105, kStrong, u" Protection Properties ", nullptr},
    {108, 108, kStrong, u" Protection Properties ", nullptr},
    {109, 113, kStrong, u" Behavior Properties ", nullptr},
    {117, 117, kStrong, u" Behavior Properties ", nullptr},
    {118, 118, kWeak, u" Double-Click Action ", nullptr},
    {120, 120, kWeak, u" Line Style ", nullptr},
    {121, 125, kStrong, u" Line Properties ", nullptr},
    {132, 132, kWeak, u" Fill Style ", nullptr},
    {133, 134, kStrong, u" Fill Properties ", nullptr},
    {135, 135, kWeak, u" Fill Style ", nullptr},
    {136, 137, kStrong, u" Fill Properties ", nullptr},
    {152, 161, kWeak, u" Modify Text Properties ", nullptr},
    {163, 177, kWeak, u" Modify Text Properties ", nullptr},
    {190, 190, kEnds, u" Set Text ", nullptr},
    {191, 192, kEnds, u" Modify Text ", nullptr},
    {193, 194, kEnds, u" Delete Text ", nullptr},
    {195, 196, kEnds, u" Modify Text ", nullptr},
    {198, 198, kWeak, u" Set Formula or Name ", nullptr},
    {200, 202, kWeak, u" Set Formula or Name ", nullptr},
    {203, 203, kWeak, u" Modify Control ", nullptr},
    {209, 209, kStrong, u" Set Layer ", nullptr},
    {210, 210, kStrong, u" Delete Layer ", u" Add Layer "},
    {211, 211, kStrong, u" Add Layer ", u" Delete Layer "},
    {212, 212, kStrong, u" Set Active Layer ", nullptr},
    {213, 213, kStrong, u" Set Colored Layer ", nullptr},
    {214, 214, kStrong, u" Set Layer Color ", nullptr},
    {215, 215, kStrong, u" Set Visible Layer ", nullptr},
    {216, 216, kStrong, u" Set Lock Layer ", nullptr},
    {217, 217, kStrong, u" Set Printable Layer ", nullptr},
    {218, 218, kStrong, u" Set Layer Name ", nullptr},
    {219, 219, kStrong, u" Remove Hyperlink ", nullptr},
    {220, 220, kStrong, u" Edit Hyperlink ", nullptr},
    {221, 221, kStrong, u" Reverse Link ", nullptr},
    {222, 222, kEnds, u" Copy Styles", nullptr},
    {223, 238, kStrong, u"Set Snap And Glue Properties", nullptr},
    {251, 251, kStrong, u" Send To Back ", u" Send to Front "},
    {252, 252, kStrong, u" Send to Front ", u" Send To Back "},
    {253, 253, kStrong, u" Send To Step Back ", u" Send To Step Front "},
    {254, 254, kStrong, u" Send To Step Front ", u" Send To Step Back "},
};

const DescribedTypes* FindDescribedType(int32_t type) {
  for (const DescribedTypes& entry : kDescribedTypes) {
    if (type >= entry.first && type <= entry.last) return &entry;
  }
  return nullptr;
}

constexpr const char16_t* kMoveObjectText = u" Move Object ";

}  // namespace

// A kEnds type wins wherever it stands, and the newest one if there are several. Otherwise the
// oldest kStrong type wins, because each one met later in the backward walk overwrites the text.
// Recorded as 44, 85, the step reads " Rotate Object ".
std::u16string DescribeStep(const CKVCommandGroup& step, bool forRedo) {
  const char16_t* text = nullptr;
  DescriptionRank rank = DescriptionRank::kNone;
  for (auto it = step.rbegin(); it != step.rend(); ++it) {
    const int32_t type = (*it)->GetType();
    const DescribedTypes* entry = FindDescribedType(type);
    if (entry == nullptr) continue;
    // Type 90 gives " Delete Object" for undo and " Add Object " for redo; type 44 has no redo
    // text and gives " Rotate Object " for both.
    const char16_t* entryText =
        forRedo && entry->redoText != nullptr ? entry->redoText : entry->undoText;
    // Returns even when a strong text is already held: 190 followed by 44 still reads " Set Text
    // ".
    if (entry->rank == kEnds) return entryText;
    if (entry->rank == kStrong) {
      text = entryText;
      rank = kStrong;
    } else if (type == kCmdDoubleClickAction || rank != kStrong) {
      text = entryText;
      // After 118 this lowers the rank again, so older weak types can take over. For 120, 118, 85
      // in recording order the walk holds " Move Object ", then " Double-Click Action ", and ends
      // with " Line Style ".
      rank = kWeak;
    }
  }
  return text != nullptr ? text : kMoveObjectText;
}
