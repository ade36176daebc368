#include "model/connectors/routing/route_line_search.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "model/connectors/routing/route_search.h"
#include "model/connectors/routing/route_work.h"

namespace {

struct LineRange {
  const KVSortedLine* first = nullptr;
  const KVSortedLine* last = nullptr;
  const KVSortedLine* begin() const { return first; }
  const KVSortedLine* end() const { return last; }
};

// The lines lying at `at`, in grid order.
LineRange LinesAt(const std::vector<KVSortedLine>& lines, double at) {
  auto first = std::lower_bound(lines.begin(), lines.end(), at,
                                [](const KVSortedLine& l, double v) { return l.at < v; });
  auto last = first;
  while (last != lines.end() && last->at == at) ++last;
  return {lines.data() + (first - lines.begin()), lines.data() + (last - lines.begin())};
}

// The lines from the first one at `lo` or above.
const KVSortedLine* LinesFrom(const std::vector<KVSortedLine>& lines, double lo) {
  auto it = std::lower_bound(lines.begin(), lines.end(), lo,
                             [](const KVSortedLine& l, double v) { return l.at < v; });
  return lines.data() + (it - lines.begin());
}

bool LineHolds(const KVSortedLine& line, double along) { return line.lo <= along && along <= line.hi; }

// Orders `items` stably by a key below `keyCount`, through two reusable buffers.
template <typename T, typename KeyOf>
void BucketSort(std::vector<T>& items, size_t keyCount, KeyOf keyOf, std::vector<int32_t>& counts,
                std::vector<T>& spare) {
  counts.assign(keyCount + 1, 0);
  for (const T& item : items) ++counts[keyOf(item) + 1];
  for (size_t i = 1; i < counts.size(); ++i) counts[i] += counts[i - 1];
  spare.resize(items.size());
  for (const T& item : items) spare[static_cast<size_t>(counts[keyOf(item)]++)] = item;
  items.swap(spare);
}

// Orders `items` stably by `less`: by insertion while they are few, else by merging.
template <typename T, typename Less>
void StableSortFew(std::vector<T>& items, Less less) {
  if (items.size() > 24) {
    std::stable_sort(items.begin(), items.end(), less);
    return;
  }
  for (size_t i = 1; i < items.size(); ++i) {
    T item = items[i];
    size_t j = i;
    for (; j > 0 && less(item, items[j - 1]); --j) items[j] = items[j - 1];
    items[j] = item;
  }
}

// Whether items are too few beside their keys for a pass over every key to pay.
constexpr bool FewBesideKeys(size_t items, size_t keys) { return 8 * items < keys; }

class LineSearch {
 public:
  explicit LineSearch(KVRouteWork& work)
      : m_work(work), m_grid(work.grid), m_s(work.lineSearch), m_begin(work.begin.point), m_end(work.end.point) {}

  bool Run();

 private:
  // Lines of one axis: vertical lines lie at an x and run along y.
  const std::vector<KVSortedLine>& Axis(bool vertical) const { return vertical ? m_s.verticals : m_s.horizontals; }
  static double At(const KV_DPOINT& p, bool vertical) { return vertical ? p.x : p.y; }
  static double Along(const KV_DPOINT& p, bool vertical) { return vertical ? p.y : p.x; }
  static KV_DPOINT PointOn(double at, double along, bool vertical) {
    return vertical ? KV_DPOINT{at, along} : KV_DPOINT{along, at};
  }

  void SortLines();
  // The lowest wave among the lines of one axis through a point; INT32_MAX when none is reached.
  int32_t LowestWaveThrough(const KV_DPOINT& p, bool vertical) const;
  int32_t LowestWaveThrough(const KV_DPOINT& p) const {
    return std::min(LowestWaveThrough(p, true), LowestWaveThrough(p, false));
  }
  bool AnyLineThrough(const KV_DPOINT& p) const;
  void Reach(int32_t line, int32_t wave);
  // Marks a line reached in the tree of open lines of its axis.
  void CloseLine(bool vertical, int32_t sorted);
  // Reaches in wave `wave` every unreached line of an axis, sorted index in [first, last), through
  // position `along` on it, in the order of the sorted indexes.
  void ReachOpenLines(bool vertical, size_t first, size_t last, double along, int32_t wave);
  // The reached lines of each axis grouped by wave, each wave's in the order of their coordinates.
  void SortLinesByWave(int32_t runs);
  // Reaches in wave d + 1 every line sharing a node with `line` of wave d.
  void Expand(const KVSortedLine& line, bool vertical, int32_t d);
  bool NodeBetween(const std::vector<KVSortedLine>& across, double at, double a, double b) const;
  // Positions along a line of wave d (d >= 1) of the nodes reached in wave d.
  void ListEntries(const KVSortedLine& line, bool vertical, int32_t d);
  // The lines at the coordinate of the sorted line `sorted` (none for -1).
  LineRange Group(bool vertical, int32_t sorted) const;
  int32_t GroupOf(bool vertical, double at) const;
  int64_t NodeOrder(const KVLineSearchNode& node) const;
  void CollectWave(int32_t wave, const KVLineSearchNode& target);
  void MakeWaveNodes(int32_t wave);
  void Offer(int32_t target, int32_t weight, double cost, const KVLineCandidate& from);
  void SettleLine(const KVSortedLine& line, bool vertical, const KVLineTarget* first, const KVLineTarget* last);
  void SettleWave(int32_t wave);
  int32_t FirstKindHolding(const LineRange& lines, double a, double b) const;

