// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files a run writes, staged under temporary names beside their targets
// and put in place together at the end, so that a run that fails (a full
// disk, a file it may not replace, running out of memory) leaves the disk as
// it found it: no partial file, no half set of files, every file it replaced
// back as it was and no folder of its own making.
//
// A FIFO, a character device or standard output ("-") has nothing to rename
// over: it is written into, last, once every regular file is in place, and
// what went into it cannot be taken back. A FIFO is opened when staged, and
// one that nobody reads is refused then.
//
// Only a kill that allows no clean-up (kill -9, a power cut) can leave
// something else behind: between the first and the last rename, some
// targets new and some old; at any moment, hidden staging files beside the
// targets, which a later run into the same folder removes (StagingNames.h).
// Each file is synced before its rename and each folder after, so a run
// that reported success keeps its files through a power cut.

#include <QByteArray>
#include <QString>

#include <vector>

class StagedFiles {
public:
    StagedFiles() = default;
    // Takes back whatever was not kept: staged files, files put in place
    // (the replaced ones come back), folders made.
    ~StagedFiles();
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;

    // Makes `dir` and the folders on the way that do not exist yet. Returns
    // an empty string or a message naming the folder and the reason.
    QString MakeFolders(const QString& dir);

    // Writes `bytes` under a temporary name beside `path` (or keeps them
    // for a FIFO, a device or "-"). Returns an empty string or a message
    // naming the file and the reason.
    QString Stage(const QString& path, const QByteArray& bytes);

    // Renames every staged file into place, keeping what each replaces
    // until Keep(), syncs the folders that hold them (and the folders made
    // for them) so that the new names survive a power cut, then writes the
    // streams. Returns an empty string or a message naming the file and
    // the reason; on failure everything done so far is taken back at once.
    QString PutInPlace();

    // The run has succeeded: the replaced files and the made folders are
    // let go of for good.
    void Keep();

    // PutInPlace() then Keep(): for a caller with nothing left that may fail.
    QString CommitAll();

    // Whether one of the staged targets is standard output.
    bool WritesStandardOutput() const;

    // Refuses FIFOs, devices and standard output from now on: for a caller
    // that must never wait on a write, the window.
    void RegularFilesOnly() { regularFilesOnly_ = true; }

private:
    struct File {
        QString shown;      // the path as the caller gave it, for messages
        QByteArray target;  // where it goes (for a link, the file it leads to)
        QByteArray temp;    // the staged file; empty for a stream
        QByteArray bytes;   // what a stream receives
        QByteArray backup;  // a second name for the file it replaces
        int fd = -1;        // a FIFO's or device's, opened when staged
        bool stream = false;
        bool standardOutput = false;
        bool moveAside = false;  // no hard links there: the old file is renamed away instead
        bool movedAside = false;
        bool placed = false;
    };

    QString KeepOldFile(File& file);
    QString RenameIntoPlace(File& file);
    QString SyncFolders();
    QString WriteStream(const File& file);
    void TakeBack();
    // Cleans the folder of `target` of what killed runs left there, once.
    void CleanFolderOf(const QByteArray& target);
    // From the first change on disk until the run's files are kept or taken
    // back, a stop signal waits for the run to take them back.
    void HoldSignals();
    void ReleaseSignals();
    void CloseDescriptors();

    std::vector<File> files_;
    std::vector<QByteArray> madeFolders_;  // in the order made: shallowest first
    std::vector<int> locks_;               // held on staged and kept files (StagingNames.h)
    std::vector<QByteArray> cleanedFolders_;
    bool holdingSignals_ = false;
    bool regularFilesOnly_ = false;
};
