// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop window's commands as its user finds them, for the page's test
// that both faces offer the same: every menu of the menu bar with its items
// (object name, text, whether it can be chosen), and the formats its Save
// image dialog offers. The window is the program's own, built in the
// program's application object, on whatever platform QT_QPA_PLATFORM names
// (the test uses the offscreen one).
//
// usage: WindowCommands [NAME...]
// Each NAME, a button (Button1) or a menu item (ClosedShutter1), is pressed
// in turn first, at the sliders' designed positions. Prints one JSON object.

#include "About1.h"
#include "Manual1.h"
#include "Random.h"
#include "StarloomApplication.h"
#include "Starloompanel.h"

#include <QAbstractButton>
#include <QAction>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <cstdio>

namespace {

QJsonArray MenuItems(const QMenu* menu)
{
    QJsonArray items;
    for (const QAction* action : menu->actions()) {
        if (!action->isVisible())
            continue;
        if (action->isSeparator())
            items.append(QJsonObject{{"separator", true}});
        else
            items.append(QJsonObject{
                {"name", action->objectName()}, {"text", action->text()}, {"enabled", action->isEnabled()}});
    }
    return items;
}

QJsonArray Menus(const TMainPanel& panel)
{
    QJsonArray menus;
    for (const QAction* title : panel.menuBar()->actions()) {
        if (!title->isVisible() || !title->menu())
            continue;
        const QMenu* menu = title->menu();
        menus.append(QJsonObject{{"name", menu->objectName()}, {"text", menu->title()}, {"items", MenuItems(menu)}});
    }
    return menus;
}

// Chooses File > Save image and reads the formats off the dialog that
// opens, then cancels it.
QJsonArray SaveFormats(TMainPanel& panel)
{
    QJsonArray formats;
    QTimer::singleShot(0, &panel, [&panel, &formats] {
        auto* dialog = panel.findChild<QFileDialog*>();
        if (!dialog)
            return;
        for (const QString& filter : dialog->nameFilters())
            formats.append(filter);
        dialog->reject();
    });
    panel.findChild<QAction*>(QStringLiteral("Save1"))->trigger();
    return formats;
}

// Presses the button or chooses the menu item named `name`; false when the
// window has neither.
bool Press(TMainPanel& panel, const QString& name)
{
    if (auto* button = panel.findChild<QAbstractButton*>(name)) {
        button->click();
        return true;
    }
    if (auto* action = panel.findChild<QAction*>(name)) {
        action->trigger();
        return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    // The designed Japanese texts, whatever this machine's locale.
    qputenv("LC_ALL", "C.UTF-8");
    qunsetenv("LANGUAGE");
    StartRandomSource();
    StarloomApplication application(argc, argv);
    TMainPanel panel;
    MainPanel = &panel;
    TAbout about;
    About = &about;
    Tmanual manualWindow;
    manual = &manualWindow;
    panel.show();

    for (int i = 1; i < argc; ++i) {
        if (!Press(panel, QString::fromLocal8Bit(argv[i]))) {
            std::fprintf(stderr, "WindowCommands: the window has nothing named %s\n", argv[i]);
            return 2;
        }
    }
    QJsonObject commands{{"menus", Menus(panel)}};
    if (panel.findChild<QAction*>(QStringLiteral("Save1"))->isEnabled())
        commands.insert("saveFormats", SaveFormats(panel));
    std::fputs(QJsonDocument(commands).toJson().constData(), stdout);
    MainPanel = nullptr;
    About = nullptr;
    manual = nullptr;
    return 0;
}
