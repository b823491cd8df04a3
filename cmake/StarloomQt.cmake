# SPDX-License-Identifier: GPL-3.0-or-later
# Qt for the folder that includes this: the modules every Qt part of
# Starloom uses, and moc, uic and rcc for its targets. The engine never
# includes it.
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets)
qt_standard_project_setup()
