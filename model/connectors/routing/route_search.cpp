#include "model/connectors/routing/route_search.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_set>
#include <utility>

namespace {

// Exact position of a node as a hash key; -0 and +0 are one position.
struct NodeKey {
  uint64_t x = 0;
  uint64_t y = 0;
  friend bool operator==(const NodeKey&, const NodeKey&) = default;
};

struct NodeKeyHash {
  size_t operator()(const NodeKey& k) const { return std::hash<uint64_t>()(k.x * 0x9E3779B97F4A7C15ull ^ k.y); }
};

NodeKey MakeNodeKey(double x, double y) {
  NodeKey key;
  x += 0.0;
  y += 0.0;
  std::memcpy(&key.x, &x, sizeof x);
  std::memcpy(&key.y, &y, sizeof y);
  return key;
}

// Nodes or lines sharing one coordinate, each group in list order.
struct CoordinateGroups {
  std::vector<std::pair<double, int32_t>> entries;  // (coordinate, index), sorted

  void Finish() { std::sort(entries.begin(), entries.end()); }
  std::pair<size_t, size_t> Range(double at) const {
    auto lo = std::lower_bound(entries.begin(), entries.end(), std::pair<double, int32_t>(at, INT32_MIN));
    auto hi = std::upper_bound(entries.begin(), entries.end(), std::pair<double, int32_t>(at, INT32_MAX));
    return {static_cast<size_t>(lo - entries.begin()), static_cast<size_t>(hi - entries.begin())};
  }
};

// The kind of the first line in grid order at `at` that holds both positions along it, or -1.
int32_t FirstLineKind(const CoordinateGroups& lines, const std::vector<KVRouteSegment>& grid,
                      double at, double a, double b, bool vertical) {
  double lo = std::min(a, b);
  double hi = std::max(a, b);
  auto [first, last] = lines.Range(at);
  for (size_t i = first; i < last; ++i) {
    const KVRouteSegment& s = grid[static_cast<size_t>(lines.entries[i].second)];
    double s1 = vertical ? s.y1 : s.x1;
    double s2 = vertical ? s.y2 : s.x2;
    if (s1 <= lo && hi <= s2) return s.kind;
  }
  return -1;
}


// The distinct coordinates of lines sorted by coordinate; each line's rank among them goes into
// `rankOf` at the line's index.
std::vector<double> RankLinesByCoordinate(const std::vector<std::pair<double, int32_t>>& sorted,
                                          std::vector<int32_t>& rankOf) {
  std::vector<double> values;
  for (const auto& [at, index] : sorted) {
    if (values.empty() || values.back() != at) values.push_back(at);
    rankOf[static_cast<size_t>(index)] = static_cast<int32_t>(values.size() - 1);
  }
  return values;
}

// Rank of a coordinate among the lines' ones, or -1 when no line lies there.
int32_t CoordinateRank(const std::vector<double>& values, double at) {
  auto it = std::lower_bound(values.begin(), values.end(), at);
  return it != values.end() && *it == at ? static_cast<int32_t>(it - values.begin()) : -1;
}

// Positions taken by nodes: a bit per pair of coordinate ranks while that table stays small, a
// hash set of exact positions beyond it.
class PositionMarks {
 public:
  PositionMarks(size_t columns, size_t rows) : m_rows(rows) {
    if (columns * rows <= kMaxMarkBits) m_bits.assign((columns * rows + 63) / 64, 0);
    m_useBits = columns * rows <= kMaxMarkBits;
  }

  // False when the position was taken already. A rank of -1 means no line lies there: such a
  // position can only repeat an end.
  bool Insert(const NodeKey& key, int32_t xRank, int32_t yRank) {
    if (!m_useBits) return m_keys.insert(key).second;
    if (xRank < 0 || yRank < 0) return true;
    size_t bit = static_cast<size_t>(xRank) * m_rows + static_cast<size_t>(yRank);
    uint64_t mask = uint64_t{1} << (bit % 64);
    if ((m_bits[bit / 64] & mask) != 0) return false;
    m_bits[bit / 64] |= mask;
    return true;
  }

