// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// --set DIR: every frame a press sequence makes, one FITS file each, numbered
// in press order, for building master frames and stacks from one run.

#include "PressLog.h"
#include "StagedFiles.h"

#include <QByteArray>
#include <QString>

#include <vector>

class FrameSet {
public:
    // Takes the frames that the press just played and recorded in `log`
    // made: a light after Start; the dark, its bias and the dark-processed
    // light after a Dark processing that took effect; the dark and its bias
    // after a closed-shutter frame. At 0 s the dark is its bias, pixel for
    // pixel, and only the bias is taken. A Dark processing without effect
    // makes none. Returns
    // an empty string or the reason a file could not be made.
    QString Take(PressButton button, bool tookEffect, const PressLog& log);

    bool IsEmpty() const { return files.empty(); }

    // Stages every file in `dir` as "0001-light-300s-minus10C-mag4.fits",
    // "0002-dark-300s-minus10C.fits", "0003-bias-0s-minus10C.fits",
    // "0004-light-darksub-300s-minus10C-mag4.fits", ...: four digits or as
    // many as the count needs, so that the names sort in press order.
    QString Stage(const QString& dir, StagedFiles& out) const;

private:
    struct File {
        QString kind;        // "light", "dark", "bias", "light-darksub"
        QString conditions;  // "300s-minus10C-mag4"
        QByteArray bytes;
    };
    std::vector<File> files;
};
