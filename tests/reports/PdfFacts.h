#pragma once
#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QSizeF>

// What a PDF says of its pages, read from its object structure: the number
// of page objects and the paper size (in points) of each.
struct PdfFacts {
    int pages = 0;
    QList<QSizeF> paper;

    static PdfFacts of(const QByteArray& pdf)
    {
        PdfFacts f;
        static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
        static const QRegularExpression box(
            QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)\\s*\\]"));
        const QString text = QString::fromLatin1(pdf);
        f.pages = int(text.count(page));
        auto it = box.globalMatch(text);
        while (it.hasNext()) {
            const auto m = it.next();
            f.paper << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
        }
        return f;
    }
};

// Paper sizes in points, as a PDF gives them (rounded).
inline const QSizeF A4Points(595, 842);
inline const QSizeF LetterPoints(612, 792);
