/*
 * Edits the online alarm thresholds: the single-echo level, the multiple-echo level and the
 * multiple-echo count. The fields can be typed or filled from a threshold file. The send button
 * has OnlineThresholds parse and range-check the three texts, and only when all three pass are the
 * values handed to the send callback. Loading and sending both report failures through Interaction
 * and return false. A failed load leaves the fields as they were.
 */
#include "link/ui/OnlineThresholdDialog.h"

#include "config/Interaction.h"
#include "config/ui/TranslateWindow.h"

#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// The reason a field is refused, as a program text.
const char* problemText(OnlineThresholds::Problem problem)
{
    // Maps each problem to the key of its program text. None has no text; sendFields asks for one
    // only after a problem has been found.
    switch (problem) {
    case OnlineThresholds::Problem::SingleNotNumber:
        return "SingleThresholdNotNumber";
    case OnlineThresholds::Problem::MultipleNotNumber:
        return "MultipleThresholdNotNumber";
    case OnlineThresholds::Problem::CountNotNumber:
        return "MultipleCountNotNumber";
    case OnlineThresholds::Problem::SingleOutOfRange:
        return "SingleThresholdOutOfRange";
    case OnlineThresholds::Problem::MultipleOutOfRange:
        return "MultipleThresholdOutOfRange";
    case OnlineThresholds::Problem::CountOutOfRange:
        return "MultipleCountOutOfRange";
    case OnlineThresholds::Problem::None:
        break;
    }
    return "";
}

} // namespace

OnlineThresholdDialog::OnlineThresholdDialog(
    Interaction& ui, std::function<void(const OnlineThresholds&)> send, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_ui(ui)
    , m_send(std::move(send))
{
    setObjectName(QStringLiteral("FormOnlineSet"));
    auto* grid = new QGridLayout;
    auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    auto edit = [this](const char* name, const QString& text, const QString& allowed) {
        auto* e = new QLineEdit(text, this);
        e->setObjectName(QString::fromLatin1(name));
        // The validator is owned by its edit and only limits which characters can be typed. It
        // admits any string of them, so a text such as "1-." can be entered, and only fromTexts
        // refuses it.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(allowed), e));
        return e;
    };
    const QString decimalKeys = QStringLiteral("[-0-9.]*");
    const QString digits = QStringLiteral("[0-9]*");
    // The fields start at 8, 4 and 3.
    singleThreshold = edit("editSingleThrsh", QStringLiteral("8"), decimalKeys);
    multipleThreshold = edit("editMultipleThrsh", QStringLiteral("4"), decimalKeys);
    multipleCount = edit("editMultipleTotal", QStringLiteral("3"), digits);
    grid->addWidget(label("Label1", QStringLiteral("单波报警阈值")), 0, 0);
    grid->addWidget(singleThreshold, 0, 1);
    grid->addWidget(label("Label4", QStringLiteral("dB")), 0, 2);
    grid->addWidget(label("Label7", QStringLiteral("（-50dB ~ 50dB）")), 0, 3);
    grid->addWidget(label("Label2", QStringLiteral("多波报警阈值")), 1, 0);
    grid->addWidget(multipleThreshold, 1, 1);
    grid->addWidget(label("Label5", QStringLiteral("dB")), 1, 2);
    grid->addWidget(label("Label8", QStringLiteral("（-50dB ~ 50dB）")), 1, 3);
    grid->addWidget(label("Label3", QStringLiteral("多波报警数量")), 2, 0);
    grid->addWidget(multipleCount, 2, 1);
    grid->addWidget(label("Label6", QStringLiteral("个")), 2, 2);
    grid->addWidget(label("Label9", QStringLiteral("（1 ~ 10）")), 2, 3);
    loadFileButton = new QPushButton(QStringLiteral("文件载入(&L)"), this);
    loadFileButton->setObjectName(QStringLiteral("btnFileLoad"));
    sendButton = new QPushButton(QStringLiteral("仪器设置(&S)"), this);
    sendButton->setObjectName(QStringLiteral("btnSet"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(loadFileButton);
    buttons->addWidget(sendButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);
    connect(loadFileButton, &QPushButton::clicked, this, &OnlineThresholdDialog::chooseFile);
    connect(sendButton, &QPushButton::clicked, this, [this] { sendFields(); });
    setWindowTitle(QStringLiteral("在线检测标准设置"));
    setWindowTitle(translateWindow(this, objectName()));
    setMinimumSize(300, 240);
}

void OnlineThresholdDialog::chooseFile()
{
    // The filter pattern is *os, so the file dialog lists names that end in "os".
    const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("OnlineSet (*os)"));
    if (!path.isEmpty())
        loadFile(path);
}

bool OnlineThresholdDialog::loadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // A file that cannot be opened is reported with Qt's error text.
        m_ui.showError(file.errorString());
        return false;
    }
    // One byte more than a threshold file is enough to refuse it.
    const std::optional<OnlineThresholds> values
        = OnlineThresholds::fromFile(file.read(OnlineThresholds::FileSize + 1));
    if (!values) {
        m_ui.showMessage(Msg::FileDoesNotMatch, Msg::InformationCaption, MessageIcon::Error);
        return false;
    }
    // Only the fields are updated here; nothing is sent until the send button is pressed.
    singleThreshold->setText(OnlineThresholds::text(values->single));
    multipleThreshold->setText(OnlineThresholds::text(values->multiple));
    multipleCount->setText(QString::number(values->multipleCount));
    return true;
}

bool OnlineThresholdDialog::sendFields()
{
    OnlineThresholds values;
    // values is used only when no problem is reported; any problem stops the send and is shown as
    // its program text.
    const OnlineThresholds::Problem problem = OnlineThresholds::fromTexts(
        singleThreshold->text(), multipleThreshold->text(), multipleCount->text(), &values);
    if (problem != OnlineThresholds::Problem::None) {
        m_ui.showMessage(UserText::program(problemText(problem)), Msg::ReportCaption, MessageIcon::Information);
        return false;
    }
    // With no callback, valid fields are accepted and true is returned, but the values go nowhere.
    if (m_send)
        m_send(values);
    return true;
}
