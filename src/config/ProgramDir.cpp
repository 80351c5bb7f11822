#include "config/ProgramDir.h"

#include <QDir>

namespace {
QString& storedDir()
{
    static QString dir;
    return dir;
}
} // namespace

QString ProgramDir()
{
    return storedDir();
}

void SetProgramDir(const QString& dir)
{
    QString d = QDir::fromNativeSeparators(dir);
    if (!d.endsWith(QLatin1Char('/')))
        d += QLatin1Char('/');
    storedDir() = d;
}
