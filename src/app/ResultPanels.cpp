#include "app/ResultPanels.h"

#include "config/ui/Panel.h"

#include <QGridLayout>
#include <QLabel>

namespace {

struct ResultDesign {
    int page;
    const char* caption;
    int panel;
};
constexpr ResultDesign ResultDesigns[] = {
    { 1, "SA：", 1 },
    { 1, "DA：", 2 },
    { 1, "PA：", 3 },
    { 1, "A%A：", 4 },
    { 1, "SB：", 5 },
    { 1, "DB：", 6 },
    { 1, "PB：", 7 },
    { 1, "A%B：", 8 },
    { 2, "SBA：", 9 },
    { 2, "DBA：", 10 },
    { 2, "PBA：", 11 },
    { 2, "RA：", 12 },
    { 2, "LA：", 13 },
    { 2, "LB：", 14 },
    { 2, "LBA：", 15 },
    { 2, "RB：", 16 },
    { 3, "dBtA：", 17 },
    { 3, "dBrA：", 18 },
    { 3, "DACr：", 19 },
    { 3, "dBtB：", 20 },
    { 3, "dBrB：", 21 },
    { 4, "A%cA：", 23 },
    { 4, "dBcA：", 24 },
    { 4, "ERSA：", 25 },
    { 4, "A%cB：", 26 },
    { 4, "dBcB：", 27 },
    { 4, "ERSB：", 28 },
};

} // namespace

ResultPanels::ResultPanels(QWidget* parent)
    : QTabWidget(parent)
{
    setObjectName(QStringLiteral("cxPageControl2"));
    setTabPosition(QTabWidget::South);
    setFixedHeight(96);
    QGridLayout* grids[5] = {};
    for (int p = 1; p <= 4; ++p) {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("cxTabResult%1").arg(p));
        grids[p] = new QGridLayout(w);
        grids[p]->setContentsMargins(4, 2, 4, 2);
        grids[p]->setHorizontalSpacing(3);
        grids[p]->setVerticalSpacing(2);
        grids[p]->setColumnStretch(8, 1);
        addTab(w, QStringLiteral("测量结果%1").arg(p));
    }
    int countOnPage[5] = {};
    for (const ResultDesign& r : ResultDesigns) {
        const int i = countOnPage[r.page]++;
        QWidget* page = widget(r.page - 1);
        auto* l = new QLabel(QString::fromUtf8(r.caption), page);
        l->setObjectName(QStringLiteral("Label%1").arg(r.panel));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        captions[r.panel] = l;
        auto* p = new Panel(page, QStringLiteral("panResult%1").arg(r.panel));
        p->setFixedSize(68, 22);
        values[r.panel] = p;
        grids[r.page]->addWidget(l, i % 2, (i / 2) * 2);
        grids[r.page]->addWidget(p, i % 2, (i / 2) * 2 + 1);
    }
    // panResult22 has no place on the pages but is emptied with the others.
    values[22] = new Panel(this, QStringLiteral("panResult22"));
    values[22]->hide();
}
