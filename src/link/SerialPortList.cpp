/*
 * Finds and checks the serial ports the port dialog can offer. serialDeviceCandidates lists device
 * nodes by name pattern. allPortCandidates adds the running simulators' ports, then drops
 * duplicates and sorts with portNameLess. probePorts opens and closes each candidate in turn on
 * one shared transport and records what happened. serialDeviceIds maps each by-id link's resolved
 * device path to the link's name.
 */
#include "link/SerialPortList.h"

#include "config/Language.h"
#include "link/SimulatorPorts.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

QStringList serialDeviceCandidates(const QString& devDir)
{
    const QDir dir(devDir);
    QStringList paths;
    // QDir::System is needed because device nodes are not regular files and would otherwise not be
    // listed.
    const QStringList names = dir.entryList(
        { QStringLiteral("ttyS*"), QStringLiteral("ttyUSB*"), QStringLiteral("ttyACM*"), QStringLiteral("rfcomm*") },
        QDir::System | QDir::Files | QDir::NoDotAndDotDot);
    for (const QString& name : names)
        paths << dir.filePath(name);
    return paths;
}

QStringList allPortCandidates()
{
    QStringList all = serialDeviceCandidates() + SimulatorPorts::running();
    all.removeDuplicates();
    std::sort(all.begin(), all.end(), portNameLess);
    return all;
}

QList<PortProbe> probePorts(Transport& comm, QStringList candidates)
{
    // removeDuplicates keeps the first copy of each path and does not reorder, so the sorted order
    // survives.
    std::sort(candidates.begin(), candidates.end(), portNameLess);
    candidates.removeDuplicates();
    QList<PortProbe> probes;
    for (const QString& path : candidates) {
        // Closing first means each probe starts from a closed port, whatever the transport held
        // before.
        comm.closePort();
        comm.setPortName(path);
        PortProbe p;
        p.path = path;
        p.openable = comm.openPort();
        p.failure = comm.failure();
        p.group = comm.deviceGroup();
        comm.closePort();
        probes << p;
    }
    return probes;
}

QMap<QString, QString> serialDeviceIds(const QString& byIdDir)
{
    QMap<QString, QString> ids;
    const QDir dir(byIdDir);
    for (const QFileInfo& link : dir.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        // An empty canonical path means the link's target does not exist, so that link is skipped.
        // When two links resolve to the same device, the one listed later wins.
        const QString target = link.canonicalFilePath();
        if (!target.isEmpty())
            ids.insert(target, link.fileName());
    }
    return ids;
}

bool portNameLess(const QString& a, const QString& b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        // Digit runs are compared by value, so "ttyS2" against "ttyS10" compares 2 with 10 and
        // returns true. Equal values such as "02" and "2" go on to the next characters.
        if (a[i].isDigit() && b[j].isDigit()) {
            const qsizetype si = i;
            const qsizetype sj = j;
            while (i < a.size() && a[i].isDigit())
                ++i;
            while (j < b.size() && b[j].isDigit())
                ++j;
            const qulonglong na = a.mid(si, i - si).toULongLong();
            const qulonglong nb = b.mid(sj, j - sj).toULongLong();
            if (na != nb)
                return na < nb;
            continue;
        }
        // Other characters are compared as UTF-16 code units, so upper case sorts before lower
        // case.
        if (a[i] != b[j])
            return a[i] < b[j];
        ++i;
        ++j;
    }
    // When one name is a prefix of the other, the shorter remainder comes first: "ttyS" sorts
    // before "ttyS1" because 0 < 1.
    return a.size() - i < b.size() - j;
}

UserText PermissionHint(const QString& device, const QString& group)
{
    return UserText::program("SerialPermissionHint").arg(device).arg(group);
}
