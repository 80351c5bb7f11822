#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// The record of a crawler run (kind ATH): a wall-climbing crawler carried the
// instrument's thickness probe over a vessel wall and the instrument stored
// the readings in groups, one group per straight pass in one direction.
// Unlike the other kinds the file has no header text and no parameter block:
//
//   0  U16    total number of thickness values in the file
//   2  U16    number of groups
//   4  U16    a third word, kept but not shown
//   6  Fixed  lower thickness limit
//   10 Fixed  upper thickness limit
//   14 ...    the groups, back to back
//
// A group: count c (0 ends the list early), direction (0 up, 1 down, 2 left,
// 3 right), span in mm, period in tenths of a second, X and Y velocity in
// mm/s, the material's sound velocity, two unused bytes, then c fixed-point
// thickness values. The next group begins 16 + 4c bytes later.
inline constexpr int AthHeaderSize = 14;
inline constexpr int AthGroupHeaderSize = 16;
inline constexpr int AthValueSize = 4;

struct AthHeader {
    int total = 0;  // thickness values in the file, as the instrument counted them
    int groups = 0; // groups announced
    int word3 = 0;
    double lowLimit = 0;
    double highLimit = 0;
};

// The four directions a crawler pass can take; the codes are those in the file.
enum class CrawlerDirection : int { Up = 0, Down = 1, Left = 2, Right = 3 };

struct AthGroup {
    int count = 0;
    int direction = 0; // CrawlerDirection code; other codes are kept as they are
    int span = 0;      // mm between this pass and the previous one
    int periodTenths = 0;
    int xVelocity = 0; // mm/s
    int yVelocity = 0; // mm/s
    int soundVelocity = 0;
    QByteArray valueBytes; // the 4 x count value bytes exactly as in the file

    double period() const { return periodTenths / 10.0; } // seconds between readings
    QList<double> values() const;
};

// The groups of a file, read with bounds: reading stops at a count of 0, after
// the announced number of groups, or where a group would run past the file.
struct AthGroupList {
    QList<AthGroup> groups;
    // The file ended inside group `cutGroup` (from 1), which starts at byte
    // `cutOffset` and needs `cutNeeded` bytes where only `cutPresent` remain.
    bool cut = false;
    int cutGroup = 0;
    qsizetype cutOffset = 0;
    qsizetype cutNeeded = 0;
    qsizetype cutPresent = 0;
};

// False when the file is shorter than the 14-byte header.
bool decodeAthHeader(QByteArrayView bytes, AthHeader& header);
AthGroupList readAthGroups(QByteArrayView bytes, int announcedGroups);

// The values of a group's packed bytes (fixed point, 4 bytes each); at most `count`.
QList<double> decodeAthValues(QByteArrayView valueBytes, int count);

// Writes a run file: the demonstration set, the simulator and tests.
// `total` and the limits go into the header as given; `groups` are written
// from their fields, with `valueBytes` as the values.
QByteArray encodeAthFile(const AthHeader& header, const QList<AthGroup>& groups);
// A group's packed value bytes for `values`.
QByteArray encodeAthValues(const QList<double>& values);
