/*
 * Supplies the captions of the quick and thickness reports and the font they are set in. Each
 * caption has a design text in the table below. A ReportTexts built for a language fills a map,
 * keyed by window and name, with that language file's translations. A lookup falls back to the
 * design text and then to the name itself. ReportFont picks the family wanted for the language,
 * then an installed look-alike or a sans, and always appends families that cover Chinese
 * characters.
 */
#include "reports/ReportTexts.h"

#include "config/Language.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

const QString QuickWindow = QStringLiteral("FormReport");
const QString ThicknessWindow = QStringLiteral("FormReportTHK");

struct DesignText {
    // This refers to one of the two window names defined earlier in this file rather than holding
    // a copy.
    const QString& window;
    const char* name;
    const char* text;
};

// Every text of the two reports as the forms were designed.
const DesignText DesignTexts[] = {
    { QuickWindow, "FormReport", "探伤检测报告" },
    { QuickWindow, "Title", "探伤检测报告" },
    { QuickWindow, "ReportNumber", "编号：" },
    { QuickWindow, "Year", "年" },
    { QuickWindow, "Month", "月" },
    { QuickWindow, "Day", "日" },
    { QuickWindow, "Model", "仪器型号：" },
    { QuickWindow, "WorkpieceName", "工件名称：" },
    { QuickWindow, "WorkpieceId", "工件编号：" },
    { QuickWindow, "FileName", "文件名称：" },
    { QuickWindow, "CheckSpec", "检验规格：" },
    { QuickWindow, "Standard", "验收标准：" },
    { QuickWindow, "Testpiece", "试块规格：" },
    { QuickWindow, "Method", "探伤方法：" },
    { QuickWindow, "Date", "日    期：" },
    { QuickWindow, "Range", "探测范围：" },
    { QuickWindow, "Velocity", "材料声速：" },
    { QuickWindow, "Thickness", "工件厚度：" },
    { QuickWindow, "ProbeType", "探头类型：" },
    { QuickWindow, "ProbeFrequency", "探头频率：" },
    { QuickWindow, "ProbeAngle", "探头 K 值：" },
    { QuickWindow, "ProbeSize", "探头规格：" },
    { QuickWindow, "ProbeIndex", "探头前沿：" },
    { QuickWindow, "Rectification", "检波方式：" },
    { QuickWindow, "TransferCorrection", "表面补偿：" },
    { QuickWindow, "FlawPosition", "缺陷位置：" },
    { QuickWindow, "SoundPath", "SA：" },
    { QuickWindow, "Depth", "DA：" },
    { QuickWindow, "SurfaceDistance", "PA：" },
    { QuickWindow, "TxRxMode", "收发模式：" },
    { QuickWindow, "Opinion", "意见：" },
    { QuickWindow, "Result", "探伤结果：" },
    { QuickWindow, "Operator", "探伤员：" },
    { QuickWindow, "OperatorLevel", "探伤员级别：" },
    { QuickWindow, "Supervisor", "技术负责人：" },
    { QuickWindow, "Reviewer", "审校：" },
    { ThicknessWindow, "FormReportTHK", "测量数据报表" },
    { ThicknessWindow, "Title", "测量数据报表" },
    { ThicknessWindow, "Printed", "Printed " },
    { ThicknessWindow, "Page", "Page " },
    { ThicknessWindow, "FileName", "文件名称：" },
    { ThicknessWindow, "Date", "测量日期：" },
    { ThicknessWindow, "Explain", "文件说明：" },
    { ThicknessWindow, "Velocity", "材料声速：" },
    { ThicknessWindow, "Thickness", "工件厚度：" },
    { ThicknessWindow, "ProbeAngle", "探头角度：" },
    { ThicknessWindow, "ProbeDelay", "探头延时：" },
    { ThicknessWindow, "ProbeSize", "探头规格：" },
    { ThicknessWindow, "ColumnPosition", "厚度值位置" },
    { ThicknessWindow, "ColumnThickness", "厚度值" },
    { ThicknessWindow, "ColumnLetter", "注释编号" },
    { ThicknessWindow, "ColumnNote", "注释" },
};