 private:
  static constexpr size_t kMaxMarkBits = size_t{1} << 25;
  size_t m_rows;
  bool m_useBits = false;
  std::vector<uint64_t> m_bits;
  std::unordered_set<NodeKey, NodeKeyHash> m_keys;
};

// Marks the lines whose coordinate holds lines of one kind only: whichever of them holds two
// nodes, the run between them has that kind.
void MarkLinesOfOneKind(const CoordinateGroups& lines, const std::vector<KVRouteSegment>& grid,
                        std::vector<uint8_t>& oneKind) {
  const auto& entries = lines.entries;
  for (size_t first = 0; first < entries.size();) {
    size_t last = first;
    bool same = true;
    uint8_t kind = grid[static_cast<size_t>(entries[first].second)].kind;
    for (; last < entries.size() && entries[last].first == entries[first].first; ++last) {
      same = same && grid[static_cast<size_t>(entries[last].second)].kind == kind;
    }
    for (size_t i = first; i < last; ++i) oneKind[static_cast<size_t>(entries[i].second)] = same ? 1 : 0;
    first = last;
  }
}

}  // namespace

void AddRouteNode(KVRouteWork& work, double x, double y, int32_t level) {
  int32_t id = work.nodeCounter++;
  for (const KVRouteNode& node : work.nodes) {
    if (node.x == x && node.y == y) return;
  }
  KVRouteNode node;
  node.x = x;
  node.y = y;
  node.level = level;
  node.id = id;
  work.nodes.push_back(node);
}

bool BuildRouteNodes(KVRouteWork& work) {
  work.nodes.clear();
  KVRouteNode begin;
  begin.x = work.begin.point.x;
  begin.y = work.begin.point.y;
  begin.level = 0;
  begin.id = work.nodeCounter++;
  KVRouteNode end;
  end.x = work.end.point.x;
  end.y = work.end.point.y;
  end.id = work.nodeCounter++;
  work.nodes.push_back(begin);
  work.nodes.push_back(end);

  const std::vector<KVRouteSegment>& grid = work.grid;
  // Lines by their fixed coordinate, so each line finds the lines crossing it by bisection.
  std::vector<std::pair<double, int32_t>> verticals, horizontals;
  for (size_t i = 0; i < grid.size(); ++i) {
    (grid[i].vertical ? verticals : horizontals).emplace_back(grid[i].vertical ? grid[i].x1 : grid[i].y1,
                                                              static_cast<int32_t>(i));
  }
  std::sort(verticals.begin(), verticals.end());
  std::sort(horizontals.begin(), horizontals.end());
  // Crossings as (lower line index, higher line index), in the order in which pairs are visited:
  // each line in grid order with its later partners in grid order.
  std::vector<std::pair<int32_t, int32_t>> crossings;
  std::vector<int32_t> partners;
  for (size_t i = 0; i < grid.size(); ++i) {
    const KVRouteSegment& line = grid[i];
    const auto& across = line.vertical ? horizontals : verticals;
    double lo = line.vertical ? line.y1 : line.x1;
    double hi = line.vertical ? line.y2 : line.x2;
    double at = line.vertical ? line.x1 : line.y1;
    partners.clear();
    auto it = std::lower_bound(across.begin(), across.end(), std::pair<double, int32_t>(lo, INT32_MIN));
    for (; it != across.end() && it->first <= hi; ++it) {
      if (it->second <= static_cast<int32_t>(i)) continue;
      const KVRouteSegment& other = grid[static_cast<size_t>(it->second)];
      double olo = line.vertical ? other.x1 : other.y1;
      double ohi = line.vertical ? other.x2 : other.y2;
      if (olo <= at && at <= ohi) partners.push_back(it->second);
    }
    if (crossings.size() + partners.size() > kMaxRouteNodes) {
      work.nodes.clear();
      return false;
    }
    std::sort(partners.begin(), partners.end());
    for (int32_t j : partners) crossings.emplace_back(static_cast<int32_t>(i), j);
  }
  // Two crossings share a position only through lines lying on one another, so a position is the
  // pair of its lines' coordinate ranks; a bit per pair marks the positions already taken.
  std::vector<int32_t> rankOf(grid.size(), 0);
  std::vector<double> xs = RankLinesByCoordinate(verticals, rankOf);
  std::vector<double> ys = RankLinesByCoordinate(horizontals, rankOf);
  PositionMarks seen(xs.size(), ys.size());
  auto markEnd = [&](const KVRouteNode& node) {
    seen.Insert(MakeNodeKey(node.x, node.y), CoordinateRank(xs, node.x), CoordinateRank(ys, node.y));
  };
  markEnd(begin);
  markEnd(end);
  work.nodes.reserve(crossings.size() + 2);
  for (const auto& [a, b] : crossings) {
    int32_t id = work.nodeCounter++;
    size_t vi = static_cast<size_t>(grid[static_cast<size_t>(a)].vertical ? a : b);
    size_t hi = static_cast<size_t>(grid[static_cast<size_t>(a)].vertical ? b : a);
    const KVRouteSegment& v = grid[vi];
    const KVRouteSegment& h = grid[hi];
    if (!seen.Insert(MakeNodeKey(v.x1, h.y1), rankOf[vi], rankOf[hi])) continue;
    KVRouteNode node;
    node.x = v.x1;
    node.y = h.y1;
    node.id = id;
    work.nodes.push_back(node);
  }
  return true;
}

