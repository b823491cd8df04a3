// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt's own Save dialog made safe for any folder a user may type: it never
// reads a file to pick its icon, and a FIFO or a device typed as the name
// is the answer as typed, for the save to refuse, instead of a new file
// beside it.

#include <QFileDialog>
#include <QFileIconProvider>

// Icons and kinds from what a file is (a folder, a file, a drive) and its
// name, never from its content: a dialog that reads a file to sniff its
// type hangs on one that never answers (/proc/kmsg), and that is a click
// away in the folder list.
class KindIconProvider : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;
};

class SaveFileDialog : public QFileDialog {
    Q_OBJECT
public:
    SaveFileDialog(QWidget* parent, const QString& title, const QString& proposed, const QString& filters);

    // The path the user chose, once the dialog has been accepted.
    QString ChosenPath() const;

public slots:
    void accept() override;

private:
    // What the name field names, taken as a path from the dialog's folder.
    QString TypedPath() const;

    KindIconProvider icons;
    QString typedTarget;  // a FIFO or a device typed as the name, kept as typed
};
