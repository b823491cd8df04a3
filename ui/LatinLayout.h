// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// The windows in a language of Latin letters (languages/languages.txt
// says which), where the designed Japanese faces and places do not suit
// the text. Nothing changes in the windows of any other language.

// Group captions and the magnitude's unit in a proportional Latin face:
// the designed fixed-pitch Japanese Gothic sets Latin letters like a
// typewriter, and the Mincho the unit in a serif. Value boxes and other
// controls inside the groups keep their designed faces.
void UseLatinCaptionFaces(QWidget* form);

// The manual's terms end a gap short of their explanations, which start at
// x = 112: a translated term longer than the designed Japanese one is moved
// left instead of running into its explanation.
void SeparateTermsFromExplanations(QWidget* manual);
