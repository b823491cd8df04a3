// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window of frame `frame` goes on a screen whose free area is
// `area`: where it is when it fits there; otherwise moved by as little as
// will bring it inside, and when it is larger than the area, with its
// top-left corner (the title bar and the menus) at the area's.
QPoint PositionInside(const QRect& frame, const QRect& area);

// Where a window of frame size `size` goes beside the window `owner` (its
// frame) without covering `kept` (what of the owner must stay in sight):
// to the owner's right, else its left, below or above it, the first place
// where it lies inside `area` and off `kept`. Where the area leaves no such
// place, the place inside it that covers the least of `kept`.
QPoint PositionBeside(const QSize& size, const QRect& owner, const QRect& kept, const QRect& area);

// Each time `window` is about to be shown, it is moved inside the free
// area of its screen when its frame does not fit there; a window that fits
// keeps its designed place, or the place where the user left it.
void KeepOnScreen(QWidget* window);
