#pragma once
#include <QDialog>
#include <QImage>

class Interaction;
class QLabel;
class QAction;

// "仪器拷屏": the instrument's screen as the screen copy brought it, inside
// its one-pixel black frame, with the hint "按右键或Ctrl+S进行存储". The right
// mouse button opens a menu with "保存" (also Ctrl+S), which saves the
// framed picture as a bitmap (BMP) or PNG; Escape closes the window. The
// window is 365 x 322 for a screen of 320 x 240 and 685 x 562 for one of
// 640 x 480, centred on the main window.
class ScreenCopyWindow : public QDialog {
    Q_OBJECT
public:
    ScreenCopyWindow(Interaction& ui, QWidget* parent = nullptr);

    // Shows `picture` (the framed screen) modally until the user closes it.
    void showPicture(const QImage& picture);
    // Writes the picture to `path`, as BMP or PNG by its extension (BMP
    // when it has neither); false when the file cannot be written.
    bool savePicture(const QString& path) const;

    // Object names Image1, Label1, popMenuSave: the language file keys them.
    QLabel* screenPicture = nullptr;
    QLabel* saveHint = nullptr;
    QAction* saveAction = nullptr;

private:
    void save();
    void fitToPicture();

    Interaction& m_ui;
    QImage m_picture;
};
