/*
 * Keeps the chosen language and its loaded texts in one function-local state object, and maps
 * system locales, settings and brand codes to the names and rows the program reads.
 * chooseLanguageName picks a name, resolveLanguage checks that its file is usable, setLanguage
 * stores it, and loadMessages reads the file into the numbered messages and the program-text
 * table. MessageTable and programText answer from that state until the next load. LanguageFile
 * reads the same file again for window translations, and each file read passes through
 * readLanguageFileText with its open and size test.
 */
#include "config/Language.h"

#include "config/IniDocument.h"
#include "config/ProgramDir.h"
#include "config/Settings.h"
#include "config/TextCodec.h"

#include <QFile>
#include <QHash>
#include <QLocale>

namespace {

// Until loadMessages runs, every message reads as MessageNotDefined, and the name "eng" with
// column 1 matches what languageColumnFor gives for it.
struct LanguageState {
    QString name = QStringLiteral("eng");
    int column = 1;
    std::array<QString, MessageCount> messages;
    QHash<QString, QString> programTexts;
    LanguageState() { messages.fill(QString::fromLatin1(MessageNotDefined)); }
};

LanguageState& state()
{
    // Created on first use, so the defaults are in place even when a text is asked for before any
    // language is loaded.
    static LanguageState s;
    return s;
}

// A language file may be large or damaged; nothing in it is trusted beyond
// being text. Files over this size are not language files and are ignored.
constexpr qint64 MaxLanguageFileSize = 64 * 1024 * 1024;

} // namespace

int SystemLanguageId()
{
    const QLocale loc = QLocale::system();
    switch (loc.language()) {
    case QLocale::Chinese:
        // The Taiwan territory, or the traditional script in any territory, gives the Taiwan id;
        // every other Chinese locale gives the PRC id.
        if (loc.territory() == QLocale::Taiwan || loc.script() == QLocale::TraditionalChineseScript)
            return LangChineseTaiwan;
        return LangChinesePrc;
    case QLocale::Japanese:
        return LangJapanese;
    case QLocale::English:
        // Only the United States territory gives LangEnglishUs; any other English locale gives
        // 2057, and any unlisted language gives 0.
        return loc.territory() == QLocale::UnitedStates ? LangEnglishUs : 2057;
    default:
        return 0;
    }
}

QString languageNameForSystemId(int id)
{
    switch (id) {
    case LangChinesePrc:
        return QStringLiteral("chs");
    case LangChineseTaiwan:
        return QStringLiteral("chs_taiwan");
    case LangJapanese:
        return QStringLiteral("jap");
    default:
        // Every id not listed above, 0 included, falls back to "eng".
        return QStringLiteral("eng");
    }
}

QString chooseLanguageName(int systemLanguageId)
{
    // "self" means the user picked a language, so its name is taken from SysLanguage exactly as
    // stored.
    if (Setting::SoftLanguage.read() == QLatin1String("self"))
        return Setting::SysLanguage.read();
    return languageNameForSystemId(systemLanguageId);
}

int languageColumnFor(const QString& languageName)
{
    // "chs", and any name not listed, gives column 0.
    if (languageName == QLatin1String("eng") || languageName == QLatin1String("chs_taiwan")
        || languageName == QLatin1String("jap"))
        return 1;
    return 0;
}

namespace {
QString languageFilePath(const QString& languageName)
{
    return LanguageFilePath(languageName);
}

// The same test the loaders make: a file that opens and is not too large.
bool languageFileUsable(const QString& languageName)
{
    QFile f(languageFilePath(languageName));
    // Both tests must pass, so a file that exists but is over the size limit counts as unusable.
    return f.open(QIODevice::ReadOnly) && f.size() <= MaxLanguageFileSize;
}
} // namespace

LanguageChoice resolveLanguage(const QString& wanted)
{
    const QString fallback = QString::fromLatin1(FallbackLanguageName);
    // The wanted name is kept when its file is usable, when it already is the fallback, or when
    // the fallback is unusable too; in these cases the second part is empty. Otherwise the
    // fallback name is used and the second part names the missing file; for example, "jap" without
    // a usable file gives the fallback name and "jap.lgg".
    if (languageFileUsable(wanted) || wanted == fallback || !languageFileUsable(fallback))
        return { wanted, QString() };
    return { fallback, wanted + QStringLiteral(".lgg") };
}

QString LanguageName()
{
    return state().name;
}

int languageColumn()
{
    return state().column;
}

void setLanguage(const QString& languageName)
{
    state().name = languageName;
    state().column = languageColumnFor(languageName);
}

