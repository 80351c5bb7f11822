#pragma once
#include <QByteArray>
#include <QString>

// The instruments and older files of this family speak 8-bit code pages:
// GBK for the instruments' Chinese texts, Big5 and Shift_JIS for the
// traditional Chinese and Japanese language files, Windows-1252 otherwise.
// Inside the program everything is UTF-16 (QString); files we write are UTF-8.
enum class CodePage { Gbk, Big5, ShiftJis, Windows1252 };

// Converts legacy bytes to text. Invalid sequences become U+FFFD; never fails.
QString decodeLegacy(const QByteArray& bytes, CodePage page);
// Converts text to legacy bytes; characters the code page lacks become '?'.
QByteArray encodeLegacy(const QString& text, CodePage page);

bool IsValidUtf8(const QByteArray& bytes);

// Text of a file we may have written (UTF-8, optionally with a byte-order
// mark) or that an older program wrote in a legacy code page.
QString decodeFileText(const QByteArray& bytes, CodePage legacy);

// The legacy code page that goes with a language name ("chs", "jap", ...).
CodePage codePageForLanguage(const QString& languageName);
