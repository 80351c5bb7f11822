#pragma once
#include <QDialogButtonBox>

class QDialog;
class QPushButton;

// The OK and Cancel row at the foot of a dialog. The buttons carry the
// object names the language files key their captions by ("btnYes",
// "btnNo"), and OK is the default button. Cancel rejects the dialog; what OK
// does is the dialog's own (most check their fields before they close), so
// the dialog connects accepted() to it.
class OkCancelButtons : public QDialogButtonBox {
    Q_OBJECT
public:
    explicit OkCancelButtons(QDialog* dialog, const QString& okText = QStringLiteral("确定"),
        const QString& cancelText = QStringLiteral("取消"));

    QPushButton* ok() const { return m_ok; }
    QPushButton* cancel() const { return m_cancel; }

private:
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};
