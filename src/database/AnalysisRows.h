#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>

// One group of an analysed automatic-thickness run (tabZDHDData).
struct AnalysisGroupRow {
    QString partId;       // the workpiece the run belongs to
    QDateTime date;       // the stored file's date
    int fileId = 0;       // 16 bits in this table: 0 when analysed before storing
    int groupNumber = 0;  // from 1
    QString operatorName; // the inspector
    int valueCount = 0;   // thickness values in the group
    QString direction;    // crawler direction, by its caption
    int span = 0;
    double period = 0;
    int xVelocity = 0;
    int yVelocity = 0;
    int materialVelocity = 0; // sound velocity in the material, m/s
    QByteArray bytes;         // the group's thickness values, 4 bytes each, as in the file
    QString note;             // the run note or, once written, the conclusion
    int xStart = 0;
    int yStart = 0;
    bool enabled = false;
};

// One analysed thickness value (tabZDHDValue).
struct AnalysisValueRow {
    QString partId;
    QDateTime date;
    int fileId = 0;
    int id = 0; // running number within the file, from 0, across groups
    double x = 0;
    double y = 0;
    double thickness = 0;
};
