// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

class QHeaderView;
class QStyle;
class QWidget;

// What keeps the windows readable in a theme they were not designed for,
// a dark one above all. Where the theme already shows a thing, it is left
// as the theme draws it; only what would vanish is helped.

// WCAG's contrast ratio of two colours (1 to 21).
double Contrast(const QColor& a, const QColor& b);

// `palette` with a Dark shade that stands out from the window's colour, for
// frames drawn in the palette's shades (a dark theme's shades lie so close
// to its window colour that such frames vanish).
QPalette WithVisibleShades(const QPalette& palette);

// The name of a style that draws scroll bars with arrow buttons and a
// trough: the one the application uses, or Fusion where that one draws
// them as a bare thumb (as GNOME's Adwaita does).
QString StyleWithClassicScrollBars();

// Gives `form` the texts of its active window also while another window
// is active, where the theme dims them below a contrast of 4.5:1.
void KeepTextsReadableWhenInactive(QWidget* form);

// Draws `header`'s labels in the palette's text colour where the style
// draws them fainter than a contrast of 4.5:1 on their sections (Adwaita-Dark
// draws them halfway between the text's colour and the ground's).
void KeepHeaderLabelsReadable(QHeaderView* header);

// Gives the group boxes in `form` a visible frame where the application's
// style draws none that can be seen.
void ShowGroupFrames(QWidget* form);
