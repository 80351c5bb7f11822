#pragma once
#include <QString>

// The simulated instrument's end of a pseudo-terminal pair. The program
// opens the other end (/dev/pts/N) like any serial port. The simulator keeps
// that end open too, in raw mode, so the terminal neither echoes nor
// translates bytes, and so it does not hang up when the program closes it.
class PseudoTerminal {
public:
    PseudoTerminal() = default;
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool open(QString* error);
    int masterFd() const { return m_master; }
    QString path() const { return m_path; }

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_path;
};
