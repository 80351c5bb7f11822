#pragma once
#include <QDialog>

class Interaction;
class QLineEdit;

// "请输入文件说明": the note of a file chosen for download, at most 16 characters.
class FileDescriptionDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int MaxLength = 16;

    FileDescriptionDialog(Interaction& ui, const QString& prefill, QWidget* parent = nullptr);

    // Shows the dialog modally with `prefill` in the field (the download puts
    // the file name there). Returns the note typed, empty when cancelled.
    static QString ask(QWidget* parent, Interaction& ui, const QString& prefill);

    QString memo() const { return m_memo; }
    QLineEdit* noteEdit = nullptr;

private:
    void acceptNote();

    Interaction& m_ui;
    QString m_memo;
    QString m_lastText; // the field's text before the user's last edit
};
