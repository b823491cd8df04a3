// SPDX-License-Identifier: GPL-3.0-or-later
#include "FrameImage.h"

#include "PixelGrid.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <algorithm>
#include <new>

FrameImage::FrameImage(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
}

QImage& FrameImage::Picture()
{
    if (picture.isNull())
        picture = QImage(size(), QImage::Format_RGB32);
    // QImage reports a failed allocation with a null image, whose rows are
    // null pointers; the painting would write through them. Thrown instead,
    // it reaches the error box like any other failure of a handler.
    if (picture.isNull())
        throw std::bad_alloc();
    return picture;
}

void FrameImage::paintEvent(QPaintEvent* event)
{
    if (picture.isNull())
        return;
    // Drawn device pixel by device pixel, by the rule the pointer is read
    // with, so that on a scaled screen, 1.5 as well as 2, the readout names
    // the pixel that is drawn under the pointer.
    QPainter painter(this);
    const QTransform toDevice = painter.deviceTransform();
    if (!toDevice.isAffine() || toDevice.m12() != 0 || toDevice.m21() != 0) {
        painter.drawImage(rect(), picture);
        return;
    }
    const PixelGrid grid(toDevice);
    const QRect area = toDevice.mapRect(QRectF(event->rect())).toAlignedRect() & grid.DevicePixelsOf(picture.rect());
    if (area.isEmpty())
        return;
    painter.setWorldTransform(toDevice.inverted());
    painter.drawImage(area.topLeft(), grid.Render(picture, area, selection));
}

void FrameImage::SetSelection(const std::optional<QRect>& pixels)
{
    const std::optional<QRect> inside = pixels ? std::optional(*pixels & rect()) : std::nullopt;
    const std::optional<QRect> next = inside && !inside->isEmpty() ? inside : std::nullopt;
    if (next == selection)
        return;
    selection = next;
    update();
    emit SelectionChanged();
}

namespace {

// Keeps the pointer's last position in the window, as the window had it.
class PointerInWindow : public QObject {
public:
    PointerInWindow(QObject* parent, std::optional<QPointF>& last) : QObject(parent), last(last) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseMove || type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease)
            last = static_cast<QMouseEvent*>(event)->scenePosition();
        return false;
    }

private:
    std::optional<QPointF>& last;
};

}  // namespace

void FrameImage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (QWindow* handle = window()->windowHandle(); handle && handle != watchedWindow) {
        handle->installEventFilter(new PointerInWindow(this, lastInWindow));
        watchedWindow = handle;
    }
}

QPoint FrameImage::PixelAt(const QMouseEvent* event) const
{
    // Qt gives a widget the pointer's position rounded to whole logical
    // pixels; on a scaled screen the pointer lies between them, on one of
    // the device pixels a picture pixel spans. The window had the position
    // with its fraction, and so has the event as a rule (though not the one
    // Qt makes up when the pointer enters this widget). Either only when it
    // is the same position; an event sent straight to this widget carries
    // only its own.
    const QPoint offset = mapTo(window(), QPoint(0, 0));
    const auto same = [&](QPointF inWindow) { return QPointF(inWindow.toPoint() - offset) == event->position(); };
    QPointF at = event->position();
    if (same(event->scenePosition()))
        at = event->scenePosition() - QPointF(offset);
    else if (lastInWindow && same(*lastInWindow))
        at = *lastInWindow - QPointF(offset);
    // Positions may also lie off the picture, left of and above it too, while
    // a held button keeps reporting them: the rule rounds down there as well
    // (-0.4 is already outside).
    const qreal ratio = devicePixelRatioF();
    const PixelGrid grid(QPointF(offset) * ratio, ratio);
    return grid.PixelAt(grid.DeviceAt(at));
}

void FrameImage::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    dragAnchor = PixelAt(event);
    pressedAt = event->position();
    dragged = false;
}

void FrameImage::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !dragAnchor)
        return QWidget::mouseReleaseEvent(event);
    dragAnchor.reset();
    if (!dragged)
        ClearSelection();
}

void FrameImage::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pixel = PixelAt(event);
    emit MouseMoved(pixel.x(), pixel.y());
    if (!dragAnchor || !(event->buttons() & Qt::LeftButton))
        return;
    // A hand that shakes a little while clicking has not dragged.
    if (!dragged && (event->position() - pressedAt).manhattanLength() < QApplication::startDragDistance())
        return;
    dragged = true;
    // Both corner pixels belong to the region, whichever way the drag went
    // (QRect::normalized() would leave them out of a backward drag); beyond
    // the picture's edge it stops at the edge.
    const QPoint topLeft(std::min(dragAnchor->x(), pixel.x()), std::min(dragAnchor->y(), pixel.y()));
    const QPoint bottomRight(std::max(dragAnchor->x(), pixel.x()), std::max(dragAnchor->y(), pixel.y()));
    SetSelection(QRect(topLeft, bottomRight));
}