// ---- Brand table ----------------------------------------------------------------
// Row 0 is the neutral row used when no code matches. The other rows are the
// brands under which dealers sell the instrument family; each is selected by
// its own code in the COMPANY setting.
const BrandRow& brandTableRow(int row)
{
    static const BrandRow rows[BrandRowCount] = {
        { QString(), { QStringLiteral("超声检测仪器"), QStringLiteral("Ultrasonic Instruments") },
            { QString(), QString() }, QStringLiteral(" ") },
        { QStringLiteral("100201"), { QStringLiteral("蓝岩无损检测"), QStringLiteral("Bluerock NDT") },
            { QStringLiteral("电话：0571-8800 1201"), QStringLiteral("Tel: +86 571 8800 1201") }, QStringLiteral(" ") },
        { QStringLiteral("1002021"), { QStringLiteral("北辰声学仪器"), QStringLiteral("Polaris Acoustic Instruments") },
            { QStringLiteral("电话：010-6200 2021"), QStringLiteral("Tel: +86 10 6200 2021") }, QStringLiteral(" ") },
        { QStringLiteral("10020303"), { QStringLiteral("青禾探伤设备"), QStringLiteral("Greenstalk Flaw Detection") },
            { QStringLiteral("电话：022-2300 0303"), QStringLiteral("Tel: +86 22 2300 0303") }, QStringLiteral(" ") },
        { QStringLiteral("100204044"), { QStringLiteral("锐测科技"), QStringLiteral("Keensense Technology") },
            { QStringLiteral("电话：0755-2604 0444"), QStringLiteral("Tel: +86 755 2604 0444") }, QStringLiteral(" ") },
        { QStringLiteral("1002050505"),
            { QStringLiteral("远航检测仪器"), QStringLiteral("Farvoyage Test Instruments") },
            { QStringLiteral("电话：0532-8805 0505"), QStringLiteral("Tel: +86 532 8805 0505") }, QStringLiteral(" ") },
        { QStringLiteral("10020606066"), { QStringLiteral("石桥超声"), QStringLiteral("Stonebridge Ultrasonics") },
            { QStringLiteral("电话：027-8706 0666"), QStringLiteral("Tel: +86 27 8706 0666") }, QStringLiteral(" ") },
        { QStringLiteral("100207070707"), { QStringLiteral("晨光无损"), QStringLiteral("Morninglight NDT") },
            { QStringLiteral("电话：028-8507 0707"), QStringLiteral("Tel: +86 28 8507 0707") }, QStringLiteral(" ") },
        { QStringLiteral("1002080808088"), { QStringLiteral("恒信测控"), QStringLiteral("Steadfast Measurement") },
            { QStringLiteral("电话：029-8808 0888"), QStringLiteral("Tel: +86 29 8808 0888") }, QStringLiteral(" ") },
        { QStringLiteral("10020909090909"), { QStringLiteral("塔文声学"), QStringLiteral("Tavrine Acoustics") },
            { QStringLiteral("电话：0571-8609 0909"), QStringLiteral("Tel: +86 571 8609 0909") },
            QStringLiteral("https://tavrine.example/support") },
        { QStringLiteral("200310"), { QStringLiteral("银河检测"), QStringLiteral("Milkyway Inspection") },
            { QStringLiteral("电话：0512-6231 0310"), QStringLiteral("Tel: +86 512 6231 0310") }, QStringLiteral(" ") },
        { QStringLiteral("2003111"), { QStringLiteral("东岳仪表"), QStringLiteral("Eastpeak Gauges") },
            { QStringLiteral("电话：0531-8311 1111"), QStringLiteral("Tel: +86 531 8311 1111") }, QStringLiteral(" ") },
        { QStringLiteral("20031212"), { QStringLiteral("海鸥声波"), QStringLiteral("Seagull Sonics") },
            { QStringLiteral("电话：0592-5312 1212"), QStringLiteral("Tel: +86 592 5312 1212") }, QStringLiteral(" ") },
        { QStringLiteral("200313131"), { QStringLiteral("松涛检测技术"), QStringLiteral("Pinewave Testing") },
            { QStringLiteral("电话：0411-8413 1313"), QStringLiteral("Tel: +86 411 8413 1313") }, QStringLiteral(" ") },
        { QStringLiteral("2003141414"), { QStringLiteral("金石探伤"), QStringLiteral("Goldstone Flaw Testing") },
            { QStringLiteral("电话：0731-8814 1414"), QStringLiteral("Tel: +86 731 8814 1414") }, QStringLiteral(" ") },
    };
    // A row outside the table gives the neutral row 0 rather than reading out of bounds.
    if (row < 0 || row >= BrandRowCount)
        return rows[0];
    return rows[row];
}

