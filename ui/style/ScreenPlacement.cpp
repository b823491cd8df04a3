// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScreenPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

int Clamped(int start, int length, int areaStart, int areaLength)
{
    // Too long for the area: its start stays in sight.
    if (length >= areaLength)
        return areaStart;
    // Otherwise the start is pulled in by as little as fits: start 900, length 200 in an area from
    // 0, 1024 long, gives 824, so the end meets the area's end.
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

std::int64_t Covered(const QRect& window, const QRect& kept)
{
    const QRect common = window & kept;
    // Multiplied in 64 bits so a large overlap cannot overflow int; an empty overlap counts as
    // zero.
    return common.isEmpty() ? 0 : std::int64_t{common.width()} * common.height();
}

class OnScreenWhenShown : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Before the window is mapped, so it appears where it belongs.
        if (event->type() == QEvent::Show) {
            auto* window = static_cast<QWidget*>(watched);
            const QRect frame = window->frameGeometry();
            // The screen under the frame's centre; when the centre lies on no screen, the window's
            // own screen is used.
            const QScreen* screen = QGuiApplication::screenAt(frame.center());
            if (!screen)
                screen = window->screen();
            const QPoint place = PositionInside(frame, screen->availableGeometry());
            if (place != frame.topLeft())
                window->move(place);
        }
        // Returning false lets the Show event go on to the window as usual.
        return false;
    }
};

}  // namespace

QPoint PositionInside(const QRect& frame, const QRect& area)
{
    return {Clamped(frame.left(), frame.width(), area.left(), area.width()),
            Clamped(frame.top(), frame.height(), area.top(), area.height())};
}

QPoint PositionBeside(const QSize& size, const QRect& owner, const QRect& kept, const QRect& area)
{
    // Each candidate lines up with the owner's top or left edge and touches the owner without
    // overlapping it.
    const QPoint preferred[] = {
        {owner.right() + 1, owner.top()},
        {owner.left() - size.width(), owner.top()},
        {owner.left(), owner.bottom() + 1},
        {owner.left(), owner.top() - size.height()},
    };
    for (const QPoint& place : preferred) {
        const QRect window(place, size);
        // A candidate wins only if it lies wholly inside the area and covers none of `kept`.
        if (area.contains(window) && Covered(window, kept) == 0)
            return place;
    }
    // No room beside it: every place inside the area, a few pixels apart,
    // the one that covers least, and of those the nearest to the right.
    const QPoint first = PositionInside(QRect(preferred[0], size), area);
    // The last left and top at which the window still ends inside the area; a window larger than
    // the area has only the area's start.
    const int lastLeft = std::max(area.left(), area.right() + 1 - size.width());
    const int lastTop = std::max(area.top(), area.bottom() + 1 - size.height());
    QPoint best = first;
    std::int64_t least = Covered(QRect(first, size), kept);
    int nearest = 0;
    constexpr int Step = 4;
    // Steps of Step pixels, always ending on the last place: left 0 to lastLeft 10 tries 0, 4, 8,
    // 10.
    for (int left = area.left(); left <= lastLeft;
         left = left == lastLeft ? lastLeft + 1 : std::min(left + Step, lastLeft)) {
        for (int top = area.top(); top <= lastTop; top = top == lastTop ? lastTop + 1 : std::min(top + Step, lastTop)) {
            const std::int64_t covered = Covered(QRect(left, top, size.width(), size.height()), kept);
            const int distance = std::abs(left - first.x()) + std::abs(top - first.y());
            // A place replaces the best so far only when it covers strictly less, or the same but
            // lies nearer to `first` in horizontal plus vertical distance.
            if (covered < least || (covered == least && distance < nearest)) {
                best = {left, top};
                least = covered;
                nearest = distance;
            }
        }
    }
    return best;
}

void KeepOnScreen(QWidget* window)
{
    // The filter is a child of the window, so it is deleted with it.
    window->installEventFilter(new OnScreenWhenShown(window));
}
