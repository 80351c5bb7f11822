#pragma once
#include "database/AnalysisTables.h"

#include <QAbstractTableModel>
#include <QDialog>

class Interaction;
class QTableView;

// The group rows of an analysed run, one per crawler pass. The user may
// correct a pass's direction, span, period, speeds and start offsets; the
// identity, counts, conclusion and values stay as the analysis wrote them.
// Every accepted change is stored at once.
class GroupTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    GroupTableModel(AnalysisTables& tables, int fileId, QObject* parent = nullptr);

    void setHeadings(const QStringList& headings);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // False, and nothing stored, for a value that is not a number of the
    // column's kind or that the database refuses.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    AnalysisTables& m_tables;
    QList<AnalysisGroupRow> m_rows;
    QStringList m_headings;
};

// The value rows of an analysed run: X and Y as analysed, the thickness
// correctable. A correction lasts until the run is analysed again.
class ValueTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    ValueTableModel(AnalysisTables& tables, int fileId, QObject* parent = nullptr);

    void setHeadings(const QStringList& headings);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    AnalysisTables& m_tables;
    int m_fileId = 0;
    QList<AnalysisValueRow> m_rows;
    QStringList m_headings;
};

// The window over either model: the grid and the hint that Enter confirms.
class AnalysisTableWindow : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Groups, Values };
    AnalysisTableWindow(Kind kind, AnalysisTables& tables, int fileId, QWidget* parent = nullptr);

    QAbstractTableModel& model() const { return *m_model; }
    QTableView& view() const { return *m_view; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractTableModel* m_model = nullptr;
    QTableView* m_view = nullptr;
};
