#pragma once
#include <QString>
#include <QStringList>

// Where the program's files lie. Three folders, each with its trailing
// separator:
//
// - programDir(): the files that come with the program and are only read
//   (language files, spreadsheet templates, the keypad pictures in ICON/).
// - userConfigDir(): the settings file Tavrine.ini.
// - userDataDir(): the measurement database KX.mdb, the folder Report/ and
//   language files the user adds.
//
// A program directory (run.sh's ~/Tavrine, an unpacked copy) holds all of
// them beside the executable, and the three are the same folder. An
// installed program (/usr/bin/tavrine) reads its own files from the share
// folder of its installation and keeps the user's files in the user's
// configuration and data folders, since the installation is read-only; a
// settings file or database that an older installation keeps beside the
// executable is still found and used there.
QString programDir();
QString userConfigDir();
QString userDataDir();

// Points all three folders at one directory (tests, a program directory).
void setProgramDir(const QString& dir);
// Points the user's two folders elsewhere, programDir() unchanged.
void setUserFolders(const QString& configDir, const QString& dataDir);

// The folders for an executable in `executableDir`. `shareDir` is where an
// installation keeps the program's own files; `configHome` and `dataHome` are
// the user's folders for an installed program.
struct ProgramFolders {
    QString program;
    QString config;
    QString data;
    bool installed = false; // true: shared files from shareDir, user files in the user's folders
};
ProgramFolders chooseProgramFolders(
    const QString& executableDir, const QString& shareDir, const QString& configHome, const QString& dataHome);
// Chooses the folders of the running executable (share folder
// <prefix>/share/tavrine, the user's folders from QStandardPaths) and makes
// them current; the user's folders are created when missing.
ProgramFolders useFoldersOfExecutable();

// The path of a language file: the user's data folder first (an added
// language, a corrected translation), then the program's own files.
QString LanguageFilePath(const QString& languageName);
// The names of the language files found in both places ("chs", "eng", ...),
// sorted, each once.
QStringList availableLanguageNames();

// The user's runtime folder (XDG_RUNTIME_DIR), where the desktop keeps
// sockets. A session started without one (su, ssh, a container) gets a
// private folder of its own here, as Qt would make it, without Qt's warning
// on the terminal. Call before the application object is made.
void prepareRuntimeFolder();
