/*
 * Builds the About dialog as one vertical column of centred labels: a bold, enlarged title, the
 * program name, the version text and the current model's company name and phone. A square pattern
 * picture made from a hash of the company web address is shown only under one condition on that
 * address. The object names given to the dialog and its children are set before translateWindow
 * runs, which is called once every named child exists.
 */
#include "app/AboutDialog.h"

#include "config/Language.h"
#include "config/ModelRegistry.h"
#include "config/ui/TranslateWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// A simple square pattern standing in for the brand's QR code picture.
QPixmap supportPicture(const QString& web)
{
    // 120×120 pixels split into a 12×12 grid of 10-pixel cells.
    QImage img(120, 120, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    const uint h = qHash(web);
    // A cell is black when bit (x*7 + y*3) mod 31 of the hash, XORed with x*y, is odd; e.g. x=1,
    // y=2 reads bit 13, and XOR with the even 2 leaves that bit deciding alone.
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            if (((h >> ((x * 7 + y * 3) % 31)) ^ (x * y)) & 1)
                p.fillRect(x * 10, y * 10, 10, 10, Qt::black);
    // Three 40-pixel squares at top left, top right and bottom left are drawn over the grid, each
    // a black frame around a white ring around a 16-pixel black centre.
    for (QPoint c : { QPoint(0, 0), QPoint(80, 0), QPoint(0, 80) }) {
        p.fillRect(QRect(c, QSize(40, 40)), Qt::black);
        p.fillRect(QRect(c + QPoint(6, 6), QSize(28, 28)), Qt::white);
        p.fillRect(QRect(c + QPoint(12, 12), QSize(16, 16)), Qt::black);
    }
    return QPixmap::fromImage(img);
}
} // namespace

QString AboutDialog::VersionText()
{
    // Major 1, minor 2, patch 3 gives "V1.2.3".
    return QStringLiteral("V%1.%2.%3").arg(TAVRINE_VERSION_MAJOR).arg(TAVRINE_VERSION_MINOR).arg(TAVRINE_VERSION_PATCH);
}

AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormAbout"));
    setWindowTitle(QStringLiteral("关于软件"));
    auto* v = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("ULTRASONIC FLAW DETECTOR"), this);
    QFont tf = title->font();
    tf.setPointSize(tf.pointSize() + 4);
    tf.setBold(true);
    title->setFont(tf);
    title->setAlignment(Qt::AlignCenter);
    v->addWidget(title);
    auto* program = new QLabel(QStringLiteral("Tavrine for KX"), this);
    program->setAlignment(Qt::AlignCenter);
    v->addWidget(program);
    lVersion = new QLabel(VersionText(), this);
    lVersion->setObjectName(QStringLiteral("lVersion"));
    lVersion->setAlignment(Qt::AlignCenter);
    v->addWidget(lVersion);
    const InstrumentModel& model = currentModel();
    labCompanyName = new QLabel(model.companyName, this);
    labCompanyName->setObjectName(QStringLiteral("labCompanyName"));
    labCompanyName->setAlignment(Qt::AlignCenter);
    v->addWidget(labCompanyName);
    labTel = new QLabel(model.companyPhone, this);
    labTel->setObjectName(QStringLiteral("labTel"));
    labTel->setAlignment(Qt::AlignCenter);
    v->addWidget(labTel);
    imgQRCode = new QLabel(this);
    imgQRCode->setObjectName(QStringLiteral("imgQRCode"));
    imgQRCode->setAlignment(Qt::AlignCenter);
    imgQRCode->setVisible(false);
    // The picture is shown only when the model's web address equals qrCodeWebAddress() and is not
    // a single space.
    if (model.companyWeb == qrCodeWebAddress() && model.companyWeb != QLatin1String(" ")) {
        imgQRCode->setPixmap(supportPicture(model.companyWeb));
        imgQRCode->setVisible(true);
    }
    v->addWidget(imgQRCode);
    btnYes = new QPushButton(QStringLiteral("确定"), this);
    btnYes->setObjectName(QStringLiteral("btnYes"));
    btnYes->setDefault(true);
    auto* h = new QHBoxLayout;
    h->addStretch(1);
    h->addWidget(btnYes);
    h->addStretch(1);
    v->addLayout(h);
    connect(btnYes, &QPushButton::clicked, this, &QDialog::accept);
    // The title returned by translateWindow replaces the Chinese title set at the start.
    setWindowTitle(translateWindow(this, QStringLiteral("FormAbout")));
    setMinimumWidth(360);
}
