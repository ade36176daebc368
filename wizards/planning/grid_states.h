// The grid's mouse states: nothing pressed, over a row or column edge, dragging one, and
// selecting cells with the button down.
#pragma once

namespace kvwiz {

class CPPGridCross;

inline constexpr int kGridStateNothing = 0;
inline constexpr int kGridStateRowDivide = 1;
inline constexpr int kGridStateRowSizing = 2;
inline constexpr int kGridStateColDivide = 3;
inline constexpr int kGridStateColSizing = 4;
inline constexpr int kGridStateSelectCell = 5;

class CPPGridCrossState {
 public:
  explicit CPPGridCrossState(CPPGridCross* grid) : m_grid(grid) {}
  virtual ~CPPGridCrossState() = default;
  virtual int OnMouseMove(int mods, int x, int y);
  virtual int OnButtonUp(int, int, int) { return 0; }
  virtual int OnButtonDown(int, int, int) { return 0; }
  virtual int OnDoubleClick(int, int, int) { return 0; }
  virtual int GetCursorKind() const { return 1; }

  // What every grid's states share: the pointer's last place, where the button went down, the
  // cell pressed, and the row or column being sized with the edge it is sized from.
  struct Shared {
    int lastX = 0, lastY = 0;
    int pressX = 0, pressY = 0;
    int pressRow = -1, pressCol = -1;
    int sizedIndex = -1;
    int sizedStart = 0;
  };
  static Shared& Track();

 protected:
  CPPGridCross* m_grid;
};

// Makes the state object of the number.
CPPGridCrossState* MakeGridState(int state, CPPGridCross* grid);

}  // namespace kvwiz
