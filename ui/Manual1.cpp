// SPDX-License-Identifier: GPL-3.0-or-later
#include "Manual1.h"

#include "CaptionInBorderStyle.h"
#include "DesignedForm.h"
#include "LatinLayout.h"
#include "WindowKeys.h"
#include "ui_Manual1.h"

#include <QGroupBox>

Tmanual* manual = nullptr;

// Always a window of its own, even when given an owner: the owner only
// decides when it is destroyed.
Tmanual::Tmanual(QWidget* parent) : QWidget(parent, Qt::Window), ui(new Ui::Tmanual)
{
    ui->setupUi(this);
    FinishDesignedForm(this);
    SeparateTermsFromExplanations(this);
    // The card's rows start right below each caption, where Qt's own group
    // frame would cross them.
    auto* captionsInBorder = new CaptionInBorderStyle;
    captionsInBorder->setParent(this);
    for (QGroupBox* group : findChildren<QGroupBox*>())
        group->setStyle(captionsInBorder);
    // Only the main window's closing ends the program; closing this one just
    // hides it (and never deletes it, so it comes back where it was left).
    setAttribute(Qt::WA_QuitOnClose, false);
    connect(ui->Button1, &QPushButton::clicked, this, &Tmanual::Button1Click);
    CloseWithEscape(this);
}

Tmanual::~Tmanual()
{
    delete ui;
}

void Tmanual::Button1Click()
{
    close();
}
