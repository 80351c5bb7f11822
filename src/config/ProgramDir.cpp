/*
 * Keeps the program, configuration and data folders in one function-local static that the three
 * getters read and that setProgramDir, setUserFolders or useFoldersOfExecutable replace.
 * chooseProgramFolders decides from what lies on disk whether the executable runs from a program
 * directory or from an installation, and useFoldersOfExecutable feeds it the real paths and makes
 * its answer current. LanguageFilePath and availableLanguageNames then look in both the program
 * and the data folder. Until a setter runs, every getter returns an empty string.
 */
#include "config/ProgramDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace {
struct Folders {
    QString program;
    QString config;
    QString data;
};

// Built on first use with three empty strings, so callers see "" until a setter has run.
Folders& folders()
{
    static Folders f;
    return f;
}

// Ends a non-empty path with exactly one '/', so a file name can be appended directly: "/opt/x"
// becomes "/opt/x/", and "/opt/x/" stays as it is. An empty path stays empty, which the emptiness
// checks in LanguageFilePath and availableLanguageNames rely on.
QString withSeparator(const QString& dir)
{
    if (dir.isEmpty())
        return dir;
    QString d = QDir::fromNativeSeparators(dir);
    if (!d.endsWith(QLatin1Char('/')))
        d += QLatin1Char('/');
    return d;
}

const QString SettingsFileName = QStringLiteral("Tavrine.ini");
const QString DatabaseFileName = QStringLiteral("KX.mdb");
const QString LanguageSuffix = QStringLiteral(".lgg");

// True when the folder holds at least one regular file matching *.lgg; a missing folder lists
// nothing and gives false.
bool holdsLanguageFiles(const QString& dir)
{
    return !QDir(dir).entryList({ QStringLiteral("*.lgg") }, QDir::Files).isEmpty();
}
} // namespace

QString programDir()
{
    return folders().program;
}

QString userConfigDir()
{
    return folders().config;
}

QString userDataDir()
{
    return folders().data;
}

void setProgramDir(const QString& dir)
{
    const QString d = withSeparator(dir);
    // All three point at the same folder, so configuration and data follow the program folder.
    folders() = { d, d, d };
}

void setUserFolders(const QString& configDir, const QString& dataDir)
{
    folders().config = withSeparator(configDir);
    folders().data = withSeparator(dataDir);
}

ProgramFolders chooseProgramFolders(
    const QString& executableDir, const QString& shareDir, const QString& configHome, const QString& dataHome)
{
    const QString exe = withSeparator(executableDir);
    // A program directory: the language files lie beside the executable, or
    // there is no installation to read them from.
    if (holdsLanguageFiles(exe) || !QFileInfo(shareDir).isDir())
        return { exe, exe, exe, false };
    // Example: the executable is in "/usr/bin" with no .lgg file there, and "/usr/share/tavrine"
    // is a folder; program becomes "/usr/share/tavrine/", and config and data become the user's
    // folders.
    ProgramFolders f{ withSeparator(shareDir), withSeparator(configHome), withSeparator(dataHome), true };
    // What an older installation keeps beside the executable goes on being used.
    if (QFileInfo::exists(exe + SettingsFileName))
        f.config = exe;
    if (QFileInfo::exists(exe + DatabaseFileName))
        f.data = exe;
    return f;
}

ProgramFolders useFoldersOfExecutable()
{
    const QString exe = QCoreApplication::applicationDirPath();
    // cleanPath folds "/usr/bin/../share/tavrine" into "/usr/share/tavrine", so the share folder
    // is found from the executable's own location.
    const QString share = QDir::cleanPath(exe + QStringLiteral("/../share/tavrine"));
    const QString configHome
        = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/tavrine");
    const QString dataHome
        = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/tavrine");
    const ProgramFolders f = chooseProgramFolders(exe, share, configHome, dataHome);
    // Only the installed layout needs the user's folders created; a program directory already
    // exists.
    if (f.installed) {
        QDir().mkpath(f.config);
        QDir().mkpath(f.data);
    }
    folders() = { f.program, f.config, f.data };
    return f;
}

QString LanguageFilePath(const QString& languageName)
{
    const QString file = languageName + LanguageSuffix;
    const QString own = userDataDir() + file;
    // The user's copy wins only when the data folder is set, differs from the program folder and
    // holds the file. Otherwise the program folder's path is returned whether or not the file
    // exists there, e.g. "eng" gives programDir() + "eng.lgg".
    if (userDataDir() != programDir() && !userDataDir().isEmpty() && QFileInfo::exists(own))
        return own;
    return programDir() + file;
}

QStringList availableLanguageNames()
{
    QStringList names;
    // When both folders are the same, each name is listed twice; removeDuplicates drops the second
    // copy.
    for (const QString& dir : { programDir(), userDataDir() }) {
        if (dir.isEmpty())
            continue;
        for (const QFileInfo& fi : QDir(dir).entryInfoList({ QStringLiteral("*.lgg") }, QDir::Files))
            names << fi.completeBaseName();
    }
    // completeBaseName keeps everything before the last dot, so "chs_taiwan.lgg" gives
    // "chs_taiwan".
    names.sort();
    names.removeDuplicates();
    return names;
}

void prepareRuntimeFolder()
{
    // A non-empty XDG_RUNTIME_DIR from the session is left untouched.
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    // For example, uid 1000 gives QDir::tempPath() + "/runtime-1000".
    const QString dir = QDir::tempPath() + QStringLiteral("/runtime-") + QString::number(::getuid());
    QDir().mkpath(dir);
    const QFileInfo info(dir);
    // Qt takes the folder only when it is the user's own and closed to others.
    if (!info.isDir() || info.ownerId() != ::getuid())
        return;
    // Mode 0700: only the owner may read, write or enter the folder.
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir));
}
