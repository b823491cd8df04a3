// SPDX-License-Identifier: GPL-3.0-or-later
#include "RegionFields.h"

#include "Simulation.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {

QSpinBox* AddField(QHBoxLayout* row, const QString& caption, int most, QWidget* parent)
{
    auto* label = new QLabel(caption, parent);
    auto* box = new QSpinBox(parent);
    box->setRange(0, most);
    // Typed in, or stepped with the arrow keys; buttons beside four small
    // numbers would make the window wider than the picture's room allows.
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    label->setBuddy(box);
    row->addWidget(label);
    row->addWidget(box);
    return box;
}

}  // namespace

RegionFields::RegionFields(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(tr("範囲:"), this));
    // Corners run to one less than the frame's size and sizes to the whole frame: were FrameWidth
    // 640, X would run 0 to 639 and width 0 to 640.
    left = AddField(row, tr("&X"), FrameWidth - 1, this);
    top = AddField(row, tr("&Y"), FrameHeight - 1, this);
    width = AddField(row, tr("幅(&W)"), FrameWidth, this);
    height = AddField(row, tr("高さ(&E)"), FrameHeight, this);
    row->addStretch();
    // Qt shows the special value text in place of the minimum, so 0 is what shows as the dash.
    for (QSpinBox* box : {width, height})
        box->setSpecialValueText(QStringLiteral("—"));
    for (QSpinBox* box : {left, top, width, height}) {
        box->setAccelerated(true);
        // Every change, typed or stepped, re-reads all four boxes in Edited.
        connect(box, &QSpinBox::valueChanged, this, &RegionFields::Edited);
    }
}

void RegionFields::Show(const std::optional<QRect>& region)
{
    // With no region, X and Y keep what they show and only width and height go to 0, so the corner
    // last shown stays for the next region typed.
    const int values[] = {region ? region->x() : left->value(), region ? region->y() : top->value(),
                          region ? region->width() : 0, region ? region->height() : 0};
    QSpinBox* const boxes[] = {left, top, width, height};
    for (int i = 0; i < 4; ++i) {
        if (boxes[i]->hasFocus() || boxes[i]->value() == values[i])
            continue;
        // Blocked so that showing a region does not echo back as RegionEdited.
        const QSignalBlocker quiet(boxes[i]);
        boxes[i]->setValue(values[i]);
    }
}

void RegionFields::Edited()
{
    // Either size at 0 means no region, whatever X and Y hold.
    if (width->value() == 0 || height->value() == 0) {
        emit RegionEdited(std::nullopt);
        return;
    }
    // The four values as they stand: X 10, Y 20, width 5, height 3 give a rect whose right is 14
    // and bottom 22.
    emit RegionEdited(QRect(left->value(), top->value(), width->value(), height->value()));
}
