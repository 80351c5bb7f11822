#pragma once
#include "config/UserText.h"
#include "link/Transport.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// The ports the port dialog offers: every serial device that can be opened
// now, in ascending order. On Linux the instruments arrive as ttyS (built-in
// ports), ttyUSB (USB serial adapters), ttyACM (USB modems) and rfcomm
// (Bluetooth serial) devices; running simulated instruments add their
// pseudo-terminals.
struct PortProbe {
    QString path;
    bool openable = false;
    OpenFailure failure = OpenFailure::None;
    QString group; // owner group of a device the user may not open
};

// Device paths in `devDir` with the serial-port name patterns.
QStringList serialDeviceCandidates(const QString& devDir = QStringLiteral("/dev"));
// The candidates of the system plus the running simulators' ports, sorted.
QStringList allPortCandidates();
// Tries to open and close each candidate on `comm` (which ends closed);
// the result is sorted in ascending port order.
QList<PortProbe> probePorts(Transport& comm, QStringList candidates);
// Ascending order of device names with their numbers compared as numbers
// (ttyS2 before ttyS10).
bool portNameLess(const QString& a, const QString& b);
// The persistent names of the serial devices that udev keeps in
// /dev/serial/by-id (maker, model and serial number of a USB adapter, which
// tell two adapters apart): device path -> by-id name.
QMap<QString, QString> serialDeviceIds(const QString& byIdDir = QStringLiteral("/dev/serial/by-id"));
// The sentence that tells the user how to get access to a device.
UserText PermissionHint(const QString& device, const QString& group);
