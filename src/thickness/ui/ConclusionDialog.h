#pragma once
#include <QDialog>

class QPlainTextEdit;
class AnalysisTables;
class Interaction;

// Edits the analysis conclusion of a crawler run, which is kept with every
// group row of the run. The conclusion is one line of at most 240
// characters: typed line breaks are taken out, the lines joined as they stand.
class ConclusionDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int MaximumLength = 240;

    ConclusionDialog(
        AnalysisTables& tables, Interaction& ui, int fileId, const QString& current, QWidget* parent = nullptr);

    // Trimmed, line breaks deleted.
    static QString asOneLine(const QString& text);
    // Stores the memo's text; false (and the dialog stays) when the run's
    // rows are gone or the database refused.
    bool store();
    QString storedText() const { return m_stored; }
    QPlainTextEdit* memo() const { return m_memo; }

Q_SIGNALS:
    void conclusionStored(int fileId, const QString& text);

private:
    AnalysisTables& m_tables;
    Interaction& m_ui;
    int m_fileId = 0;
    QPlainTextEdit* m_memo = nullptr;
    QString m_stored;
};
