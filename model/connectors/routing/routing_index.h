// The obstacle index of a page or group: one record per drawable that may stand in the way of a
// self-routing connector, with its obstacle box. Before a route it gathers that route's obstacles
// at its front and leaves the area the route may use in its route box.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "model/base/geometry/plane_geometry.h"
#include "model/connectors/routing/obstacle_grid.h"
#include "model/drawables/paint/routing_object.h"

struct KVRouteWork;

struct CKVObstacleRecord {
  KVRoutingObject* object = nullptr;
  uint8_t excluded = 0;
  uint8_t group = 0;
  KV_DRECT box;
  // Read from the object once a collection: later passes and the route work take them from here.
  KV_DRECT world;
  const void* parent = nullptr;
  int32_t layer = 0;
  int32_t id = 0;
  // Order of insertion: the router meets the obstacles of a route in this order, so that a route
  // does not depend on which routes were collected before it.
  uint64_t sequence = 0;
  // While the boxes are kept: the obstacle box as read, before a collection cuts `box` back, the
  // record's slot in the grid, and the collection that last took it up.
  KV_DRECT obstacle;
  uint8_t settled = 0;  // kept: false for boxes read again each time (HasSettledBoxes)
  uint32_t slot = 0;
  uint32_t collection = 0;
};

// The inputs of one obstacle collection.
struct KVObstacleQuery {
  KVRoutingObject* beginShape = nullptr;
  KVRoutingObject* endShape = nullptr;
  KV_DPOINT beginPoint;
  KV_DPOINT endPoint;
  int32_t layer = 0;
  bool avoid = true;  // "Flow Around Objects"
  const std::vector<int32_t>* exclusions = nullptr;
  const void* connectorParent = nullptr;
  int32_t beginType = 5;
  int32_t endType = 5;
};

class CKVRoutingIndex {
 public:
  // The document settings the collection reads.
  void SetSettings(int32_t kneeLimit, bool bypassGroups) {
    m_kneeLimit = kneeLimit;
    m_bypassGroups = bypassGroups;
  }
  // The placements' epoch (CKVChangeTracker::PlacementEpoch): while it stays the same and not 0,
  // the records' boxes read once are kept, with a grid over them that collections look through.
  // With 0 every collection reads every record.
  void SetBoxEpoch(uint64_t epoch) { m_boxEpoch = epoch; }

  void Insert(KVRoutingObject& object);
  void Remove(KVRoutingObject& object);
  // Forgets every record (the container's members are going away together).
  void Clear();
  // The record's position, or the record count when there is none.
  size_t FindRecord(const KVRoutingObject& object) const;
  size_t FindRecordById(int32_t id) const;
  // Whether the object has a record: one look-up, even while the positions wait to be renumbered.
  bool HoldsRecordOf(const KVRoutingObject& object) const { return m_positions.count(&object) != 0; }
  void ClearExclusions(uint8_t value);
  void MarkExclusions(const std::vector<int32_t>& ids);
  // Moves the route's obstacles to the front and answers how many there are.
  size_t CollectObstacles(const KVObstacleQuery& query);
  // Whether a record that the collection for `query` could take in, other than the one with id
  // `skipId`, has an obstacle box covering `point` (within the containment tolerance). A
  // collection only leaves records out and cuts their boxes back, so when this answers false no
  // obstacle it would collect covers the point: one pass over the records, without collecting.
  bool MayCollectCovering(const KVObstacleQuery& query, int32_t skipId, const KV_DPOINT& point);
  // Copies the first `count` records into the work's obstacles, with the route box and the
  // index's size: the glued shapes first, the others in their order of insertion.
  void FillRouteWork(size_t count, KVRouteWork& work) const;

  static bool BoxesNested(const KV_DRECT& a, const KV_DRECT& b);

  const std::vector<CKVObstacleRecord>& Records() const { return m_records; }
  const KV_DRECT& RouteBox() const { return m_routeBox; }
  bool IsChanged() const { return m_changed; }
  void ClearChanged() { m_changed = false; }