int brandRowForCode(const QString& code)
{
    // The search starts at row 1, so the neutral row's empty code never matches and an unknown or
    // empty code gives row 0. Codes compare exactly, so a code with extra spaces finds no row.
    for (int r = 1; r < BrandRowCount; ++r)
        if (brandTableRow(r).code == code)
            return r;
    return 0;
}

QString qrCodeWebAddress()
{
    // The address comes from the row that SupportLabelBrandRow names, through the same range check
    // as every other row.
    return brandTableRow(SupportLabelBrandRow).web;
}

// ---- Message table ----------------------------------------------------------------

QString readLanguageFileText(const QString& path, const QString& languageName, bool* exists)
{
    *exists = false;
    // exists stays false on both early returns; it becomes true for any file that opened within
    // the limit, even if decoding it yields little text.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    if (f.size() > MaxLanguageFileSize)
        return {};
    *exists = true;
    // The bytes are decoded with the code page that codePageForLanguage gives for this language
    // name.
    return decodeFileText(f.readAll(), codePageForLanguage(languageName));
}

void loadMessages(const QString& languageName)
{
    auto& msgs = state().messages;
    // Cleared before the read, so a missing or refused file leaves every message as
    // MessageNotDefined and no program texts, never the previous language's texts.
    msgs.fill(QString::fromLatin1(MessageNotDefined));
    state().programTexts.clear();
    bool exists = false;
    const QString text = readLanguageFileText(LanguageFilePath(languageName), languageName, &exists);
    if (!exists)
        return;
    const IniDocument doc(text);
    const QString section = QStringLiteral("Translations_Pub");
    const QString missing = QString::fromLatin1(MessageNotDefined);
    // The keys run from MessageGroup[0] to MessageGroup[MessageCount-1] in Translations_Pub; a
    // missing key leaves the marker text for that number.
    for (int n = 0; n < MessageCount; ++n)
        msgs[n] = doc.value(section, QStringLiteral("MessageGroup[%1]").arg(n), missing);
    const QString own = QString::fromLatin1(ProgramTextSection);
    // keys lists a duplicated key once per line, but value always returns the first match, so the
    // first occurrence wins.
    for (const QString& key : doc.keys(own))
        state().programTexts.insert(key, doc.value(own, key, missing));
}

QString MessageTable(int n)
{
    // A number outside the table gives the marker text rather than reading out of bounds.
    if (n < 0 || n >= MessageCount)
        return QString::fromLatin1(MessageNotDefined);
    return state().messages[static_cast<size_t>(n)];
}

QString programText(const char* name)
{
    // A name absent from the loaded file gives the marker text.
    return state().programTexts.value(QString::fromLatin1(name), QString::fromLatin1(MessageNotDefined));
}

// ---- Window translations ----------------------------------------------------------

LanguageFile::LanguageFile(const QString& languageName)
{
    // Reads the file on its own, apart from the state that loadMessages fills; m_exists records
    // whether the file passed the open and size test.
    const QString text = readLanguageFileText(LanguageFilePath(languageName), languageName, &m_exists);
    m_doc = std::make_unique<IniDocument>(text);
}

LanguageFile::~LanguageFile() = default;

QString LanguageFile::translation(
    const QString& window, const QString& component, const QString& property, const QString& fallback) const
{
    // Without a usable file, every lookup returns the caller's fallback unchanged.
    if (!m_exists)
        return fallback;
    // The section is "Translations_" followed by the window name, and the key is
    // component.property. For example, window Main, component btnSave and property Caption look up
    // btnSave.Caption in Translations_Main, with letter case ignored.
    return m_doc->value(QStringLiteral("Translations_") + window, component + QLatin1Char('.') + property, fallback);
}

LanguageFonts fontsForLanguage(const QString& languageName)
{
    LanguageFonts f;
    // Fonts are chosen by exact name only; any name not listed gets Times New Roman and the
    // struct's other defaults.
    if (languageName == QLatin1String("chs")) {
        f.windowFont = QStringLiteral("宋体");
    } else if (languageName == QLatin1String("chs_taiwan")) {
        f.windowFont = QStringLiteral("细明体");
        f.statusBarFont = QStringLiteral("细明体");
        f.statusBarPointSize = 10;
    } else if (languageName == QLatin1String("jap")) {
        f.windowFont = QStringLiteral("MS Mincho");
        f.statusBarFont = QStringLiteral("MS Mincho");
        f.chartAxesInMincho = true;
    } else {
        f.windowFont = QStringLiteral("Times New Roman");
    }
    return f;
}
