// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// --set DIR: every frame a press sequence makes, one FITS file each, in a
// folder per kind, for building master frames and stacks from one run.

#include "PressLog.h"
#include "StagedFiles.h"

#include <QByteArray>
#include <QString>

#include <vector>

class FrameSet {
public:
    // Takes the frames that the press just played and recorded in `log`
    // made: a light after Start (a bias, at 0 s); the dark, its bias and the
    // dark-processed light after a Dark processing that took effect; the
    // dark and its bias after a closed-shutter frame. At 0 s the dark is its
    // bias, pixel for pixel, and only the bias is taken. A Dark processing
    // without effect makes none. Returns an empty string or the reason a
    // file could not be made.
    QString Take(PressButton button, bool tookEffect, const PressLog& log);

    bool IsEmpty() const { return files.empty(); }

    // Stages every file in a folder of its kind under `dir`:
    // "lights/light_0001.fits", "darks/dark_0001.fits",
    // "biases/bias_0001.fits", "darksub/darksub_0001.fits", numbered from 1
    // in press order within the kind, with four digits or as many as the
    // kind's count needs. A folder holds one kind and nothing else, named
    // as Siril names a sequence, so that each one is a sequence for Siril
    // and a collection for ccdproc as it stands. Only the kinds the run made
    // get a folder. The press order across the whole set is in each file's
    // FRAMENUM card.
    QString Stage(const QString& dir, StagedFiles& out) const;

private:
    enum class Kind { Light, Dark, Bias, DarkSubtracted };
    struct File {
        Kind kind;
        QByteArray bytes;
    };
    std::vector<File> files;
};
