// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The header cards of an exported FITS image, in the words that astronomy
// programs read: what kind of frame it is, how it was taken, which way up.

#include "Cfitsio.h"
#include "ExportFrame.h"
#include "PressLog.h"
#include "SetPlace.h"

// Writes the cards that follow the image's own (BITPIX, NAXISn, BZERO).
// Nothing depends on when or where the file is made, so the same presses
// give the same cards.
// With `place`, the file is one of a set and also carries the cards that
// calibration software sorts and matches a set's frames by (FRAMENUM,
// EXPOSURE, XBINNING, YBINNING, CALSTAT); a single export has none of them.
// REQUIRES: log.exposure for the light and display frames; log.lastDark for
// the dark and bias frames.
void WriteFitsHeader(const Cfitsio& fits, fitsfile* file, ExportFrame frame, const PressLog& log, const SetPlace* place,
                     int* status);
