// The start screen's pictures, drawn at run time: the background with the product's name and the
// column headings, and each button's picture in its three states (away, pointer over, disabled).
// Button pictures stand on the transparent colour where their rounded corners leave the shape.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

inline const QColor kStartTransparentColour = QColor(0xFF, 0x00, 0xFF);

enum class KVStartPictureState { Normal, Hover, Third };

// What the small drawing at a button's left shows.
enum class KVStartGlyph { Network, Plan, Tool, Gallery };

QImage DrawStartBackground(QSize size);
// A template or gallery button: its glyph, its title and a line below naming where it leads.
QImage DrawStartButtonPicture(QSize size, const QString& title, const QString& note, KVStartGlyph glyph,
                              KVStartPictureState state);
QImage DrawStartCloseButtonPicture(QSize size, KVStartPictureState state);
// A line of text that looks like a link; drawn on the background's colour at `place`.
QImage DrawStartLinkPicture(QSize size, const QString& text, KVStartPictureState state);
