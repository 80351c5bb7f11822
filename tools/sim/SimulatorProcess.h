#pragma once
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// A tavrine-sim started for a test, a benchmark or a tool: started with the
// given arguments plus a traffic log in a private folder and without being
// offered to the port dialog; stopped when the object goes.
class SimulatorProcess {
public:
    struct LogLine {
        qint64 us = 0;
        QString event;  // rx, tx or fault
        QString letter; // command letter (fault: the kind)
        QString detail; // rx: payload hex; tx: reply length; fault: the letter
    };

    explicit SimulatorProcess(QStringList arguments);
    ~SimulatorProcess();
    SimulatorProcess(const SimulatorProcess&) = delete;
    SimulatorProcess& operator=(const SimulatorProcess&) = delete;

    // Starts it and waits for its first line; false with a reason when it
    // does not come up within a few seconds.
    bool start(QString* error);
    // Offer the port to the port dialog, as a simulator started by hand does.
    void setAnnounce(bool on) { m_announce = on; }
    void stop();
    QString portPath() const { return m_port; }
    QString logPath() const;
    QList<LogLine> log() const;
    // The payloads (hex) of the requests received with this letter.
    QStringList received(QChar letter) const;

    // $TAVRINE_BIN_DIR/tavrine-sim, else beside the running program.
    static QString program();

private:
    QStringList m_arguments;
    QTemporaryDir m_dir;
    std::unique_ptr<QProcess> m_process;
    QString m_port;
    bool m_announce = false;
};
