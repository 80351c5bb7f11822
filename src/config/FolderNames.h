#pragma once
#include <QSet>
#include <QString>

// Names that come from an instrument (its 8-byte file names) or from a file
// are data, not paths: an instrument may store a name such as "../x",
// "/tmp/xy" or one with NUL bytes, all legal in its directory. Before such a
// name becomes a file on disk it is made into one plain file name that stays
// inside the folder chosen for it. What the user is shown (the file list,
// the data cache) keeps the instrument's own name.

// `name` as one file name: path separators, the characters other systems
// refuse in names (: * ? " < > |), control characters and NUL bytes become
// "_", and so do dots at the start of the part before the kind, so that the
// name is never ".", "..", a hidden file or empty. The kind after the last
// dot stays as it is.
QString safeFileName(const QString& name);

// The file names given out for one folder during one run (a download writes
// every chosen file into one folder): two files of the same name, which an
// instrument may well hold (two stored files named WELD1, or slots 0 and 512
// of grouped numbering, both labelled 1), must not end as one file on disk.
// Names are compared without regard to case, since the folder may be on a
// memory stick whose file system ignores it.
class FolderNames {
public:
    // The name to write `name` (already safe) under: the name itself the
    // first time, then "STEM (2).KIND", "STEM (3).KIND", ... until one is
    // free.
    QString claim(const QString& name);

private:
    QSet<QString> m_taken; // folded to lower case
};
