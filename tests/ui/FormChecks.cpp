// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormChecks.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QtTest>

// The casts are tried in this order and the first match decides; QAction is not a widget, which is
// why the parameter is a QObject.
QString shownText(const QObject* control)
{
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (auto* group = qobject_cast<const QGroupBox*>(control))
        return group->title();
    if (auto* menu = qobject_cast<const QMenu*>(control))
        return menu->title();
    if (auto* action = qobject_cast<const QAction*>(control))
        return action->text();
    return {};
}

// "Family [foundry]" becomes "Family", and a name without " [" comes back unchanged; the copy is
// taken by value, so the caller's string is not altered.
QString withoutFoundry(QString family)
{
    const qsizetype bracket = family.indexOf(QStringLiteral(" ["));
    if (bracket >= 0)
        family.truncate(bracket);
    return family;
}

// Must run before verifyFramePlacement, because that function shows the form and isHidden would
// then fail.
void verifyCreatedWindow(QWidget* form, const DesignedWindow& design)
{
    QCOMPARE(form->windowTitle(), design.title);
    QVERIFY(form->isWindow());
    QVERIFY(form->isHidden());
    QCOMPARE(form->size(), design.clientSize);
    QCOMPARE(form->windowModality(), Qt::NonModal);
    QVERIFY(!form->testAttribute(Qt::WA_DeleteOnClose));
    // QFont keeps the requested family, so the designed name is compared here, not the face that
    // stands in for it.
    QCOMPARE(form->font().family(), design.family);
    QCOMPARE(form->font().pixelSize(), design.pixelSize);
}

void verifyFramePlacement(QWidget* form, const DesignedWindow& design)
{
    // The frame's position is read only after the window is exposed, once the window system has
    // placed it.
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QCOMPARE(form->frameGeometry().topLeft(), design.framePosition);
    QCOMPARE(form->size(), design.clientSize);
}

void addControlRows(const QList<DesignedControl>& controls)
{
    // Test functions must fetch the column as "control"; each row is named after the control's
    // object name.
    QTest::addColumn<DesignedControl>("control");
    for (const DesignedControl& control : controls)
        QTest::newRow(qPrintable(control.name)) << control;
}

QString installedFaceFor(const QString& designedFamily)
{
    // The map is built once; for a family not listed, value() returns an empty string, so that
    // control's face comparison fails.
    static const QMap<QString, QString> faces = {
        {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")},
        {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic")},
        {QStringLiteral("ＭＳ 明朝"), QStringLiteral("IPAMincho")},
        {QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("AvantGarde Md BT"), QStringLiteral("URW Gothic")},
    };
    return faces.value(designedFamily);
}

void verifyControl(QWidget* form, const DesignedControl& control)
{
    // findChild searches the whole tree below the form, so controls inside group boxes are found
    // too.
    auto* widget = form->findChild<QWidget*>(control.name);
    QVERIFY2(widget, qPrintable(control.name + " is missing"));
    // The class name must match exactly; a subclass of the expected kind fails.
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), control.kind);
    QWidget* parent = widget->parentWidget();
    QVERIFY(parent);
    QCOMPARE(parent->objectName(), control.parent);

    QCOMPARE(widget->pos(), control.geometry.topLeft());
    if (control.sizesToText)
        QCOMPARE(widget->size(), widget->sizeHint());
    else
        QCOMPARE(widget->size(), control.geometry.size());
    // The whole rectangle, fitted size included, must lie inside the parent's client rectangle.
    QVERIFY2(parent->rect().contains(widget->geometry()), qPrintable(control.name + " reaches beyond its parent"));

    QCOMPARE(shownText(widget), control.text);

    const QFont font = widget->font();
    QCOMPARE(font.family(), control.family);
    QCOMPARE(font.pixelSize(), control.pixelSize);
    QCOMPARE(font.bold(), control.bold);
    QCOMPARE(withoutFoundry(QFontInfo(font).family()), installedFaceFor(control.family));
    const QFontMetrics metrics(font);
    for (const char32_t c : control.text.toUcs4())
        QVERIFY2(metrics.inFontUcs4(c), qPrintable(control.name + ": no glyph for " + QString::fromUcs4(&c, 1)));
    // A label of fixed size must still show its whole text in the face
    // that stands in for the designed one.
    if (qobject_cast<QLabel*>(widget) && !control.text.isEmpty())
        QVERIFY2(metrics.horizontalAdvance(control.text) <= widget->width(),
                 qPrintable(control.name + " cuts its text off"));

    // Exactly push buttons take the focus: a QLineEdit must have Qt::NoFocus, and a QPushButton
    // any other policy.
    const bool takesFocus = widget->focusPolicy() != Qt::NoFocus;
    QCOMPARE(takesFocus, control.kind == QStringLiteral("QPushButton"));
}

void verifyCreationOrder(QWidget* form, const QList<DesignedControl>& controls)
{
    // Names are grouped by parent, keeping their order in `controls`; the order between parents
    // does not matter.
    QMap<QString, QStringList> designed;
    for (const DesignedControl& control : controls)
        designed[control.parent] << control.name;
    for (auto it = designed.cbegin(); it != designed.cend(); ++it) {
        // findChild never returns the form itself, so the form's own name is matched here.
        QWidget* parent = it.key() == form->objectName() ? form : form->findChild<QWidget*>(it.key());
        QVERIFY(parent);
        QStringList created;
        // children() lists objects in the order they were given this parent, and non-widget
        // children are skipped; any extra widget, or [b, a] where [a, b] was designed, fails the
        // comparison.
        for (QObject* child : parent->children()) {
            if (child->isWidgetType())
                created << child->objectName();
        }
        QCOMPARE(created, it.value());
    }
}
