/*
 * Holds the tables that tie caption numbers to page fields and result panel numbers to their
 * members, pages and designed captions, and builds a complete PageFieldCaptions from them.
 * captionsBy walks both tables, then numbers 17..30 for the report header, and asks a caption
 * source for each control name with the designed caption beside it. pageFieldCaptionsOf uses the
 * language file as that source and then lets the file's DAC line names override.
 * designedPageFieldCaptions returns the designed captions unchanged.
 */
#include "data/PageCaptions.h"

#include "config/Language.h"

#include <functional>

QString designedFieldCaption(int number)
{
    static const char* const captions[FieldCaptionCount] = { "探测范围：", "材料声速：", "工件厚度：", "探头类型：",
        "探头频率：", "探头角度：", "探头规格：", "探头前沿：", "传输校正：", "判    废：", "定    量：", "评    定：",
        "收发模式：", "检波方式", "探头延时：", "显示延时：", "探伤结果：", "意见：", "工件名称：", "工件编号：",
        "检验规格：", "验收标准：", "试块规格：", "探伤方法：", "探伤员：", "探伤级别：", "技术负责人：", "审校：",
        "编号：", "仪器型号：" };
    // Numbers are 1-based, so 1 reads captions[0] and 30 reads captions[29]. Zero, negatives and
    // 31 upward give an empty string instead of reading past the array.
    if (number < 1 || number > FieldCaptionCount)
        return {};
    return QString::fromUtf8(captions[number - 1]);
}

// Numbers 1..16 follow the member order. Entries 10..12 are the DAC line fields that nameDacLines
// later overrides by member, not by number.
const std::array<ParameterFieldName, 16> ParameterFieldNames = { {
    { &ParameterPage::range, 1 },
    { &ParameterPage::velocity, 2 },
    { &ParameterPage::thickness, 3 },
    { &ParameterPage::probeType, 4 },
    { &ParameterPage::probeFrequency, 5 },
    { &ParameterPage::probeAngle, 6 },
    { &ParameterPage::probeSize, 7 },
    { &ParameterPage::probeFront, 8 },
    { &ParameterPage::transferCorrection, 9 },
    { &ParameterPage::rejectionLine, 10 },
    { &ParameterPage::sizingLine, 11 },
    { &ParameterPage::assessmentLine, 12 },
    { &ParameterPage::txRxMode, 13 },
    { &ParameterPage::rectification, 14 },
    { &ParameterPage::probeDelay, 15 },
    { &ParameterPage::displayDelay, 16 },
} };

// Numbers run 1..28 with 22 absent, giving 27 entries. page groups the panels 1..4 by result page.
// designedCaption is UTF-8 text, converted when the captions are built.
const std::array<ResultPanelName, 27> ResultPanelNames = { {
    { &ResultPanelTexts::soundPathA, 1, 1, "SA：" },
    { &ResultPanelTexts::depthA, 2, 1, "DA：" },
    { &ResultPanelTexts::projectionA, 3, 1, "PA：" },
    { &ResultPanelTexts::heightA, 4, 1, "A%A：" },
    { &ResultPanelTexts::soundPathB, 5, 1, "SB：" },
    { &ResultPanelTexts::depthB, 6, 1, "DB：" },
    { &ResultPanelTexts::projectionB, 7, 1, "PB：" },
    { &ResultPanelTexts::heightB, 8, 1, "A%B：" },
    { &ResultPanelTexts::soundPathDifference, 9, 2, "SBA：" },
    { &ResultPanelTexts::depthDifference, 10, 2, "DBA：" },
    { &ResultPanelTexts::projectionDifference, 11, 2, "PBA：" },
    { &ResultPanelTexts::reducedProjectionA, 12, 2, "RA：" },
    { &ResultPanelTexts::legA, 13, 2, "LA：" },
    { &ResultPanelTexts::legB, 14, 2, "LB：" },
    { &ResultPanelTexts::legDifference, 15, 2, "LBA：" },
    { &ResultPanelTexts::reducedProjectionB, 16, 2, "RB：" },
    { &ResultPanelTexts::dBToThresholdA, 17, 3, "dBtA：" },
    { &ResultPanelTexts::dBToReferenceA, 18, 3, "dBrA：" },
    { &ResultPanelTexts::dBToDac, 19, 3, "DACr：" },
    { &ResultPanelTexts::dBToThresholdB, 20, 3, "dBtB：" },
    { &ResultPanelTexts::dBToReferenceB, 21, 3, "dBrB：" },
    { &ResultPanelTexts::heightToCurveA, 23, 4, "A%cA：" },
    { &ResultPanelTexts::dBToCurveA, 24, 4, "dBcA：" },
    { &ResultPanelTexts::reflectorSizeA, 25, 4, "ERSA：" },
    { &ResultPanelTexts::heightToCurveB, 26, 4, "A%cB：" },
    { &ResultPanelTexts::dBToCurveB, 27, 4, "dBcB：" },
    { &ResultPanelTexts::reflectorSizeB, 28, 4, "ERSB：" },
} };

