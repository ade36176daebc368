#pragma once
// What the user sees: the whole screen as a picture, and the page and the marks drawn on it found
// in that picture.
#include <optional>
#include <string>
#include <vector>

#include <QImage>
#include <QRect>

class KVXSession;

// The root window as the user sees it now (a null picture when import fails).
QImage GrabScreen(const KVXSession& session);

// The pages visible in the picture: the white-and-grid paper regions, largest first. Regions
// smaller than minimumArea pixels (text fields, icons) are left out.
std::vector<QRect> FindPages(const QImage& screen, int minimumArea = 40000);
// The largest page, or an empty rectangle.
QRect FindPage(const QImage& screen);
// The zoom combo's field: the first white edit field of the bars above the page.
QRect ZoomField(const QImage& screen);
// Runs of dark columns on the bar row of `row`, right of it, runs closer than a few pixels joined
// (the words of a caption and its arrow); runs narrower than `minimumWidth` left out.
std::vector<QRect> DarkRunsRightOf(const QImage& screen, const QRect& row, int minimumWidth = 1);

// The bounding box of the pixels inside area that differ between the two pictures.
QRect ChangedBox(const QImage& before, const QImage& after, const QRect& area, int threshold = 60);
// The number of pixels inside area that differ.
int ChangedCount(const QImage& before, const QImage& after, const QRect& area, int threshold = 60);
// The pixels inside area that differ, as a mask of after's size (1 where changed).
std::vector<unsigned char> ChangedMask(const QImage& before, const QImage& after, const QRect& area,
                                       int threshold = 60);
// The bounding box of the pixels inside area darker than the paper (ink of a printed page).
QRect InkBox(const QImage& picture, const QRect& area, int threshold = 200);
// Where pixels of the highlight colour of menus and selections lie: the largest block of them
// inside area.
QRect HighlightBox(const QImage& screen, const QRect& area);

// The box of the pixels of exactly this colour inside area; empty when there are none.
QRect ColourBox(const QImage& screen, const QRect& area, QRgb colour);

// Whether the pixel is the colour, give or take a little anti-aliasing.
bool IsColour(QRgb pixel, QRgb colour);
// A point well inside the first cell of the colour in area, reading rows from the top; none
// when area holds no pixel of it.
std::optional<QPoint> CellOfColour(const QImage& screen, const QRect& area, QRgb colour);

// The row of the docked panels' caption groove down column x between top and bottom: a thin dark
// line, running on left of x, with the light bar face a few pixels above and below it (a window's
// title bar is dark below its edge); -1 when none.
int PanelCaptionGrooveRow(const QImage& screen, int x, int top, int bottom);

// The left edge of the docked panels' container whose caption groove runs through (x, caption):
// the first line left of the groove's left end; -1 when the groove does not pass there.
int PanelContainerLeft(const QImage& screen, int x, int caption);
// The lines between the tabs of a panel holder along row y (just below the tabs' top edge) from
// left to right: each tab lies between two that follow each other.
std::vector<int> PanelTabEdges(const QImage& screen, int left, int right, int y);
// How far apart the rows of a panel holder's tabs lie: the tabs that do not fit one row go on
// in more rows, and the holder's page starts that much lower for each.
inline constexpr int kPanelTabRowPitch = 26;
// The middles of a panel holder's tabs in their order, row after row: the first row crosses y
// (just below the tabs' top edge), the others follow kPanelTabRowPitch apart and start where it
// does; the holder's page begins below the last.
std::vector<QPoint> PanelTabMiddles(const QImage& screen, int left, int right, int y, int* rows);

// Writes the picture beside the test's other files for a person to look at after a failure.
std::string KeepPicture(const QImage& picture, const std::string& name);

std::string Describe(const QRect& rect);
