// The sixty built-in arrowheads. Each head is written as its attach distance, bounds, line-to-tip
// flag and figures; a figure is "f" (filled) or "o" (open) followed by its start point and path,
// where "x,y" is a line to that point and "e l,t,r,b" a whole ellipse in that box starting at its
// right-hand point. Figures are separated by ';'.
#include <cstdlib>

#include "model/base/draw/arrow.h"

namespace {

// The figures stay as text in string literals, so the whole table is a compile-time constant and
// no path element is allocated until BuiltInArrows first runs.
struct KVArrowShape {
  // Only x is stored, because the built-in heads all join their line on the axis; BuildArrow
  // supplies y = 0.
  int32_t attachX;
  RECT bounds;
  bool lineToTip;
  const char* figures;
};

// Position is the key: line-end code n uses entry n - 1, so moving or inserting a row changes the
// head behind existing codes. A missing row would leave a null figures pointer for BuildArrow to
// read through. Attach distance and bounds are copied as written, not derived, so they must be
// kept in step with the figures: code 5 attaches at 35, the x of its notch point 35,0, so a line
// cut back there ends in the notch.
constexpr KVArrowShape kBuiltInArrowShapes[kBuiltInArrowCount] = {
    {20, {0, -20, 20, 20}, true, "o 20,20 0,0 20,-20"},
    {20, {0, -20, 20, 20}, false, "f 20,20 0,0 20,-20 20,20"},
    {40, {0, -20, 40, 20}, true, "o 40,20 0,0 40,-20"},
    {40, {0, -20, 40, 20}, false, "f 40,20 0,0 40,-20 40,20"},
    {35, {0, -20, 40, 20}, false, "f 40,20 0,0 40,-20 35,0"},
    {45, {0, -20, 45, 20}, false, "f 40,20 0,0 40,-20 45,0"},
    {40, {0, -20, 40, 20}, true, "o 40,20 20,7 0,0 20,-7 40,-20"},
    {35, {0, -20, 40, 20}, false, "f 40,20 26,10 0,0 26,-10 40,-20 35,-10 35,10"},
    {15, {-15, -15, 15, 15}, true, "o -15,15 15,-15"},
    {3, {0, -16, 3, 16}, false, "o 3,16 3,-16"},
    {15, {-15, -15, 15, 15}, true, "o -15,-15 15,15"},
    {15, {-15, -15, 15, 15}, false, "f 15,0 e -15,-15,15,15"},
    {15, {-15, -15, 15, 15}, false, "o 15,0 e -15,-15,15,15"},
    {15, {-15, -15, 15, 15}, false, "f -15,-15 15,-15 15,15 -15,15"},
    {15, {-15, -15, 15, 15}, false, "o -15,-15 15,-15 15,15 -15,15 -15,-15"},
    {50, {0, -20, 50, 20}, true, "o 50,20 0,0 50,-20"},
    {50, {0, -20, 50, 20}, false, "f 50,20 0,0 50,-20"},
    {50, {0, -20, 50, 20}, false, "o 50,20 0,0 50,-20 50,20"},
    {20, {0, -20, 20, 20}, false, "o 20,20 0,0 20,-20 20,20"},
    {40, {0, -20, 40, 20}, false, "o 0,0 40,20 40,-20 0,0"},
    {35, {0, -20, 40, 20}, false, "o 40,20 0,0 40,-20 35,0 40,20"},
    {45, {0, -20, 45, 20}, false, "o 40,20 0,0 40,-20 45,0 40,20"},
    {35, {0, -20, 40, 20}, false, "o 40,20 26,10 0,0 26,-10 40,-20 35,-10 35,10 40,20"},
    {24, {0, -12, 24, 12}, false, "f 0,0 12,12 24,0 12,-12"},
    {24, {0, -12, 24, 12}, false, "o 0,0 12,12 24,0 12,-12 0,0"},
    {30, {0, -15, 60, 15}, false, "f 0,0 30,15 60,0 30,-15 0,0"},
    {60, {0, -15, 60, 15}, false, "o 0,0 30,15 60,0 30,-15 0,0"},
    {40, {0, -18, 40, 18}, true, "o 40,18 0,0 40,-18; o 0,18 0,-18"},
    {40, {3, -18, 40, 18}, false, "o 40,18 3,0 40,-18 40,18; o 3,18 3,-18"},
    {15, {0, -10, 15, 10}, true, "o 0,0 15,0 15,10 0,10; o 15,0 15,-10 0,-10"},
    {40, {0, -15, 40, 15}, true, "o 40,15 0,-15"},
    {40, {0, -15, 40, 15}, true, "o 40,-15 0,15"},
    {20, {0, -15, 20, 15}, true, "o 20,15 20,-15"},
    {30, {0, -15, 30, 15}, true, "o 20,15 20,-15; o 30,15 30,-15"},
    {40, {0, -15, 40, 15}, true, "o 20,15 20,-15; o 30,15 30,-15; o 40,15 40,-15"},
    {30, {0, -15, 30, 15}, true, "o 0,15 30,0 0,-15"},
    {30, {0, -15, 30, 15}, true, "o 0,15 30,0 0,-15; o 30,15 30,-15"},
    {60, {0, -15, 60, 15}, false, "f 0,0 30,15 30,-15; f 30,0 60,15 60,-15"},
    {60, {0, -15, 60, 15}, false, "o 0,0 30,15 30,0 60,15 60,-15 30,0 30,-15 0,0"},
    {60, {0, -15, 60, 15}, true, "o 30,15 0,0 30,-15; o 60,15 30,0 60,-15"},
    {40, {0, -15, 40, 15}, true, "o 30,15 0,0 30,-15; o 40,15 40,-15"},
    {70, {0, -15, 70, 15}, true, "o 30,15 0,0 30,-15; o 60,15 30,0 60,-15; o 70,15 70,-15"},
    {30, {0, -15, 30, 0}, true, "f 0,0 15,-15 30,0 0,0"},
    {30, {0, 0, 30, 15}, true, "f 0,0 15,15 30,0 0,0"},
    {30, {0, -15, 30, 0}, false, "o 0,0 15,-15 30,0 0,0"},
    {30, {0, 0, 30, 15}, false, "o 0,0 15,15 30,0 0,0"},
    {60, {0, -15, 60, 15}, false, "o 0,15 30,0 0,-15; o 0,0 30,0; o 60,0 e 30,-15,60,15"},
    {60, {0, -15, 60, 15}, true, "o 0,15 30,0 0,-15; f 60,0 e 30,-15,60,15"},
    {65, {0, -15, 65, 15}, false, "o 15,10 15,-10; o 0,0 35,0; o 65,0 e 35,-15,65,15"},
    {65, {0, -15, 65, 15}, true, "o 15,10 15,-10; f 65,0 e 35,-15,65,15"},
    {45, {-15, -15, 45, 15}, false, "o 15,0 e -15,-15,15,15; o 15,0 45,15 45,-15 15,0"},
    {45, {-15, -15, 45, 15}, false, "f 15,0 e -15,-15,15,15; o 15,0 45,15 45,-15 15,0"},
    {30, {-15, -15, 30, 15}, false, "o 15,0 e -15,-15,15,15; o 30,10 30,-10; o 15,0 30,0"},
    {30, {-15, -15, 30, 15}, true, "f 15,0 e -15,-15,15,15; o 30,10 30,-10"},
    {45, {-15, -15, 45, 15}, false,
     "o 15,0 e -15,-15,15,15; o 30,10 30,-10; o 45,10 45,-10; o 15,0 45,0"},
    {45, {-15, -15, 45, 15}, true, "f 15,0 e -15,-15,15,15; o 30,10 30,-10; o 45,10 45,-10"},
    {60, {-15, -15, 60, 15}, false,
     "o 15,0 e -15,-15,15,15; o 30,10 30,-10; o 45,10 45,-10; o 60,10 60,-10; o 15,0 60,0"},
    {60, {-15, -15, 60, 15}, true,
     "f 15,0 e -15,-15,15,15; o 30,10 30,-10; o 45,10 45,-10; o 60,10 60,-10"},
    {45, {-15, -15, 45, 15}, false, "o 15,0 e -15,-15,15,15; o 15,15 45,0 15,-15 15,15"},
    {45, {-15, -15, 45, 15}, false, "f 15,0 e -15,-15,15,15; o 15,15 45,0 15,-15 15,15"},
};

// Reads "x,y" or "l,t,r,b" integers separated by commas from `text`, advancing it.
int32_t ReadArrowNumber(const char*& text) {
  // One comma after the number is consumed, a blank or ';' is not. From "20,-20" the first call
  // returns 20 and moves to the minus sign; the second returns -20 and stops behind the last
  // digit.
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  text = *end == ',' ? end + 1 : end;
  return static_cast<int32_t>(value);
}

void SkipArrowBlanks(const char*& text) {
  while (*text == ' ') ++text;
}

// Reads one figure and leaves text on the ';' or closing zero that ended it. On entry text must
// stand on the figure's letter, not on a blank.
ArrowPoly ParseArrowFigure(const char*& text) {
  ArrowPoly figure;
  // Any letter but 'f' gives an open figure, so a closed outline made of lines has to repeat its
  // start point, as "o 20,20 0,0 20,-20 20,20" does.
  figure.filled = *text == 'f' ? 1 : 0;
  ++text;
  SkipArrowBlanks(text);
  figure.start.x = ReadArrowNumber(text);
  figure.start.y = ReadArrowNumber(text);
  // Each pass must consume something. A character that is neither 'e' nor the start of a number
  // would leave text in place and the loop would not end, so the table may hold no other here.
  for (SkipArrowBlanks(text); *text != '\0' && *text != ';'; SkipArrowBlanks(text)) {
    if (*text == 'e') {
      ++text;
      SkipArrowBlanks(text);
      RECT box;
      box.left = ReadArrowNumber(text);
      box.top = ReadArrowNumber(text);
      box.right = ReadArrowNumber(text);
      box.bottom = ReadArrowNumber(text);
      // A sweep from angle 0 begins at the right-hand middle of the box, so the figure's start
      // must be that point, as 15,0 is for the box -15,-15,15,15; another start would add a line
      // to the ellipse.
      figure.elements.push_back(std::make_unique<ArrowPathSegmentArc>(box, 0, 360));
    } else {
      // Each call advances text, so x and y are read in separate statements; as arguments of one
      // call they could be evaluated in either order.
      const int32_t x = ReadArrowNumber(text);
      const int32_t y = ReadArrowNumber(text);
      figure.elements.push_back(std::make_unique<ArrowPathSegmentLine>(x, y));
    }
  }
  return figure;
}

CKVArrow BuildArrow(const KVArrowShape& shape) {
  CKVArrow head;
  head.attach = {shape.attachX, 0};
  head.bounds = shape.bounds;
  head.lineToTip = shape.lineToTip ? 1 : 0;
  // Parsing moves text, so the loop has no step of its own. In "o 40,18 0,0 40,-18; o 0,18 0,-18"
  // the first pass ends on the second 'o'.
  for (const char* text = shape.figures; *text != '\0';) {
    head.figures.push_back(ParseArrowFigure(text));
    if (*text == ';') ++text;
    SkipArrowBlanks(text);
  }
  return head;
}

}  // namespace

const std::vector<CKVArrow>& BuiltInArrows() {
  // A function-local static is built once, even when several threads make the first call, and
  // later calls return the same vector.
  static const std::vector<CKVArrow> heads = [] {
    std::vector<CKVArrow> built;
    built.reserve(kBuiltInArrowCount);
    for (const KVArrowShape& shape : kBuiltInArrowShapes) built.push_back(BuildArrow(shape));
    return built;
  }();
  return heads;
}
