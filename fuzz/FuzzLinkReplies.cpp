// The receive side of the link: any bytes from the line, in any grouping and
// with any pauses, while connecting and disconnecting, must end in a reply
// handed over, a resend or a give-up, never in a crash or a read outside a
// chunk. Input: records of [pause in ms][length][bytes...].
#include "config/CommandButtons.h"
#include "config/Interaction.h"
#include "config/ModelRegistry.h"
#include "link/ConnectionPrompts.h"
#include "link/FakeTransport.h"
#include "link/InstrumentLink.h"
#include "link/VirtualClock.h"

#include <cstddef>
#include <cstdint>

namespace {

class NoShell : public MainWindowShell {
public:
    void SaveAndDisableButtons() override { }
    void RestoreButtons() override { }
    void ShowConnectedState(const QString&) override { }
    void ShowDisconnectedState() override { }
    void SetInfoPanel(const QString&) override { }
    void SetConnectionPanel(const QString&) override { }
    void SetProgressPanel(const QString&) override { }
};

class AnyPort : public ConnectionPrompts {
public:
    bool choosePort(Transport& comm) override
    {
        comm.setCommName(QStringLiteral("/dev/ttyFUZZ"));
        return comm.OpenPort();
    }
    void showConnectWindow() override { }
    void closeConnectWindow() override { }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    VirtualClock clock;
    FakeTransport port(clock);
    NoShell shell;
    SilentInteraction ui;
    AnyPort prompts;
    SOFT_INFO_STR model;
    InstrumentLink link(port, clock, model, shell, ui, prompts);
    link.btnConnectClick();

    size_t at = 0;
    while (at + 2 <= size) {
        const int pause = data[at];
        const size_t length = std::min<size_t>(data[at + 1] * 16u + 1u, size - at - 2);
        port.receive(QByteArray(reinterpret_cast<const char*>(data + at + 2), static_cast<qsizetype>(length)));
        at += 2 + length;
        clock.advance(pause * 20);
        if (link.connection().state() == ConnectionState::Connected)
            link.btnStopClick();
    }
    clock.advance(20000);
    return 0;
}