  KVRouteWork& m_work;
  const std::vector<KVRouteSegment>& m_grid;
  KVLineSearchScratch& m_s;
  KV_DPOINT m_begin;
  KV_DPOINT m_end;
};

void LineSearch::SortLines() {
  m_s.verticals.clear();
  m_s.horizontals.clear();
  for (size_t i = 0; i < m_grid.size(); ++i) {
    const KVRouteSegment& g = m_grid[i];
    KVSortedLine line;
    line.line = static_cast<int32_t>(i);
    if (g.vertical != 0) {
      line.at = g.x1 + 0.0;
      line.lo = g.y1;
      line.hi = g.y2;
      m_s.verticals.push_back(line);
    } else {
      line.at = g.y1 + 0.0;
      line.lo = g.x1;
      line.hi = g.x2;
      m_s.horizontals.push_back(line);
    }
  }
  auto byPlace = [](const KVSortedLine& l, const KVSortedLine& r) {
    return l.at < r.at || (l.at == r.at && l.line < r.line);
  };
  m_s.sortedIndex.assign(m_grid.size(), 0);
  for (std::vector<KVSortedLine>* lines : {&m_s.verticals, &m_s.horizontals}) {
    std::sort(lines->begin(), lines->end(), byPlace);
    auto count = static_cast<int32_t>(lines->size());
    for (int32_t first = 0; first < count;) {
      int32_t last = first;
      while (last < count && (*lines)[static_cast<size_t>(last)].at == (*lines)[static_cast<size_t>(first)].at) ++last;
      for (int32_t i = first; i < last; ++i) {
        KVSortedLine& line = (*lines)[static_cast<size_t>(i)];
        line.groupBegin = first;
        line.groupEnd = last;
        m_s.sortedIndex[static_cast<size_t>(line.line)] = i;
      }
      first = last;
    }
  }
  for (bool vertical : {true, false}) {
    const std::vector<KVSortedLine>& lines = Axis(vertical);
    size_t& leaves = vertical ? m_s.openLeavesVertical : m_s.openLeavesHorizontal;
    std::vector<double>& lo = vertical ? m_s.openLoVertical : m_s.openLoHorizontal;
    std::vector<double>& hi = vertical ? m_s.openHiVertical : m_s.openHiHorizontal;
    leaves = 1;
    while (leaves < lines.size()) leaves *= 2;
    lo.assign(2 * leaves, std::numeric_limits<double>::infinity());
    hi.assign(2 * leaves, -std::numeric_limits<double>::infinity());
    for (size_t i = 0; i < lines.size(); ++i) {
      lo[leaves + i] = lines[i].lo;
      hi[leaves + i] = lines[i].hi;
    }
    for (size_t n = leaves; n-- > 1;) {
      lo[n] = std::min(lo[2 * n], lo[2 * n + 1]);
      hi[n] = std::max(hi[2 * n], hi[2 * n + 1]);
    }
  }
}

void LineSearch::SortLinesByWave(int32_t runs) {
  for (bool vertical : {true, false}) {
    std::vector<KVSortedLine>& byWave = vertical ? m_s.byWaveVertical : m_s.byWaveHorizontal;
    std::vector<int32_t>& start = vertical ? m_s.byWaveStartVertical : m_s.byWaveStartHorizontal;
    byWave.clear();
    start.assign(static_cast<size_t>(runs) + 1, 0);
    for (const KVSortedLine& line : Axis(vertical)) {
      int32_t wave = m_s.lineLevel[static_cast<size_t>(line.line)];
      if (wave >= 0 && wave < runs) {
        byWave.push_back(line);
        ++start[static_cast<size_t>(wave) + 1];
      }
    }
    for (size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
    // A stable sort by wave keeps each wave's lines in the order of their coordinates.
    BucketSort(byWave, static_cast<size_t>(runs),
               [&](const KVSortedLine& l) { return static_cast<size_t>(m_s.lineLevel[static_cast<size_t>(l.line)]); },
               m_s.bucketCounts, m_s.spareLines);
  }
}

void LineSearch::CloseLine(bool vertical, int32_t sorted) {
  size_t leaves = vertical ? m_s.openLeavesVertical : m_s.openLeavesHorizontal;
  std::vector<double>& lo = vertical ? m_s.openLoVertical : m_s.openLoHorizontal;
  std::vector<double>& hi = vertical ? m_s.openHiVertical : m_s.openHiHorizontal;
  size_t n = leaves + static_cast<size_t>(sorted);
  lo[n] = std::numeric_limits<double>::infinity();
  hi[n] = -std::numeric_limits<double>::infinity();
  for (n /= 2; n >= 1; n /= 2) {
    lo[n] = std::min(lo[2 * n], lo[2 * n + 1]);
    hi[n] = std::max(hi[2 * n], hi[2 * n + 1]);
  }
}

void LineSearch::ReachOpenLines(bool vertical, size_t first, size_t last, double along, int32_t wave) {
  const double* lo = (vertical ? m_s.openLoVertical : m_s.openLoHorizontal).data();
  const double* hi = (vertical ? m_s.openHiVertical : m_s.openHiHorizontal).data();
  const size_t leaves = vertical ? m_s.openLeavesVertical : m_s.openLeavesHorizontal;
  // Depth first, the lower half first; a node's test waits until it is taken, since reaching a
  // line closes it in the nodes above it. Each level leaves at most one node waiting.
  struct Pending {
    size_t node;
    size_t nodeFirst;
    size_t nodeLast;
  };
  Pending pending[2 * 64];
  size_t count = 0;
  pending[count++] = {1, 0, leaves};
  while (count > 0) {
    const Pending p = pending[--count];
    if (p.nodeLast <= first || last <= p.nodeFirst || lo[p.node] > along || hi[p.node] < along) continue;
    if (p.nodeLast - p.nodeFirst == 1) {
      const KVSortedLine& line = Axis(vertical)[p.nodeFirst];
      if (m_s.lineLevel[static_cast<size_t>(line.line)] == -1 && LineHolds(line, along)) Reach(line.line, wave);
      continue;
    }
    const size_t middle = p.nodeFirst + (p.nodeLast - p.nodeFirst) / 2;
    pending[count++] = {2 * p.node + 1, middle, p.nodeLast};
    pending[count++] = {2 * p.node, p.nodeFirst, middle};
  }
}

int32_t LineSearch::LowestWaveThrough(const KV_DPOINT& p, bool vertical) const {
  int32_t lowest = INT32_MAX;
  for (const KVSortedLine& line : LinesAt(Axis(vertical), At(p, vertical))) {
    int32_t wave = m_s.lineLevel[static_cast<size_t>(line.line)];
    if (wave >= 0 && LineHolds(line, Along(p, vertical))) lowest = std::min(lowest, wave);
  }
  return lowest;
}

bool LineSearch::AnyLineThrough(const KV_DPOINT& p) const {
  for (bool vertical : {true, false}) {
    for (const KVSortedLine& line : LinesAt(Axis(vertical), At(p, vertical))) {
      if (LineHolds(line, Along(p, vertical))) return true;
    }
  }
  return false;
}

void LineSearch::Reach(int32_t line, int32_t wave) {
  m_s.lineLevel[static_cast<size_t>(line)] = wave;
  m_s.nextFrontier.push_back(line);
  CloseLine(m_grid[static_cast<size_t>(line)].vertical != 0, m_s.sortedIndex[static_cast<size_t>(line)]);
}

bool LineSearch::NodeBetween(const std::vector<KVSortedLine>& across, double at, double a, double b) const {
  for (const KVSortedLine* it = LinesFrom(across, a); it != across.data() + across.size() && it->at <= b; ++it) {
    if (LineHolds(*it, at)) return true;
  }
  return false;
}

void LineSearch::Expand(const KVSortedLine& line, bool vertical, int32_t d) {
  const std::vector<KVSortedLine>& across = Axis(!vertical);
  auto first = static_cast<size_t>(LinesFrom(across, line.lo) - across.data());
  auto last = static_cast<size_t>(std::upper_bound(across.begin(), across.end(), line.hi,
                                                   [](double v, const KVSortedLine& l) { return v < l.at; }) -
                                  across.begin());
  ReachOpenLines(!vertical, first, last, line.at, d + 1);
  // A line lying on this one shares the nodes of their common stretch.
  for (const KVSortedLine& other : LinesAt(Axis(vertical), line.at)) {
    if (m_s.lineLevel[static_cast<size_t>(other.line)] != -1) continue;
    double a = std::max(line.lo, other.lo);
    double b = std::min(line.hi, other.hi);
    if (a > b) continue;
    bool endBetween = At(m_end, vertical) == line.at && a <= Along(m_end, vertical) && Along(m_end, vertical) <= b;
    if (endBetween || NodeBetween(across, line.at, a, b)) Reach(other.line, d + 1);
  }
}

void LineSearch::ListEntries(const KVSortedLine& line, bool vertical, int32_t d) {
  size_t index = static_cast<size_t>(line.line);
  m_s.entryStart[index] = static_cast<int32_t>(m_s.entries.size());
  const std::vector<KVSortedLine>& across = Axis(!vertical);
  // Lines lying on this one reached a wave earlier: rare, so looked at only when there are any.
  LineRange own = LinesAt(Axis(vertical), line.at);
  bool ownEarlier = std::any_of(own.begin(), own.end(), [&](const KVSortedLine& l) {
    return m_s.lineLevel[static_cast<size_t>(l.line)] == d - 1;
  });
  bool examined = false;
  double lastAt = 0.0;
  if (!ownEarlier) {
    // Only a crossing line of wave d - 1 makes an entry: those are looked at alone.
    const std::vector<KVSortedLine>& earlier = vertical ? m_s.byWaveHorizontal : m_s.byWaveVertical;
    const std::vector<int32_t>& start = vertical ? m_s.byWaveStartHorizontal : m_s.byWaveStartVertical;
    const KVSortedLine* first = earlier.data() + start[static_cast<size_t>(d) - 1];
    const KVSortedLine* last = earlier.data() + start[static_cast<size_t>(d)];
    first = std::lower_bound(first, last, line.lo, [](const KVSortedLine& l, double v) { return l.at < v; });
    for (const KVSortedLine* it = first; it != last && it->at <= line.hi; ++it) {
      if (!LineHolds(*it, line.at) || (examined && it->at == lastAt)) continue;
      examined = true;
      lastAt = it->at;
      m_s.entries.push_back(it->at);
      m_s.entryAcross.push_back(m_s.sortedIndex[static_cast<size_t>(it->line)]);
    }
    m_s.entryCount[index] = static_cast<int32_t>(m_s.entries.size()) - m_s.entryStart[index];
    return;
  }
  for (const KVSortedLine* it = LinesFrom(across, line.lo); it != across.data() + across.size() && it->at <= line.hi;
       ++it) {
    if (!LineHolds(*it, line.at) || (examined && it->at == lastAt)) continue;
    examined = true;
    lastAt = it->at;
    // The crossing was reached in wave d when a line through it was reached in wave d - 1.
    bool entry = false;
    for (int32_t k = it->groupBegin; k < it->groupEnd && !entry; ++k) {
      const KVSortedLine& other = across[static_cast<size_t>(k)];
      entry = m_s.lineLevel[static_cast<size_t>(other.line)] == d - 1 && LineHolds(other, line.at);
    }
    for (const KVSortedLine* l = own.first; ownEarlier && l != own.last && !entry; ++l) {
      entry = m_s.lineLevel[static_cast<size_t>(l->line)] == d - 1 && LineHolds(*l, it->at);
    }
    if (entry) {
      m_s.entries.push_back(it->at);
      m_s.entryAcross.push_back(static_cast<int32_t>(it - across.data()));
    }
  }
  m_s.entryCount[index] = static_cast<int32_t>(m_s.entries.size()) - m_s.entryStart[index];
}

LineRange LineSearch::Group(bool vertical, int32_t sorted) const {
  const std::vector<KVSortedLine>& lines = Axis(vertical);
  if (sorted < 0) return {};
  const KVSortedLine& line = lines[static_cast<size_t>(sorted)];
  return {lines.data() + line.groupBegin, lines.data() + line.groupEnd};
}

int32_t LineSearch::GroupOf(bool vertical, double at) const {
  LineRange lines = LinesAt(Axis(vertical), at);
  return lines.first == lines.last ? -1 : lines.first->groupBegin;
}

// A crossing's place in the node list is that of the first pair of lines (in grid order) that
// makes it.
int64_t LineSearch::NodeOrder(const KVLineSearchNode& node) const {
  int32_t firstVertical = INT32_MAX;
  int32_t firstHorizontal = INT32_MAX;
  for (const KVSortedLine& line : Group(true, node.column)) {
    if (LineHolds(line, node.point.y)) firstVertical = std::min(firstVertical, line.line);
  }
  for (const KVSortedLine& line : Group(false, node.row)) {
    if (LineHolds(line, node.point.x)) firstHorizontal = std::min(firstHorizontal, line.line);
  }
  int64_t i = std::min(firstVertical, firstHorizontal);
  int64_t j = std::max(firstVertical, firstHorizontal);
  return (i << 32) | j;
}


// Lists the entries of the lines of wave `wave` through a node of the wave after.
void LineSearch::CollectWave(int32_t wave, const KVLineSearchNode& target) {
  for (bool vertical : {true, false}) {
    for (const KVSortedLine& line : Group(vertical, vertical ? target.column : target.row)) {
      if (m_s.lineLevel[static_cast<size_t>(line.line)] != wave || !LineHolds(line, Along(target.point, vertical))) continue;
      // A line's nodes join its wave once, whichever target asks first.
      if (m_s.entryStart[static_cast<size_t>(line.line)] >= 0) continue;
      ListEntries(line, vertical, wave);
      m_s.waveLines.push_back(line.line);
    }
  }
}

// The nodes of a wave from its lines' entries: one per position (a column and a row of lines),
// in the order of their positions.
void LineSearch::MakeWaveNodes(int32_t wave) {
  std::vector<std::pair<uint64_t, int32_t>>& keys = m_s.entryKeys;
  keys.clear();
  m_s.entryNode.resize(m_s.entries.size(), -1);
  for (int32_t index : m_s.waveLines) {
    bool vertical = m_grid[static_cast<size_t>(index)].vertical != 0;
    int32_t own = Axis(vertical)[static_cast<size_t>(m_s.sortedIndex[static_cast<size_t>(index)])].groupBegin;
    int32_t first = m_s.entryStart[static_cast<size_t>(index)];
    for (int32_t e = first; e < first + m_s.entryCount[static_cast<size_t>(index)]; ++e) {
      int32_t across = Axis(!vertical)[static_cast<size_t>(m_s.entryAcross[static_cast<size_t>(e)])].groupBegin;
      uint32_t column = static_cast<uint32_t>(vertical ? own : across);
      uint32_t row = static_cast<uint32_t>(vertical ? across : own);
      keys.emplace_back((uint64_t{column} << 32) | row, e);
    }
  }
  m_s.waveLines.clear();
  // By row, then stably by column: the order of positions, in time linear in the lines.
  if (FewBesideKeys(keys.size(), m_s.horizontals.size() + m_s.verticals.size())) {
    StableSortFew(keys, [](const auto& l, const auto& r) { return l.first < r.first; });
  } else {
    BucketSort(keys, m_s.horizontals.size(), [](const auto& k) { return static_cast<size_t>(k.first & 0xFFFFFFFFu); },
               m_s.bucketCounts, m_s.spareKeys);
    BucketSort(keys, m_s.verticals.size(), [](const auto& k) { return static_cast<size_t>(k.first >> 32); },
               m_s.bucketCounts, m_s.spareKeys);
  }
  m_s.waveStart[static_cast<size_t>(wave)] = static_cast<int32_t>(m_s.nodes.size());
  for (size_t k = 0; k < keys.size(); ++k) {
    if (k == 0 || keys[k].first != keys[k - 1].first) {
      KVLineSearchNode node;
      node.column = static_cast<int32_t>(keys[k].first >> 32);
      node.row = static_cast<int32_t>(keys[k].first & 0xFFFFFFFFu);
      node.point = {m_s.verticals[static_cast<size_t>(node.column)].at, m_s.horizontals[static_cast<size_t>(node.row)].at};
      node.order = NodeOrder(node);
      m_s.nodes.push_back(node);
    }
    m_s.entryNode[static_cast<size_t>(keys[k].second)] = static_cast<int32_t>(m_s.nodes.size()) - 1;
  }
  m_s.waveEnd[static_cast<size_t>(wave)] = static_cast<int32_t>(m_s.nodes.size());
}

int32_t LineSearch::FirstKindHolding(const LineRange& lines, double a, double b) const {
  double lo = std::min(a, b);
  double hi = std::max(a, b);
  for (const KVSortedLine& line : lines) {
    if (line.lo <= lo && hi <= line.hi) return m_grid[static_cast<size_t>(line.line)].kind;
  }
  return -1;
}

void LineSearch::Offer(int32_t target, int32_t weight, double cost, const KVLineCandidate& from) {
  KVLineSearchNode& p = m_s.nodes[static_cast<size_t>(target)];
  if (p.valued && (weight < p.weight || (weight == p.weight && (cost > p.cost || (cost == p.cost && from.order >= p.predecessorOrder))))) {
    return;
  }
  p.valued = true;
  p.weight = weight;
  p.cost = cost;
  p.predecessor = from.node;
  p.predecessorOrder = from.order;
}

namespace {

// Positions a sweep may add and subtract without rounding: whole or half numbers well inside a
// double's exact range.
bool LineSweepExact(double v) { return std::trunc(2 * v) == 2 * v && std::fabs(v) < 1e15; }
bool IsHalfPosition(double v) { return v != std::floor(v); }

// The best candidate so far on one side of a sweep, per fraction (whole, half): the truncated
// length between two positions depends on the fractions of both.
struct LineSweepBest {
  const KVLineCandidate* from[2] = {nullptr, nullptr};
  double key[2] = {0.0, 0.0};

  void Take(const KVLineCandidate& candidate, double candidateKey) {
    int half = IsHalfPosition(candidate.along) ? 1 : 0;
    if (from[half] == nullptr || candidateKey < key[half] ||
        (candidateKey == key[half] && candidate.order < from[half]->order)) {
      from[half] = &candidate;
      key[half] = candidateKey;
    }
  }
};

}  // namespace

// Targets along one line of the wave before, from that line's nodes. On a line alone at its
// coordinate every run has the line's kind, so only the heaviest nodes can win, and with whole
// or half positions the truncated length from q to p (q before p) is floor(p) - floor(q), less
// one when q has a half and p has none (mirrored from the other side): a running best per side
// and fraction replaces the pairs.
void LineSearch::SettleLine(const KVSortedLine& line, bool vertical, const KVLineTarget* first,
                            const KVLineTarget* last) {
  std::vector<KVLineCandidate>& candidates = m_s.candidates;
  candidates.clear();
  if (m_s.lineLevel[static_cast<size_t>(line.line)] == 0) {
    candidates.push_back({Along(m_begin, vertical), 0.0, -2, 0, -1});
  } else {
    size_t start = static_cast<size_t>(m_s.entryStart[static_cast<size_t>(line.line)]);
    size_t count = static_cast<size_t>(m_s.entryCount[static_cast<size_t>(line.line)]);
    for (size_t e = start; e < start + count; ++e) {
      int32_t index = m_s.entryNode[e];
      if (index < 0) continue;
      const KVLineSearchNode& q = m_s.nodes[static_cast<size_t>(index)];
      candidates.push_back({m_s.entries[e], q.cost, q.order, q.weight, index});
    }
  }
  if (candidates.empty()) return;
  LineRange same = Group(vertical, m_s.sortedIndex[static_cast<size_t>(line.line)]);
  const int32_t kind = m_grid[static_cast<size_t>(line.line)].kind;
  // Where every line at the coordinate has one kind, a run has it whichever line holds it.
  const bool alone = std::all_of(same.begin(), same.end(), [&](const KVSortedLine& l) {
    return m_grid[static_cast<size_t>(l.line)].kind == kind;
  });
  bool exact = alone;
  if (alone) {
    int32_t heaviest = INT32_MIN;
    for (const KVLineCandidate& c : candidates) heaviest = std::max(heaviest, c.weight);
    std::erase_if(candidates, [&](const KVLineCandidate& c) { return c.weight != heaviest; });
    for (const KVLineCandidate& c : candidates) exact = exact && LineSweepExact(c.along) && LineSweepExact(c.cost);
    for (const KVLineTarget* t = first; t != last; ++t) exact = exact && LineSweepExact(t->along);
  }
  if (!exact) {
    for (const KVLineTarget* t = first; t != last; ++t) {
      for (const KVLineCandidate& c : candidates) {
        int32_t runKind = alone ? kind : FirstKindHolding(same, c.along, t->along);
        if (runKind < 0 || c.along == t->along) continue;
        Offer(t->node, c.weight + runKind, c.cost + std::trunc(std::fabs(t->along - c.along)), c);
      }
    }
    return;
  }
  // Entries come sorted along the line, and so do the targets.
  const int32_t weight = candidates.front().weight + kind;
  LineSweepBest before;
  size_t c = 0;
  for (const KVLineTarget* t = first; t != last; ++t) {
    for (; c < candidates.size() && candidates[c].along < t->along; ++c) {
      before.Take(candidates[c], candidates[c].cost - std::floor(candidates[c].along));
    }
    for (int half = 0; half < 2; ++half) {
      if (before.from[half] == nullptr) continue;
      double shorter = half == 1 && !IsHalfPosition(t->along) ? 1.0 : 0.0;
      Offer(t->node, weight, before.key[half] + std::floor(t->along) - shorter, *before.from[half]);
    }
  }
  LineSweepBest after;
  size_t r = candidates.size();
  for (const KVLineTarget* t = last; t-- != first;) {
    for (; r > 0 && candidates[r - 1].along > t->along; --r) {
      after.Take(candidates[r - 1], candidates[r - 1].cost + std::floor(candidates[r - 1].along));
    }
    for (int half = 0; half < 2; ++half) {
      if (after.from[half] == nullptr) continue;
      double shorter = half == 0 && IsHalfPosition(t->along) ? 1.0 : 0.0;
      Offer(t->node, weight, after.key[half] - std::floor(t->along) - shorter, *after.from[half]);
    }
  }
}

// Values the nodes of a wave: each from the nodes of the wave before on a common line, the
// largest weight first, then the smallest cost, then the node that comes first in the node list.
void LineSearch::SettleWave(int32_t wave) {
  std::vector<KVLineTarget>& targets = m_s.lineTargets;
  targets.clear();
  for (int32_t i = m_s.waveStart[static_cast<size_t>(wave)]; i < m_s.waveEnd[static_cast<size_t>(wave)]; ++i) {
    const KVLineSearchNode& node = m_s.nodes[static_cast<size_t>(i)];
    const KV_DPOINT p = node.point;
    for (bool vertical : {true, false}) {
      for (const KVSortedLine& line : Group(vertical, vertical ? node.column : node.row)) {
        if (m_s.lineLevel[static_cast<size_t>(line.line)] == wave - 1 && LineHolds(line, Along(p, vertical))) {
          targets.push_back({Along(p, vertical), line.line, i});
        }
      }
    }
  }
  // The nodes run in the order of their positions, so a stable order by line leaves each line's
  // targets in order along it.
  if (FewBesideKeys(targets.size(), m_grid.size())) {
    StableSortFew(targets, [](const KVLineTarget& l, const KVLineTarget& r) { return l.line < r.line; });
  } else {
    BucketSort(targets, m_grid.size(), [](const KVLineTarget& t) { return static_cast<size_t>(t.line); },
               m_s.bucketCounts, m_s.spareTargets);
  }
  for (size_t first = 0; first < targets.size();) {
    size_t last = first;
    while (last < targets.size() && targets[last].line == targets[first].line) ++last;
    int32_t index = targets[first].line;
    const KVRouteSegment& g = m_grid[static_cast<size_t>(index)];
    bool vertical = g.vertical != 0;
    const std::vector<KVSortedLine>& axis = Axis(vertical);
    SettleLine(axis[static_cast<size_t>(m_s.sortedIndex[static_cast<size_t>(index)])], vertical,
               targets.data() + first, targets.data() + last);
    first = last;
  }
}

bool LineSearch::Run() {
  KVFoundRoute& found = m_work.found;
  SortLines();
  m_s.lineLevel.assign(m_grid.size(), -1);
  m_s.frontier.clear();
  m_s.nextFrontier.clear();
  if (!AnyLineThrough(m_begin) || !AnyLineThrough(m_end)) return false;
  for (bool vertical : {true, false}) {
    for (const KVSortedLine& line : LinesAt(Axis(vertical), At(m_begin, vertical))) {
      if (LineHolds(line, Along(m_begin, vertical))) Reach(line.line, 0);
    }
  }
  // Waves of lines until one through the end is reached: the end's wave is one more.
  int32_t runs = 0;
  for (int32_t d = 0;; ++d) {
    m_s.frontier.swap(m_s.nextFrontier);
    m_s.nextFrontier.clear();
    if (m_s.frontier.empty()) return false;
    if (LowestWaveThrough(m_end) == d) {
      runs = d + 1;
      break;
    }
    if (m_work.maxRuns > 0 && d + 2 > m_work.maxRuns) return false;
    for (int32_t index : m_s.frontier) {
      const bool vertical = m_grid[static_cast<size_t>(index)].vertical != 0;
      Expand(Axis(vertical)[static_cast<size_t>(m_s.sortedIndex[static_cast<size_t>(index)])], vertical, d);
    }
  }
  SortLinesByWave(runs);
  // Back from the end: the nodes of each wave from which a node of the next may be reached.
  m_s.entryStart.assign(m_grid.size(), -1);
  m_s.entryCount.assign(m_grid.size(), 0);
  m_s.entries.clear();
  m_s.entryAcross.clear();
  m_s.entryNode.clear();
  m_s.waveLines.clear();
  m_s.nodes.clear();
  m_s.waveStart.assign(static_cast<size_t>(runs) + 1, 0);
  m_s.waveEnd.assign(static_cast<size_t>(runs) + 1, 0);
  KVLineSearchNode endNode;
  endNode.point = m_end;
  endNode.column = GroupOf(true, m_end.x);
  endNode.row = GroupOf(false, m_end.y);
  m_s.nodes.push_back(endNode);
  m_s.waveStart[static_cast<size_t>(runs)] = 0;
  m_s.waveEnd[static_cast<size_t>(runs)] = 1;
  for (int32_t wave = runs - 1; wave >= 1; --wave) {
    size_t first = static_cast<size_t>(m_s.waveStart[static_cast<size_t>(wave) + 1]);
    size_t last = static_cast<size_t>(m_s.waveEnd[static_cast<size_t>(wave) + 1]);
    for (size_t i = first; i < last; ++i) {
      CollectWave(wave, KVLineSearchNode(m_s.nodes[i]));
      // Crossings past what a search may hold: refused, as the node-by-node search refuses them.
      if (m_s.entries.size() > kMaxRouteNodes) return false;
    }
    MakeWaveNodes(wave);
  }
  // Forward again, each wave's nodes from the wave before, the end last.
  for (int32_t wave = 1; wave <= runs; ++wave) SettleWave(wave);
  const KVLineSearchNode& end = m_s.nodes[0];
  found.runs = runs;
  found.weight = end.weight;
  found.cost = end.cost;
  found.points.push_back(m_end);
  for (int32_t i = end.predecessor; i >= 0; i = m_s.nodes[static_cast<size_t>(i)].predecessor) {
    found.points.push_back(m_s.nodes[static_cast<size_t>(i)].point);
  }
  found.points.push_back(m_begin);
  return true;
}

}  // namespace

bool FoundRouteFromNodes(const KVRouteWork& work, KVFoundRoute& found) {
  found.points.clear();
  found.runs = 0;
  found.weight = 0;
  found.cost = 0.0;
  const std::vector<KVRouteNode>& nodes = work.nodes;
  if (nodes.size() < 2) return false;
  std::unordered_map<int32_t, size_t> byId;
  byId.reserve(nodes.size());
  for (size_t i = 0; i < nodes.size(); ++i) byId.emplace(nodes[i].id, i);
  const KVRouteNode* current = &nodes[1];
  found.runs = current->level;
  found.weight = current->weight;
  found.cost = current->cost;
  found.points.push_back({current->x, current->y});
  for (int32_t level = current->level - 1; level >= 0; --level) {
    auto it = byId.find(current->predecessor);
    if (it == byId.end() || nodes[it->second].level != level) break;
    current = &nodes[it->second];
    if (it->second == 0) {
      found.points.push_back(work.begin.point);
      break;
    }
    found.points.push_back({current->x, current->y});
  }
  return true;
}

bool FindRoute(KVRouteWork& work) {
  KVFoundRoute& found = work.found;
  found.points.clear();
  found.runs = 0;
  found.weight = 0;
  found.cost = 0.0;
  bool sameEnds = work.begin.point.x == work.end.point.x && work.begin.point.y == work.end.point.y;
  // Ends on one point: the node-by-node search decides.
  if (sameEnds) {
    work.nodeCounter = 0;
    bool connected = BuildRouteNodes(work) && SearchRoute(work);
    const bool read = FoundRouteFromNodes(work, work.found);
    connected = connected && read;
    work.nodes.clear();
    return connected;
  }
  bool connected = LineSearch(work).Run();
  if (!connected) {
    // As the waves leave it: the end linked straight to the begin.
    found.points = {work.end.point, work.begin.point};
    found.runs = 1;
  }
  return connected;
}
