// The receive side of the link: any bytes from the line, in any grouping and
// with any pauses, while connecting, downloading and disconnecting, must end
// in a reply handed over, a resend or a give-up, never in a crash or a read
// outside a chunk or the received-file buffer. Input: records of
// [pause in 20 ms steps][length, 16 bits][bytes...].
#include "config/CommandButtons.h"
#include "config/Interaction.h"
#include "config/ModelRegistry.h"
#include "link/DownloadPrompts.h"
#include "link/FakeTransport.h"
#include "link/FixedPortPrompts.h"
#include "link/InstrumentLink.h"
#include "link/VirtualClock.h"

#include <cstddef>
#include <cstdint>

namespace {

using NoShell = SilentShell;

// Takes every listed file and keeps nothing.
class TakeAll : public DownloadPrompts, public DownloadSink {
public:
    bool confirmClearCache(int) override { return true; }
    bool chooseFiles(const QList<FileListItem>& items, CommFileGroup& group) override
    {
        group.clear();
        for (const FileListItem& item : items)
            if (group.count < CommFileGroup::Capacity)
                group.add(item.position, item.label, item.label);
        return group.count > 0;
    }
    void showProgress(int) override { }
    void stepProgress() override { }
    void closeProgress() override { }
    int cachedFileCount() const override { return 0; }
    void clearCache() override { }
    bool fileArrived(const QString&, const QString&, const QByteArray&, const QString&) override { return true; }
    void showFilesArrived() override { }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    VirtualClock clock;
    FakeTransport port(clock);
    NoShell shell;
    FixedPortPrompts prompts(QStringLiteral("/dev/ttyFUZZ"));
    InstrumentModel model;
    InstrumentLink link(port, clock, model, shell, prompts);
    TakeAll files;
    link.setDownloadPrompts(&files);
    link.setDownloadSink(&files);
    link.connectInstrument();
    bool downloaded = false;

    size_t at = 0;
    while (at + 3 <= size) {
        const int pause = data[at];
        const size_t length = std::min<size_t>((data[at + 1] << 8) | data[at + 2], size - at - 3);
        port.receive(QByteArray(reinterpret_cast<const char*>(data + at + 3), static_cast<qsizetype>(length)));
        at += 3 + length;
        clock.advance(pause * 20);
        // Once connected: one download, then disconnect.
        if (link.connection().state() == ConnectionState::Connected) {
            if (!downloaded) {
                downloaded = true;
                link.startDownload();
            } else if (link.download().state() == DownloadState::Idle) {
                link.disconnectInstrument();
            }
        }
    }
    clock.advance(20000);
    return 0;
}
