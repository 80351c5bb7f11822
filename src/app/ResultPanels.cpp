/*
 * Builds four bottom tabs and, for each entry of ResultPanelNames, a right-aligned caption and a
 * fixed-size value panel on its page, then fills the panels from a ResultPanelTexts by the member
 * each entry names.
 */
#include "app/ResultPanels.h"

#include "config/ui/Panel.h"
#include "data/PageCaptions.h"

#include <QGridLayout>
#include <QLabel>

ResultPanels::ResultPanels(QWidget* parent)
    : QTabWidget(parent)
{
    setObjectName(QStringLiteral("cxPageControl2"));
    setTabPosition(QTabWidget::South);
    setFixedHeight(96);
    // Indexed by page number 1..4; slot 0 is not used.
    QGridLayout* grids[5] = {};
    for (int p = 1; p <= 4; ++p) {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("cxTabResult%1").arg(p));
        grids[p] = new QGridLayout(w);
        grids[p]->setContentsMargins(4, 2, 4, 2);
        grids[p]->setHorizontalSpacing(3);
        grids[p]->setVerticalSpacing(2);
        // Column 8 takes the spare width, so the pairs stay packed to the left.
        grids[p]->setColumnStretch(8, 1);
        addTab(w, QStringLiteral("测量结果%1").arg(p));
    }
    int countOnPage[5] = {};
    for (const ResultPanelName& r : ResultPanelNames) {
        // i is the entry's position among those already placed on its page.
        const int i = countOnPage[r.page]++;
        QWidget* page = widget(r.page - 1);
        auto* l = new QLabel(QString::fromUtf8(r.designedCaption), page);
        l->setObjectName(QStringLiteral("Label%1").arg(r.number));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        captions[r.number] = l;
        auto* p = new Panel(page, QStringLiteral("panResult%1").arg(r.number));
        p->setFixedSize(68, 22);
        values[r.number] = p;
        // Two rows per page: i = 5 puts its caption at row 1, column 4 and its panel at column 5.
        grids[r.page]->addWidget(l, i % 2, (i / 2) * 2);
        grids[r.page]->addWidget(p, i % 2, (i / 2) * 2 + 1);
    }
    // panResult22 has no place on the pages and stays empty.
    values[UnplacedResultPanel] = new Panel(this, QStringLiteral("panResult%1").arg(UnplacedResultPanel));
    values[UnplacedResultPanel]->hide();
}

void ResultPanels::showResults(const ResultPanelTexts& results)
{
    for (const ResultPanelName& r : ResultPanelNames) {
        // r.panel is a pointer to a QString member of ResultPanelTexts.
        const QString& text = results.*r.panel;
        // A panel already showing its text is left alone: the frames of a
        // recording change few of them.
        if (values[r.number]->text() != text)
            values[r.number]->setText(text);
    }
}