namespace {

// Nodes sharing one x (columns) or one y (rows), each group ordered along its line, holding only
// the nodes a wave may still reach. Entries keep their position along the line beside the node
// index so that a scan stays within the group's own memory.
struct OpenNodeEntry {
  double along = 0.0;
  int32_t index = 0;
};

struct OpenNodeGroups {
  std::vector<std::vector<OpenNodeEntry>> groups;
  std::vector<int32_t> groupOf;  // per node

  // Every node lies on a line of the grid or is an end, so the groups are the lines' distinct
  // coordinates: nodes are bucketed by bisection and only each short group is sorted.
  void Build(const std::vector<KVRouteNode>& nodes, const std::vector<KVRouteSegment>& grid, bool byX) {
    std::vector<double> coordinates;
    for (const KVRouteSegment& s : grid) {
      if ((s.vertical != 0) == byX) coordinates.push_back(byX ? s.x1 + 0.0 : s.y1 + 0.0);
    }
    for (size_t i = 0; i < std::min<size_t>(2, nodes.size()); ++i) {
      coordinates.push_back(byX ? nodes[i].x + 0.0 : nodes[i].y + 0.0);
    }
    std::sort(coordinates.begin(), coordinates.end());
    coordinates.erase(std::unique(coordinates.begin(), coordinates.end()), coordinates.end());
    groups.assign(coordinates.size(), {});
    groupOf.assign(nodes.size(), 0);
    for (size_t i = 0; i < nodes.size(); ++i) {
      const KVRouteNode& n = nodes[i];
      double across = byX ? n.x + 0.0 : n.y + 0.0;
      auto at = std::lower_bound(coordinates.begin(), coordinates.end(), across);
      size_t group = static_cast<size_t>(at - coordinates.begin());
      if (at == coordinates.end() || *at != across) {
        // A node off every line (added by hand): a group of its own.
        coordinates.insert(at, across);
        groups.insert(groups.begin() + static_cast<std::ptrdiff_t>(group), std::vector<OpenNodeEntry>{});
        for (size_t k = 0; k < i; ++k) {
          if (static_cast<size_t>(groupOf[k]) >= group) ++groupOf[k];
        }
      }
      groups[group].push_back({byX ? n.y : n.x, static_cast<int32_t>(i)});
      groupOf[i] = static_cast<int32_t>(group);
    }
    for (std::vector<OpenNodeEntry>& entries : groups) {
      std::sort(entries.begin(), entries.end(),
                [](const OpenNodeEntry& l, const OpenNodeEntry& r) { return l.along < r.along; });
    }
  }

  // Drops the nodes settled in earlier waves.
  void Compact(const std::vector<KVRouteNode>& nodes) {
    for (std::vector<OpenNodeEntry>& group : groups) {
      std::erase_if(group, [&](const OpenNodeEntry& e) { return nodes[static_cast<size_t>(e.index)].level != -1; });
    }
  }
};

}  // namespace

namespace {

// A node of the previous wave offered to the nodes of one lone line, with its place in the wave.
struct LineCandidate {
  double along = 0.0;
  int32_t index = 0;
  int32_t order = 0;
};

// Positions a sweep may add and subtract without rounding: whole or half numbers well inside a
// double's exact range.
bool SweepExact(double v) { return std::trunc(2 * v) == 2 * v && std::fabs(v) < 1e15; }

// Best node of the previous wave on one side of the sweep, one per fraction (whole, half): the
// truncated run length between two positions depends on the fractions of both.
struct SweepBest {
  const LineCandidate* from[2] = {nullptr, nullptr};
  double key[2] = {0.0, 0.0};

