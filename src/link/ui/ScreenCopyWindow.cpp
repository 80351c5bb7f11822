/*
 * Shows an instrument screen picture in a fixed-size modal dialog and saves it on demand.
 * showPicture stores the image, then fitToPicture sizes the label, hint and window from it before
 * exec. save asks for a file name and hands the stored image to savePicture, which encodes it in
 * memory and writes the file whole. The save action sits on both the picture label and the window,
 * so its right-click menu appears over either.
 */
#include "link/ui/ScreenCopyWindow.h"

#include "config/Interaction.h"
#include "config/WholeFile.h"
#include "config/ui/TranslateWindow.h"

#include <QAction>
#include <QBuffer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

namespace {
// The picture's place in the window and the room around it.
constexpr int PictureLeft = 19;
constexpr int PictureTop = 19;
// These are window size minus picture size. A 322 x 242 picture gives a 365 x 322 window, and a
// 642 x 482 one gives 685 x 562.
constexpr int ExtraWidth = 43;  // 365 - 322
constexpr int ExtraHeight = 80; // 322 - 242
} // namespace

ScreenCopyWindow::ScreenCopyWindow(Interaction& ui, QWidget* parent)
    : QDialog(parent)
    , m_ui(ui)
{
    setObjectName(QStringLiteral("FormCopyImage"));
    setWindowTitle(QStringLiteral("仪器拷屏"));
    screenPicture = new QLabel(this);
    screenPicture->setObjectName(QStringLiteral("Image1"));
    screenPicture->setContextMenuPolicy(Qt::ActionsContextMenu);
    saveHint = new QLabel(QStringLiteral("按右键或Ctrl+S进行存储"), this);
    saveHint->setObjectName(QStringLiteral("Label1"));
    saveAction = new QAction(QStringLiteral("保存"), this);
    saveAction->setObjectName(QStringLiteral("popMenuSave"));
    saveAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    saveAction->setShortcutContext(Qt::WindowShortcut);
    screenPicture->addAction(saveAction);
    // The action is added to the window as well as the label, so Ctrl+S with WindowShortcut works
    // wherever focus is in the window.
    addAction(saveAction);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(saveAction, &QAction::triggered, this, &ScreenCopyWindow::save);
    setWindowTitle(translateWindow(this, objectName()));
    fitToPicture();
}

void ScreenCopyWindow::fitToPicture()
{
    // Before any picture is shown, the layout is sized for a 322 x 242 picture. The hint goes 12
    // pixels below the picture.
    const QSize picture = m_picture.isNull() ? QSize(322, 242) : m_picture.size();
    screenPicture->setGeometry(PictureLeft, PictureTop, picture.width(), picture.height());
    saveHint->adjustSize();
    saveHint->move(PictureLeft, PictureTop + picture.height() + 12);
    setFixedSize(picture.width() + ExtraWidth, picture.height() + ExtraHeight);
}

void ScreenCopyWindow::showPicture(const QImage& picture)
{
    m_picture = picture;
    screenPicture->setPixmap(QPixmap::fromImage(picture));
    fitToPicture();
    if (QWidget* main = parentWidget()) {
        QRect r = rect();
        r.moveCenter(main->frameGeometry().center());
        move(r.topLeft());
    }
    // exec blocks until the user closes the window.
    exec();
}

bool ScreenCopyWindow::savePicture(const QString& path) const
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    // Any suffix other than png, including none or jpg, gives BMP. Encoding into a buffer first
    // means a failed encode writes nothing to disk.
    if (!m_picture.save(&encoded, suffix == QLatin1String("png") ? "PNG" : "BMP"))
        return false;
    // Whole or not at all: an earlier picture of that name stays if the write fails.
    QString reason;
    return writeWholeFile(path, encoded.data(), &reason);
}

void ScreenCopyWindow::save()
{
    if (m_picture.isNull())
        return;
    QString chosenFilter;
    const QString bitmaps = QStringLiteral("Bitmaps (*.bmp)");
    const QString png = QStringLiteral("PNG (*.png)");
    QString path
        = QFileDialog::getSaveFileName(this, QString(), QString(), bitmaps + QStringLiteral(";;") + png, &chosenFilter);
    if (path.isEmpty())
        return;
    // A name typed without an extension gets the chosen filter's extension. A name with any other
    // extension keeps it and is written as BMP.
    if (QFileInfo(path).suffix().isEmpty())
        path += chosenFilter == png ? QStringLiteral(".png") : QStringLiteral(".bmp");
    if (!savePicture(path))
        m_ui.showMessage(
            UserText::program("ScreenCopyNotSaved").arg(path), Msg::InformationCaption, MessageIcon::Error);
}
