#pragma once
// What the user sees: the whole screen as a picture, and the page and the marks drawn on it found
// in that picture.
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

// Writes the picture beside the test's other files for a person to look at after a failure.
std::string KeepPicture(const QImage& picture, const std::string& name);

std::string Describe(const QRect& rect);
