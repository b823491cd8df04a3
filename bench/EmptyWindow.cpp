// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for Starloom's launch: an empty Qt main window, built and
// linked as Starloom is, at the size of Starloom's main window.

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.resize(600, 535);
    window.show();
    return application.exec();
}
