#pragma once
#include <QMap>
#include <QString>
#include <QStringList>

// How the port dialog finds running simulated instruments without any
// setting: each tavrine-sim writes the path of its pseudo-terminal into a
// file of its own, named after its process id, in a per-user runtime folder
// ($XDG_RUNTIME_DIR/tavrine-sim, else a private folder under the temporary
// directory). A file whose process has ended, or whose terminal is gone, is
// stale and removed by the next reader.
namespace SimulatorPorts {

QString directory();
// Records `portPath` for this process, with the identifier the simulator
// answers with (so that two simulators can be told apart in the port
// dialog); false when the folder is not writable.
bool announce(const QString& portPath, const QString& identifier = QString());
// Removes this process's record.
void withdraw();
// The ports of the simulators that run now.
QStringList running();
// The same, each with the identifier it announced ("" when none).
QMap<QString, QString> runningIdentifiers();

} // namespace SimulatorPorts