  void Offer(const LineCandidate& candidate, double key0) {
    int half = candidate.along != std::floor(candidate.along) ? 1 : 0;
    const LineCandidate*& best = from[half];
    if (best == nullptr || key0 < key[half] || (key0 == key[half] && candidate.order < best->order)) {
      best = &candidate;
      key[half] = key0;
    }
  }
};

// Settles the open nodes of one line from the heaviest nodes of the previous wave on it
// (sorted along the line): each open node takes the smallest cost, then the earliest node of the
// wave, from either side. With whole or half positions the truncated length from q to p is
// floor(p) - floor(q), less one when q has a half and p has none (mirrored from the right), so a
// running best per side and fraction replaces the pairs. Any other position makes the line fall
// back to `scanEach`.
template <typename Offer, typename ScanEach>
void SweepLine(const KVRouteSegment& line, const std::vector<LineCandidate>& candidates,
                   const std::vector<OpenNodeEntry>& group, const std::vector<KVRouteNode>& nodes,
                   Offer offer, ScanEach scanEach) {
  double lo = line.vertical ? line.y1 : line.x1;
  double hi = line.vertical ? line.y2 : line.x2;
  auto begin = std::lower_bound(group.begin(), group.end(), lo,
                                [](const OpenNodeEntry& e, double v) { return e.along < v; });
  auto end = begin;
  size_t c = 0;
  bool exact = true;
  for (; end != group.end() && end->along <= hi; ++end) {
    while (c < candidates.size() && candidates[c].along < end->along) ++c;
    if (!SweepExact(end->along) || (c < candidates.size() && candidates[c].along == end->along)) exact = false;
  }
  if (!exact) {
    for (const LineCandidate& candidate : candidates) scanEach(candidate);
    return;
  }
  size_t count = static_cast<size_t>(end - begin);
  std::vector<double> bestCost(count, INFINITY);
  std::vector<const LineCandidate*> bestFrom(count, nullptr);
  auto consider = [&](size_t k, const SweepBest& side, bool fromLeft, bool pHalf, double pFloor) {
    for (int half = 0; half < 2; ++half) {
      const LineCandidate* from = side.from[half];
      if (from == nullptr) continue;
      bool shorter = fromLeft ? (half == 1 && !pHalf) : (half == 0 && pHalf);
      double cost = (fromLeft ? side.key[half] + pFloor : side.key[half] - pFloor) - (shorter ? 1 : 0);
      if (cost < bestCost[k] || (cost == bestCost[k] && from->order < bestFrom[k]->order)) {
        bestCost[k] = cost;
        bestFrom[k] = from;
      }
    }
  };
  auto costOf = [&](const LineCandidate& from) { return nodes[static_cast<size_t>(from.index)].cost; };
  SweepBest left;
  c = 0;
  for (size_t k = 0; k < count; ++k) {
    double along = begin[static_cast<std::ptrdiff_t>(k)].along;
    for (; c < candidates.size() && candidates[c].along < along; ++c) {
      left.Offer(candidates[c], costOf(candidates[c]) - std::floor(candidates[c].along));
    }
    consider(k, left, true, along != std::floor(along), std::floor(along));
  }
  SweepBest right;
  size_t r = candidates.size();
  for (size_t k = count; k-- > 0;) {
    double along = begin[static_cast<std::ptrdiff_t>(k)].along;
    for (; r > 0 && candidates[r - 1].along > along; --r) {
      right.Offer(candidates[r - 1], costOf(candidates[r - 1]) + std::floor(candidates[r - 1].along));
    }
    consider(k, right, false, along != std::floor(along), std::floor(along));
  }
  for (size_t k = 0; k < count; ++k) {
    if (bestFrom[k] != nullptr) offer(begin[static_cast<std::ptrdiff_t>(k)].index, *bestFrom[k], bestCost[k]);
  }
}

}  // namespace

