#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

// "关于软件": the brand, its telephone, the program version.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);

    // "V" + major.minor.release of the program's version; the build number is not shown.
    static QString VersionText();

    QLabel* labCompanyName = nullptr;
    QLabel* labTel = nullptr;
    QLabel* lVersion = nullptr;
    QLabel* imgQRCode = nullptr;
    QPushButton* btnYes = nullptr;
};
