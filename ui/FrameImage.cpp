// SPDX-License-Identifier: GPL-3.0-or-later
#include "FrameImage.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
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
    // One picture pixel per logical pixel. On a high-density screen that is
    // several device pixels; sampling without smoothing keeps every grey
    // level exact instead of blending neighbours.
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(event->rect(), picture, event->rect());
    if (!selection)
        return;
    // A one-pixel line just outside the selected pixels, so that every pixel
    // measured stays visible. Yellow stands out on any grey.
    painter.setPen(QPen(QColor(255, 220, 0), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(selection->adjusted(-1, -1, 0, 0));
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

QPoint FrameImage::PixelAt(QPointF at)
{
    // Positions may be fractional on a scaled screen; the pixel that holds
    // the point is the one whose corner lies at or above and left of it, so
    // round down, never to nearest (599.6 is still pixel 599, -0.4 is
    // already outside).
    return {static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y()))};
}

void FrameImage::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    dragAnchor = PixelAt(event->position());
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
    const QPoint pixel = PixelAt(event->position());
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
