#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// Writing a file so that it is either whole or not there at all: the bytes
// go to a temporary file in the same folder, which is synced to the disk and
// renamed over the name only when every byte was written. A full disk, a
// file-size limit or a crash never leaves a cut file under the name, and an
// earlier file of that name stays as it was when the write fails. Every file
// the program and its tools hand to the user is written this way.

// Writes `bytes` as the whole content of `path`. False when it could not,
// with the system's reason in `reason` (the temporary file is removed).
bool writeWholeFile(const QString& path, QByteArrayView bytes, QString* reason);

// Several files that belong together (an exported file and its side file):
// every one is first written whole to its temporary file, and only then are
// they renamed in the given order. A write that fails leaves none of them;
// a rename that fails leaves the earlier ones and none of the later ones, so
// put the file that the others describe first.
struct WholeFileContent {
    QString path;
    QByteArray bytes;
};
bool writeWholeFiles(const QList<WholeFileContent>& files, QString* reason);
