#pragma once
#include "config/Messages.h"

#include <QString>

#include <array>
#include <memory>

class IniDocument;

// ---- Choosing the language -------------------------------------------------

// Language identifiers of the operating system as the instruments' PC
// programs have always numbered them.
enum SystemLanguageId : int {
    LangChinesePrc = 2052,
    LangChineseTaiwan = 1028,
    LangJapanese = 1041,
    LangEnglishUs = 1033,
};

// The identifier of the system locale (LANG / LC_ALL on Linux).
int SystemLanguageId();
// The language name for a system language identifier: "chs", "chs_taiwan", "jap" or "eng".
QString languageNameForSystemId(int id);
// From the settings: SOFT_LANGUAGE exactly "self" takes SYS_LANGUAGE unchanged,
// anything else follows the system language.
QString chooseLanguageName(int systemLanguageId);
// 0 for "chs" and unknown names, 1 for "eng", "chs_taiwan" and "jap".
int languageColumnFor(const QString& languageName);

// The language the program starts in. A language without its file beside
// the program (a mistyped sysLanguage, a language that is not shipped) gives
// way to English, whose file ships with the program; `missingFile` then names
// the file that was looked for, so the user can be told once. When English
// cannot replace it either, the wanted name stays and nothing is reported.
inline constexpr const char* FallbackLanguageName = "eng";
struct LanguageChoice {
    QString name;
    QString missingFile; // "fra.lgg"; empty when the wanted file was found
};
LanguageChoice resolveLanguage(const QString& wanted);

// The chosen language, set once at start-up.
QString LanguageName();
int languageColumn();
void setLanguage(const QString& languageName);

// ---- Brand table ------------------------------------------------------------

struct BrandRow {
    QString code; // the COMPANY value that selects the row ("" for row 0)
    QString companyName[2];
    QString phone[2];
    QString web; // " " when the brand has no web page
};
inline constexpr int BrandRowCount = 15;
inline constexpr int SupportLabelBrandRow = 9; // the row that shows "技术支持"
const BrandRow& brandTableRow(int row);
// The row for a COMPANY value: exact comparison, so a blank or other text gives 0.
int brandRowForCode(const QString& code);
// The web address for which the About window shows its QR code.
QString qrCodeWebAddress();

// ---- Message table ----------------------------------------------------------

inline constexpr int MessageCount = 300;
inline constexpr const char* MessageNotDefined = "Message don't defined!";

// Fills the message table from LanguageFilePath(name), section
// "Translations_Pub", keys "MessageGroup[n]". Missing entries read as
// "Message don't defined!".
void loadMessages(const QString& languageName);
// Message n of the table; numbers outside 0..299 give "Message don't defined!".
QString MessageTable(int n);
inline QString MessageTable(Msg m)
{
    return MessageTable(messageNumber(m));
}

// Texts this program shows beyond the instruments' 300 numbered messages
// (hints, refusal reasons, the simulator's marker, ...). They live in the
// language files' section "Tavrine_Texts" under a name each, are loaded with
// the numbered messages, and read "Message don't defined!" when missing.
inline constexpr const char* ProgramTextSection = "Tavrine_Texts";
QString programText(const char* name);

// ---- Window translations ----------------------------------------------------

// A language file opened once for the translation of one window.
class LanguageFile {
public:
    explicit LanguageFile(const QString& languageName);
    ~LanguageFile();
    LanguageFile(const LanguageFile&) = delete;
    LanguageFile& operator=(const LanguageFile&) = delete;

    bool exists() const { return m_exists; }
    // Value of "<component>.<property>" in section "Translations_<window>",
    // or `fallback` when it is missing.
    QString translation(
        const QString& window, const QString& component, const QString& property, const QString& fallback) const;

private:
    std::unique_ptr<IniDocument> m_doc;
    bool m_exists = false;
};

// Reads a language file's text: UTF-8 when valid, else the language's legacy code page.
QString readLanguageFileText(const QString& path, const QString& languageName, bool* exists);

// The font of every translated window, and of the main window's status bar.
struct LanguageFonts {
    QString windowFont;    // family wanted by the language
    QString statusBarFont; // empty: unchanged
    int statusBarPointSize = 0;
    bool chartAxesInMincho = false;
};
LanguageFonts fontsForLanguage(const QString& languageName);
