// Another program on the serial port: `port_holder DEVICE` opens DEVICE as
// this program opens an instrument's port, prints "open" (or "failed") and
// holds it until its standard input closes.
#include "link/Comm.h"
#include "link/SystemClock.h"

#include <QCoreApplication>

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (app.arguments().size() < 2)
        return 2;
    SystemClock clock;
    Comm port(clock);
    port.setPortName(app.arguments().at(1));
    const bool open = port.openPort();
    std::printf(open ? "open\n" : "failed\n");
    std::fflush(stdout);
    char c;
    while (::read(STDIN_FILENO, &c, 1) > 0) { }
    return open ? 0 : 1;
}
