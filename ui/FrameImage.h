// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <optional>

// An image that keeps its own picture and shows it unscaled from its
// top-left corner, so that whatever was drawn into it comes back after the
// window has been covered, moved or minimised. It reports the pointer
// position in picture pixels whenever the mouse moves over it, and also while
// a button pressed over it is held and the pointer has left it.
//
// Dragging with the left button selects a rectangle of pixels, whose outline
// is drawn over the picture (never into it) just outside the selected
// pixels (on the selected pixels themselves where the picture ends, so
// that all four sides show); a click without a drag clears it.
class FrameImage : public QWidget {
    Q_OBJECT
public:
    explicit FrameImage(QWidget* parent = nullptr);

    // The retained picture, created at the widget's size on first use. After
    // drawing into it, call update() to have it shown. Throws std::bad_alloc
    // when there is no memory for it.
    QImage& Picture();

    // The selected pixels, inside the picture; none when nothing is selected.
    std::optional<QRect> Selection() const { return selection; }
    void SetSelection(const std::optional<QRect>& pixels);
    void ClearSelection() { SetSelection(std::nullopt); }

signals:
    // Picture pixel under the pointer; may lie outside the picture while a
    // held button keeps the pointer captured.
    void MouseMoved(int x, int y);
    void SelectionChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Picture pixel drawn under the pointer.
    QPoint PixelAt(const QMouseEvent* event) const;

    QImage picture;
    QObject* watchedWindow = nullptr;     // the window whose pointer is kept
    std::optional<QPointF> lastInWindow;  // the pointer there, to the fraction
    std::optional<QRect> selection;
    std::optional<QPoint> dragAnchor;  // pixel where the left button went down
    QPointF pressedAt;                 // the pointer at that moment
    bool dragged = false;              // moved far enough to be a drag
};
