// tavrine-icons OUTDIR: writes the program's icon in the sizes of the
// desktop's icon theme, OUTDIR/<size>x<size>/apps/tavrine.png, for the
// installation. Drawn by the same code as the window icon.
#include "display/ProgramIcon.h"

#include <QDir>
#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: tavrine-icons OUTDIR\n", stderr);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    for (int size : ProgramIconSizes) {
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(out).arg(size);
        if (!QDir().mkpath(dir) || !programIconImage(size).save(dir + QStringLiteral("/tavrine.png"))) {
            std::fprintf(stderr, "tavrine-icons: cannot write %s\n", qPrintable(dir));
            return 1;
        }
    }
    return 0;
}
