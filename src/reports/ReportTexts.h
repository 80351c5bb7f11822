#pragma once
#include <QFont>
#include <QHash>
#include <QString>

// The words the page reports print, in one language: read from the language
// file's sections of the two report windows ("Translations_FormReport" for
// the quick report, "Translations_FormReportTHK" for the thickness report),
// each under a key "<Name>.Caption", with the design texts where a key is
// missing. Read once when a report is made; the program and the
// command-line tool read them the same way.
class ReportTexts {
public:
    ReportTexts() = default; // the design texts
    explicit ReportTexts(const QString& languageName);

    QString quick(const QString& name) const;     // a text of the quick report
    QString thickness(const QString& name) const; // a text of the thickness report

private:
    QHash<QString, QString> m_texts; // "<window>/<name>"
};

// The font a report is set in for a language. "English" prints in Times New
// Roman, "chs_taiwan" in 细明体 and "jap" in MS Mincho, each when it is
// installed; every other language keeps the design font Arial. A font that
// is missing gives way to an installed one of the same look (a serif for
// Times New Roman, a sans for Arial), and Chinese and Japanese characters
// fall back to an installed CJK font so that they never print as empty boxes.
QFont ReportFont(const QString& languageName);
// The family wanted for a language before installed fonts are looked at.
QString wantedReportFamily(const QString& languageName);