// Both windows use some of the same names (Title, FileName, Velocity), so the window is part of
// the key. This keeps "FormReport/Title" and "FormReportTHK/Title" apart.
QString keyOf(const QString& window, const QString& name)
{
    return window + QLatin1Char('/') + name;
}

// This is a linear search of the table. A name that is not in the table is returned as it stands,
// so a missing caption prints as its own key.
QString designText(const QString& window, const QString& name)
{
    for (const DesignText& d : DesignTexts)
        if (d.window == window && name == QLatin1String(d.name))
            return QString::fromUtf8(d.text);
    return name;
}

// The first of `families` that is installed, or empty.
QString firstInstalled(const QStringList& families)
{
    const QStringList installed = QFontDatabase::families();
    // Families are tried in the given order, so an earlier one wins. Installed families are
    // matched without regard to case, and the spelling returned is the one asked for.
    for (const QString& f : families)
        if (installed.contains(f, Qt::CaseInsensitive))
            return f;
    return {};
}

} // namespace

ReportTexts::ReportTexts(const QString& languageName)
{
    const LanguageFile lf(languageName);
    // Without a language file the map stays empty, and every lookup falls back to the design
    // texts.
    if (!lf.exists())
        return;
    const QString caption = QStringLiteral("Caption");
    for (const DesignText& d : DesignTexts) {
        const QString name = QString::fromLatin1(d.name);
        // Every table entry is stored, with its design text passed as the default of the lookup.
        m_texts.insert(keyOf(d.window, name), lf.translation(d.window, name, caption, QString::fromUtf8(d.text)));
    }
}

QString ReportTexts::quick(const QString& name) const
{
    // The design text is worked out on each call, even when the map has the key, because it is the
    // default argument.
    return m_texts.value(keyOf(QuickWindow, name), designText(QuickWindow, name));
}

QString ReportTexts::thickness(const QString& name) const
{
    return m_texts.value(keyOf(ThicknessWindow, name), designText(ThicknessWindow, name));
}

QString wantedReportFamily(const QString& languageName)
{
    // The language name "English" (not the file name "eng") is the one that
    // switches to the serif.
    if (languageName == QLatin1String("English"))
        return QStringLiteral("Times New Roman");
    if (languageName == QLatin1String("chs_taiwan"))
        return QStringLiteral("细明体");
    if (languageName == QLatin1String("jap"))
        return QStringLiteral("MS Mincho");
    // Any other language name, an empty one included, asks for the sans family.
    return QStringLiteral("Arial");
}

QFont ReportFont(const QString& languageName)
{
    const QString wanted = wantedReportFamily(languageName);
    QStringList lookAlikes;
    if (wanted == QLatin1String("Times New Roman"))
        lookAlikes = { QStringLiteral("Liberation Serif"), QStringLiteral("Tinos"), QStringLiteral("DejaVu Serif"),
            QStringLiteral("Noto Serif") };
    else if (wanted == QLatin1String("细明体"))
        lookAlikes = { QStringLiteral("PMingLiU"), QStringLiteral("MingLiU"), QStringLiteral("AR PL UMing TW"),
            QStringLiteral("Noto Serif CJK TC") };
    else if (wanted == QLatin1String("MS Mincho"))
        lookAlikes = { QStringLiteral("IPAMincho"), QStringLiteral("Noto Serif CJK JP") };
    const QStringList sans = { QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
        QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans") };
    // If the wanted family is missing, the first installed look-alike is taken; if none of these
    // is installed, the first installed sans is taken. In the sans case the look-alike list is
    // empty, so only the wanted family is tried before the sans list.
    QString family = firstInstalled(QStringList{ wanted } + lookAlikes);
    if (family.isEmpty())
        family = firstInstalled(sans);
    QStringList families;
    // When none of these families is installed, the list holds only the families that cover
    // Chinese characters.
    if (!family.isEmpty())
        families << family;
    // Chinese texts fill every report; these cover them where the chosen
    // font has no Chinese characters.
    families << QStringLiteral("WenQuanYi Micro Hei") << QStringLiteral("Noto Sans CJK SC")
             << QStringLiteral("Noto Sans CJK TC") << QStringLiteral("Noto Sans CJK JP");
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(wanted == QLatin1String("Times New Roman") ? QFont::Serif : QFont::SansSerif);
    font.setPointSizeF(9.0);
    return font;
}