namespace {

// Where the main window takes its captions: its section of the language file.
const QString MainWindowSection = QStringLiteral("FormMain");

// The captions from `caption(control name, designed caption)`.
using CaptionOf = std::function<QString(const QString& control, const QString& designed)>;
PageFieldCaptions captionsBy(const CaptionOf& caption)
{
    PageFieldCaptions c;
    // Assigns through the member pointer, so the table alone decides which ParameterPage field
    // each caption number fills.
    for (const ParameterFieldName& f : ParameterFieldNames)
        c.parameters.*f.field = caption(fieldCaptionName(f.number), designedFieldCaption(f.number));
    for (const ResultPanelName& r : ResultPanelNames)
        c.results.*r.panel
            = caption(QStringLiteral("Label%1").arg(r.number), QString::fromUtf8(r.designedCaption));
    // Numbers 17 and 18 fill the memos, the loop takes 19..29 for the eleven header fields in
    // order, and 30 is the instrument model, so each of 17..30 is used exactly once.
    c.header.inspectionResult = caption(fieldCaptionName(17), designedFieldCaption(17));
    c.header.opinion = caption(fieldCaptionName(18), designedFieldCaption(18));
    for (int i = 0; i < 11; ++i)
        c.header.headerFields[static_cast<size_t>(i)]
            = caption(fieldCaptionName(19 + i), designedFieldCaption(19 + i));
    c.header.instrumentModel = caption(fieldCaptionName(30), designedFieldCaption(30));
    return c;
}

void nameDacLines(PageFieldCaptions& c, const std::array<QString, DacLineCount>& names)
{
    // Index order must match dacLineNames: 0 is the rejection line, 1 the sizing line and 2 the
    // assessment line, the same order as captions 10..12.
    QString ParameterPage::*const lines[DacLineCount]
        = { &ParameterPage::rejectionLine, &ParameterPage::sizingLine, &ParameterPage::assessmentLine };
    // An empty name keeps the caption already there, so a file without DAC names leaves the
    // language's captions.
    for (int i = 0; i < DacLineCount; ++i)
        if (!names[static_cast<size_t>(i)].isEmpty())
            c.parameters.*lines[i] = names[static_cast<size_t>(i)];
}

} // namespace

PageFieldCaptions pageFieldCaptionsOf(const LanguageFile& lf, const std::array<QString, DacLineCount>& dacLineNames)
{
    // Looks each control up in the main window's section under the Caption key, passing the
    // designed caption as the last argument.
    PageFieldCaptions c = captionsBy([&lf](const QString& control, const QString& designed) {
        return lf.translation(MainWindowSection, control, QStringLiteral("Caption"), designed);
    });
    // Runs after the language lookup so that the file's DAC names take precedence over the
    // translation.
    nameDacLines(c, dacLineNames);
    return c;
}

PageFieldCaptions designedPageFieldCaptions()
{
    // Ignores the control name and applies no DAC names, so captions 10..12 keep their designed
    // text.
    return captionsBy([](const QString&, const QString& designed) { return designed; });
}