 private:
  void AppendRecord(KVRoutingObject& object, bool group);
  // Every reordering of the records goes through here, so that the positions stay true (or are
  // marked stale).
  void SwapRecords(size_t a, size_t b);
  void RenumberFrom(size_t first);
  // Renumbers the positions after a collection left them stale.
  void RefreshPositions();
  size_t PlaceAtFront(KVRoutingObject* shape, size_t position);
  // A glued end's shape with its boxes, read once a collection.
  struct GluedEnd {
    const KVRoutingObject* shape = nullptr;
    KV_DRECT world;
    KV_DRECT obstacle;
    KV_DPOINT point;
    int32_t connectType = 5;
    // The box of every coordinate of the boxes above and of the point grown by the containment
    // tolerance: a record wholly outside it is left as it is (none where a coordinate is not
    // finite).
    KV_DRECT reach;
    bool hasReach = false;
  };
  static void ReadRecord(CKVObstacleRecord& record);
  // The collection through the grid of kept boxes, taking in what the full pass takes in.
  size_t CollectNear(const KVObstacleQuery& query);
  // Reads every record and lays the grid, unless done in this epoch.
  void KeepBoxes();
  void DropKeptBoxes() { m_keptEpoch = 0; }
  // Whether the record at `position`, with these boxes and placing, answers MayCollectCovering.
  bool CoversForQuery(size_t position, const KV_DRECT& obstacle, const void* parent, int32_t layer, int32_t id,
                      const KVObstacleQuery& query, int32_t skipId, const KV_DPOINT& point) const;
  static GluedEnd ReadGluedEnd(const KVRoutingObject& shape, const KV_DPOINT& point, int32_t connectType);
  // The query's glued ends, read once for a whole collection.
  struct QueryGluedEnds {
    GluedEnd begin;
    GluedEnd end;
    bool hasBegin = false;
    bool hasEnd = false;
    const GluedEnd* Begin() const { return hasBegin ? &begin : nullptr; }
    const GluedEnd* End() const { return hasEnd ? &end : nullptr; }
  };
  static QueryGluedEnds ReadQueryGluedEnds(const KVObstacleQuery& query);
  bool KeepsGluedEnd(CKVObstacleRecord& record, const GluedEnd& end) const;
  // A group taken in stands for what its box holds or lies in.
  void ExcludeNestedInGroups(size_t front);
  // The checks of Accepts that no route box changes.
  bool StaysOut(const CKVObstacleRecord& record, const KVObstacleQuery& query) const;
  bool Accepts(CKVObstacleRecord& record, const KVObstacleQuery& query, const GluedEnd* begin,
               const GluedEnd* end) const;

  std::vector<CKVObstacleRecord> m_records;
  // Where each object's record stands: a page filled one member at a time, and every route's
  // collection, look records up by object, which must not walk the whole list.
  std::unordered_map<const KVRoutingObject*, size_t> m_positions;
  bool m_positionsStale = false;
  KV_DRECT m_routeBox;
  int32_t m_kneeLimit = 0;
  bool m_bypassGroups = false;
  bool m_changed = false;
  uint64_t m_nextSequence = 0;
  size_t m_groupRecords = 0;  // records of groups: without any, no collected box is a group's
  size_t m_gluedCount = 0;  // the glued shapes at the front after the last collection
  uint64_t m_boxEpoch = 0;
  uint64_t m_keptEpoch = 0;  // the epoch the kept boxes and the grid were read in; 0 none
  KVObstacleGrid m_grid;
  std::vector<uint32_t> m_slotPosition;  // while boxes are kept: each grid slot's record
  std::vector<KV_DRECT> m_gridBoxes;     // scratch of KeepBoxes
  uint32_t m_collectionMark = 0;
  std::vector<uint32_t> m_waiting;  // scratch of CollectNear: slots taken up, not yet meeting the route box
  // Scratch of FillRouteWork: collected positions by sequence, so that putting them in order of
  // insertion takes no sort while the sequences stay dense.
  mutable std::vector<uint32_t> m_bySequence;
};
