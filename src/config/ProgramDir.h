#pragma once
#include <QString>

// The directory of the program's executable, with its trailing separator.
// Everything that lies "beside the program" (settings, language files, the
// database, templates) is found relative to it. Set once at start; tests and
// the command-line tool may point it elsewhere.
QString ProgramDir();
void SetProgramDir(const QString& dir);