bool SearchRoute(KVRouteWork& work) {
  std::vector<KVRouteNode>& nodes = work.nodes;
  if (nodes.size() < 2) return false;
  const std::vector<KVRouteSegment>& grid = work.grid;
  CoordinateGroups verticalLines, horizontalLines;
  for (size_t i = 0; i < grid.size(); ++i) {
    if (grid[i].vertical) {
      verticalLines.entries.emplace_back(grid[i].x1 + 0.0, static_cast<int32_t>(i));
    } else {
      horizontalLines.entries.emplace_back(grid[i].y1 + 0.0, static_cast<int32_t>(i));
    }
  }
  verticalLines.Finish();
  horizontalLines.Finish();
  std::vector<uint8_t> oneKindAtCoordinate(grid.size(), 0);
  MarkLinesOfOneKind(verticalLines, grid, oneKindAtCoordinate);
  MarkLinesOfOneKind(horizontalLines, grid, oneKindAtCoordinate);
  OpenNodeGroups columns, rows;
  columns.Build(nodes, grid, true);
  rows.Build(nodes, grid, false);

  // A wave updates a node from every node of the previous wave on a common line: the largest
  // weight wins, then the smallest cost, then the earliest node of the previous wave. That order
  // is kept per node (`offeredBy`), so lines may be settled in any order.
  KVRouteNode& endNode = nodes[1];
  std::vector<int32_t> frontier{0};
  std::vector<int32_t> reached;
  std::vector<int32_t> offeredBy(nodes.size(), 0);
  std::vector<const KVRouteSegment*> through;
  double lo = 0.0, hi = 0.0;
  // The lines through q, in grid order (the first of them that also holds p gives the kind), and
  // the extent they cover together.
  auto collectThrough = [&](const KVRouteNode& q, const CoordinateGroups& lines, bool vertical) {
    double at = vertical ? q.x + 0.0 : q.y + 0.0;
    double position = vertical ? q.y : q.x;
    through.clear();
    auto [first, last] = lines.Range(at);
    for (size_t i = first; i < last; ++i) {
      const KVRouteSegment& s = grid[static_cast<size_t>(lines.entries[i].second)];
      double s1 = vertical ? s.y1 : s.x1;
      double s2 = vertical ? s.y2 : s.x2;
      if (s1 <= position && position <= s2) {
        lo = through.empty() ? s1 : std::min(lo, s1);
        hi = through.empty() ? s2 : std::max(hi, s2);
        through.push_back(&s);
      }
    }
  };
  for (int32_t a = 0;; ++a) {
    int32_t w = a + 1;
    reached.clear();
    auto offer = [&](int32_t pIndex, int32_t weight, double cost, const KVRouteNode& q, int32_t order) {
      KVRouteNode& p = nodes[static_cast<size_t>(pIndex)];
      int32_t& by = offeredBy[static_cast<size_t>(pIndex)];
      if (p.level == -1) {
        p.level = w;
        reached.push_back(pIndex);
      } else if (p.level != w || weight < p.weight ||
                 (weight == p.weight && (cost > p.cost || (cost == p.cost && order > by)))) {
        return;
      }
      p.weight = weight;
      p.predecessor = q.id;
      p.cost = cost;
      by = order;
    };
    auto visit = [&](const KVRouteNode& q, int32_t order, int32_t pIndex, bool vertical, int32_t kind) {
      if (kind < 0) return;
      const KVRouteNode& p = nodes[static_cast<size_t>(pIndex)];
      double length = std::trunc(vertical ? std::fabs(q.y - p.y) : std::fabs(q.x - p.x));
      offer(pIndex, q.weight + kind, q.cost + length, q, order);
    };
    auto scan = [&](const KVRouteNode& q, int32_t qIndex, int32_t order, const OpenNodeGroups& groups,
                    bool vertical) {
      const std::vector<OpenNodeEntry>& group = groups.groups[static_cast<size_t>(groups.groupOf[static_cast<size_t>(qIndex)])];
      auto it = std::lower_bound(group.begin(), group.end(), lo,
                                 [](const OpenNodeEntry& e, double v) { return e.along < v; });
      for (; it != group.end() && it->along <= hi; ++it) {
        if (it->index == qIndex) continue;
        // A node at q's own position counts once, as a vertical move.
        if (!vertical && it->along == q.x) continue;
        double target = it->along;
        int32_t kind = -1;
        for (const KVRouteSegment* s : through) {
          double s1 = vertical ? s->y1 : s->x1;
          double s2 = vertical ? s->y2 : s->x2;
          if (s1 <= target && target <= s2) {
            kind = s->kind;
            break;
          }
        }
        visit(q, order, it->index, vertical, kind);
      }
    };
    // The line from q to the end node, or -1 when they share none.
    auto endKind = [&](const KVRouteNode& q) {
      if (endNode.x == q.x) return FirstLineKind(verticalLines, grid, q.x + 0.0, q.y, endNode.y, true);
      if (endNode.y == q.y) return FirstLineKind(horizontalLines, grid, q.y + 0.0, q.x, endNode.x, false);
      return -1;
    };
    // The wave that reaches the end is the last: only the end's own route is worth settling then,
    // and it is the same whether the other nodes of that wave are reached or not.
    bool endInThisWave = std::any_of(frontier.begin(), frontier.end(), [&](int32_t qIndex) {
      return endKind(nodes[static_cast<size_t>(qIndex)]) >= 0;
    });
    if (endInThisWave) {
      for (size_t order = 0; order < frontier.size(); ++order) {
        const KVRouteNode& q = nodes[static_cast<size_t>(frontier[order])];
        visit(q, static_cast<int32_t>(order), 1, endNode.x == q.x, endKind(q));
      }
      return true;
    }
    // Where every line at a coordinate has one kind, a run between two nodes has that kind
    // whichever line holds both, so each line's nodes are settled by two sweeps along it instead
    // of pair by pair (a pair on several such lines is offered the same route more than once).
    // Other lines are scanned from each node of the previous wave.
    std::vector<std::pair<int32_t, LineCandidate>> onSweptLines;  // (line, candidate)
    for (size_t order = 0; order < frontier.size(); ++order) {
      int32_t qIndex = frontier[order];
      const KVRouteNode q = nodes[static_cast<size_t>(qIndex)];
      for (bool vertical : {true, false}) {
        collectThrough(q, vertical ? verticalLines : horizontalLines, vertical);
        if (through.empty()) continue;
        auto line = static_cast<int32_t>(through[0] - grid.data());
        double along = vertical ? q.y : q.x;
        if (oneKindAtCoordinate[static_cast<size_t>(line)] != 0 && SweepExact(along) && SweepExact(q.cost)) {
          for (const KVRouteSegment* s : through) {
            onSweptLines.push_back({static_cast<int32_t>(s - grid.data()), {along, qIndex, static_cast<int32_t>(order)}});
          }
        } else {
          scan(q, qIndex, static_cast<int32_t>(order), vertical ? columns : rows, vertical);
        }
      }
    }
    // Candidates bucketed by line, each bucket then sorted along its line.
    std::vector<int32_t> bucketStart(grid.size() + 1, 0);
    for (const auto& [line, candidate] : onSweptLines) ++bucketStart[static_cast<size_t>(line) + 1];
    for (size_t i = 1; i < bucketStart.size(); ++i) bucketStart[i] += bucketStart[i - 1];
    std::vector<LineCandidate> byLine(onSweptLines.size());
    {
      std::vector<int32_t> fill(bucketStart.begin(), bucketStart.end() - 1);
      for (const auto& [line, candidate] : onSweptLines) byLine[static_cast<size_t>(fill[static_cast<size_t>(line)]++)] = candidate;
    }
    std::vector<LineCandidate> heaviest;
    for (size_t line = 0; line < grid.size(); ++line) {
      auto first = byLine.begin() + bucketStart[line];
      auto last = byLine.begin() + bucketStart[line + 1];
      if (first == last) continue;
      int32_t topWeight = INT32_MIN;
      for (auto it = first; it != last; ++it) topWeight = std::max(topWeight, nodes[static_cast<size_t>(it->index)].weight);
      // Lighter nodes of the previous wave can win nothing on this line.
      heaviest.clear();
      for (auto it = first; it != last; ++it) {
        if (nodes[static_cast<size_t>(it->index)].weight == topWeight) heaviest.push_back(*it);
      }
      std::sort(heaviest.begin(), heaviest.end(),
                [](const LineCandidate& l, const LineCandidate& r) { return l.along < r.along; });
      const KVRouteSegment& segment = grid[line];
      bool vertical = segment.vertical != 0;
      const OpenNodeGroups& groups = vertical ? columns : rows;
      const std::vector<OpenNodeEntry>& group =
          groups.groups[static_cast<size_t>(groups.groupOf[static_cast<size_t>(heaviest[0].index)])];
      SweepLine(segment, heaviest, group, nodes, [&](int32_t pIndex, const LineCandidate& from, double cost) {
        offer(pIndex, topWeight + segment.kind, cost, nodes[static_cast<size_t>(from.index)], from.order);
      }, [&](const LineCandidate& from) {
        const KVRouteNode& q = nodes[static_cast<size_t>(from.index)];
        collectThrough(q, vertical ? verticalLines : horizontalLines, vertical);
        scan(q, from.index, from.order, groups, vertical);
      });
    }
    if (reached.empty()) {
      endNode.level = 1;
      endNode.predecessor = nodes[0].id;
      return false;
    }
    // The next wave walks its nodes in list order: every node of this wave, by index.
    frontier.clear();
    for (size_t i = 0; i < nodes.size(); ++i) {
      if (nodes[i].level == w) frontier.push_back(static_cast<int32_t>(i));
    }
    columns.Compact(nodes);
    rows.Compact(nodes);
  }
}
