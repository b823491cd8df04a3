// SPDX-License-Identifier: GPL-3.0-or-later
#include "ThemeContrast.h"

#include <qdrawutil.h>
#include <QApplication>
#include <QCommonStyle>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QRegion>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>
#include <QStyleOptionHeader>
#include <QStyleOptionSlider>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// Below this, a frame line is as good as not there.
constexpr double VisibleLine = 2.0;
// A style whose frame has no pixel this far from the window's colour draws
// none.
constexpr double SeenAtAll = 1.5;
// Text needs this much (WCAG AA).
constexpr double ReadableText = 4.5;

double Luminance(const QColor& colour)
{
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

QColor Halfway(const QColor& a, const QColor& b)
{
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

// Whether `style` draws a group box's frame that can be seen on the
// window's colour: a captionless group drawn on a patch of that colour and
// looked at.
bool DrawsVisibleGroupFrame(const QStyle* style, const QPalette& palette)
{
    QImage patch(40, 40, QImage::Format_RGB32);
    const QColor window = palette.color(QPalette::Window);
    patch.fill(window);
    QStyleOptionGroupBox group;
    group.rect = patch.rect().adjusted(4, 4, -4, -4);
    group.palette = palette;
    group.state = QStyle::State_Enabled;
    group.subControls = QStyle::SC_GroupBoxFrame;
    group.lineWidth = 1;
    {
        QPainter painter(&patch);
        style->drawComplexControl(QStyle::CC_GroupBox, &group, &painter);
    }
    for (int y = 0; y < patch.height(); ++y)
        for (int x = 0; x < patch.width(); ++x)
            if (Contrast(patch.pixelColor(x, y), window) >= SeenAtAll)
                return true;
    return false;
}

// The colour most pixels of `image` have: the ground its text is drawn on.
QColor Ground(const QImage& image)
{
    QHash<QRgb, int> seen;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++seen[image.pixel(x, y)];
    QRgb most = image.pixel(0, 0);
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        if (it.value() > seen.value(most))
            most = it.key();
    return QColor(most);
}

// The contrast of the label of one of `header`'s sections as `style` draws
// it, in the active window or in another: its strongest pixel against the
// section's ground.
double HeaderLabelContrast(const QStyle* style, const QHeaderView* header, bool active)
{
    QImage patch(80, header->fontMetrics().height() + 8, QImage::Format_RGB32);
    patch.fill(header->palette().color(QPalette::Window));
    QStyleOptionHeader section;
    section.initFrom(header);
    section.rect = patch.rect();
    section.text = QStringLiteral("MW画");
    section.textAlignment = Qt::AlignCenter;
    section.state = QStyle::State_Enabled | QStyle::State_Raised | QStyle::State_Horizontal;
    section.palette.setCurrentColorGroup(active ? QPalette::Active : QPalette::Inactive);
    if (active)
        section.state |= QStyle::State_Active;
    {
        QPainter painter(&patch);
        painter.setFont(header->font());
        style->drawControl(QStyle::CE_Header, &section, &painter, header);
    }
    const QColor ground = Ground(patch);
    double most = 1;
    for (int y = 0; y < patch.height(); ++y)
        for (int x = 0; x < patch.width(); ++x)
            most = std::max(most, Contrast(patch.pixelColor(x, y), ground));
    return most;
}

// Header sections as the application's style draws them, with their labels
// drawn plainly in the palette's button text colour, as Qt's common style
// draws them.
class PlainHeaderLabels : public QProxyStyle {
public:
    PlainHeaderLabels() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (element == CE_HeaderLabel)
            QCommonStyle::drawControl(element, option, painter, widget);
        else
            QProxyStyle::drawControl(element, option, painter, widget);
    }
};

// Adds an etched frame in visible shades to every group box, for a style
// that draws none that shows.
class VisibleGroupFrames : public QProxyStyle {
public:
    VisibleGroupFrames() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || !group)
            return;
        const QRect frame = subControlRect(control, option, SC_GroupBoxFrame, widget);
        const QRect caption = subControlRect(control, option, SC_GroupBoxLabel, widget);
        painter->save();
        painter->setClipRegion(QRegion(frame).subtracted(caption.adjusted(-2, 0, 2, 0)));
        qDrawShadeRect(painter, frame, WithVisibleShades(option->palette), true, 1);
        painter->restore();
    }
};

}  // namespace

double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette WithVisibleShades(const QPalette& palette)
{
    QPalette shaded = palette;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor window = palette.color(group, QPalette::Window);
        if (Contrast(palette.color(group, QPalette::Dark), window) < VisibleLine)
            shaded.setColor(group, QPalette::Dark, Halfway(palette.color(group, QPalette::WindowText), window));
    }
    return shaded;
}

QString StyleWithClassicScrollBars()
{
    const QStyle* style = QApplication::style();
    QStyleOptionSlider bar;
    bar.orientation = Qt::Horizontal;
    bar.rect = QRect(0, 0, 90, 20);
    bar.minimum = 0;
    bar.maximum = 8;
    bar.sliderPosition = bar.sliderValue = 4;
    bar.singleStep = bar.pageStep = 1;
    bar.state = QStyle::State_Enabled | QStyle::State_Horizontal;
    bar.subControls = QStyle::SC_All;
    const QRect arrow = style->subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarAddLine);
    return arrow.isEmpty() ? QStringLiteral("Fusion") : style->name();
}

void KeepTextsReadableWhenInactive(QWidget* form)
{
    QPalette palette = form->palette();
    bool changed = false;
    const std::pair<QPalette::ColorRole, QPalette::ColorRole> pairs[] = {
        {QPalette::WindowText, QPalette::Window},
        {QPalette::Text, QPalette::Base},
        {QPalette::ButtonText, QPalette::Button},
    };
    for (const auto& [text, ground] : pairs) {
        if (Contrast(palette.color(QPalette::Inactive, text), palette.color(QPalette::Inactive, ground))
            >= ReadableText)
            continue;
        palette.setColor(QPalette::Inactive, text, palette.color(QPalette::Active, text));
        palette.setColor(QPalette::Inactive, ground, palette.color(QPalette::Active, ground));
        changed = true;
    }
    if (changed)
        form->setPalette(palette);
}

void KeepHeaderLabelsReadable(QHeaderView* header)
{
    const QStyle* style = header->style();
    if (std::min(HeaderLabelContrast(style, header, true), HeaderLabelContrast(style, header, false)) >= ReadableText)
        return;
    auto* plain = new PlainHeaderLabels;
    plain->setParent(header);
    header->setStyle(plain);
}

void ShowGroupFrames(QWidget* form)
{
    if (DrawsVisibleGroupFrame(QApplication::style(), QApplication::palette()))
        return;
    auto* style = new VisibleGroupFrames;
    style->setParent(form);
    for (QGroupBox* group : form->findChildren<QGroupBox*>())
        group->setStyle(style);
}
