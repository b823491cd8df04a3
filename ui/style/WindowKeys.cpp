// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowKeys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QObject>
#include <QPushButton>
#include <QShortcut>
#include <QWidget>

namespace {

// An event filter that one instance applies to every push button of a form: a plain Return or
// keypad Enter that reaches a button clicks it.
class ReturnPresses : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keypad Enter comes with the keypad modifier; any other modifier
        // means another command.
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (!plain || (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter))
            return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        // A disabled button or an auto-repeated key still swallows the press, so holding Return
        // clicks only once; a watched object that is not a button lets the key through.
        if (!button || !button->isEnabled() || key->isAutoRepeat())
            return button != nullptr;
        button->click();
        return true;
    }
};

}  // namespace

void PressButtonsWithReturn(QWidget* form)
{
    // The filter is parented to the form and dies with it; only buttons present at this call are
    // watched.
    auto* filter = new ReturnPresses(form);
    for (QPushButton* button : form->findChildren<QPushButton*>())
        button->installEventFilter(filter);
}

void CloseWithEscape(QWidget* window)
{
    // The shortcut is parented to the window, so under Qt's default window context Escape fires
    // only while that window is active.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
}
