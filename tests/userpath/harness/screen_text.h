#pragma once
// Text the editor drew, read back from the screen: the glyphs of a font rendered here are matched
// against the ink of a line. The font is learnt from a text known to be on the screen, so the
// reading follows whatever face and size the editor shows.
#include <QImage>
#include <QRect>
#include <memory>
#include <string>
#include <vector>

class QGuiApplication;

// The framed panes of the status bar at the foot of the window, left to right; none when the
// window shows no status bar.
std::vector<QRect> FindStatusPanes(const QImage& screen, const QRect& window);

class KVScreenTextReader {
 public:
  KVScreenTextReader();
  ~KVScreenTextReader();

  // Learns the face, size and placement of the text drawn left-aligned and centred in `box`
  // from the text known to begin it; false when no face here draws it alike.
  bool Learn(const QImage& screen, const QRect& box, const std::string& knownStart);
  bool Learnt() const { return !m_glyphs.empty(); }
  // The line of text in the box as UTF-8, runs of blanks as one space; empty before Learn.
  std::string Read(const QImage& screen, const QRect& box) const;

 private:
  struct Glyph {
    std::string text;
    std::vector<int> darkness;  // column-major, box height rows, the ink columns only
    int width = 0;
  };
  std::unique_ptr<QGuiApplication> m_application;
  std::vector<Glyph> m_glyphs;
  int m_height = 0;
  int m_spaceGap = 3;
};
