#pragma once
#include <QByteArrayView>
#include <QString>

// Writing a file so that it is either whole or not there at all: the bytes
// go to a temporary file in the same folder, which is synced to the disk and
// renamed over the name only when every byte was written. A full disk, a
// file-size limit or a crash never leaves a cut file under the name, and an
// earlier file of that name stays as it was when the write fails. Every file
// the program and its tools hand to the user is written this way.

// Writes `bytes` as the whole content of `path`. False when it could not,
// with the system's reason in `reason` (the temporary file is removed).
bool WriteWholeFile(const QString& path, QByteArrayView bytes, QString* reason);
