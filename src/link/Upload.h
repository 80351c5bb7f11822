#pragma once
#include "link/Exchange.h"
#include "link/UploadImage.h"

#include <QObject>

#include <memory>

class Clock;
class ClockTimer;
class LinkProtocol;
class MainWindowShell;

// How an upload ended.
enum class UploadOutcome {
    // Every block was written and committed.
    Complete,
    // The user cancelled; the blocks before were written, so the instrument
    // holds an incomplete image.
    Cancelled,
    // One frame failed the allowed number of tries, or one block had to be
    // started again too often.
    GaveUp,
    // The port went away; the connection reports it.
    PortLost,
};

struct UploadResult {
    UploadOutcome outcome = UploadOutcome::Complete;
    int blocksWritten = 0; // blocks committed and acknowledged
    int blockCount = 0;
};

// Where an upload is: `block` from 0, `step` 1 (address), 2 to 5 (data) or
// 6 (commit), the frame just sent.
struct UploadProgress {
    int block = 0;
    int step = 0;
    int blockCount = 0;
};

// Writing an image into the instrument with "R" frames, block by block. Each
// block is an address frame, four data frames of 1024 bytes and a commit
// frame, each acknowledged before the next goes:
//
//   address  80 88 52 00 06  T1 T2 01  address (3 bytes)         sum DD AA
//   data     80 88 52 04 03  T1 T2 s   1024 bytes (s = 2 to 5)   sum DD AA
//   commit   80 88 52 00 03  T1 T2 00                            sum DD AA
//
// The instrument's acknowledgement carries nothing but its letter, so it
// cannot say which frame it answers. A reply that comes late, after its
// frame was already sent again, would pass for the next frame's and the
// image would be written with a frame missing. So after any time-out or bad
// reply the upload first lets the line go quiet (a reply still on its way
// is dropped, and each one that arrives makes the wait start over) and only
// then sends again: the address frame when a data frame failed (the block
// is sent whole again, as its data frames are only kept together), the same
// frame when the address or commit failed. One frame that fails the allowed
// number of tries (RETIME), or one block started again more than
// BlockRestartLimit times, ends the upload as given up.
//
// The user may cancel; the upload stops before the next block, so every
// block written is whole. Every upload started ends with one `finished`.
class Upload : public QObject, public Exchange {
    Q_OBJECT
public:
    static constexpr int BlockRestartLimit = 10;
    // The quiet needed on the line before a frame goes again.
    static constexpr int SettleMs = 1000;
    static constexpr int StepsPerBlock = 6;

    Upload(LinkProtocol& link, Clock& clock, MainWindowShell& shell, QObject* parent = nullptr);
    ~Upload() override;

    bool active() const { return m_active; }
    const UploadImage& image() const { return m_image; }

    // Starts writing `image`; the command buttons are disabled until it
    // ends. False when the link is busy with another exchange.
    bool start(const UploadImage& image);

public Q_SLOTS:
    // Stops before the next block.
    void cancel();
    void portLost();

Q_SIGNALS:
    void progressed(const UploadProgress& progress);
    void finished(const UploadResult& result);

public:
    void replied(const QByteArray& reply) override;
    void gaveUp() override;
    bool resendInstead() override;

private:
    void sendStep();
    void settled();
    void finish(UploadOutcome outcome);
    QByteArray frameOfStep() const;

    LinkProtocol& m_link;
    MainWindowShell& m_shell;
    std::unique_ptr<ClockTimer> m_settle;
    UploadImage m_image;
    bool m_active = false;
    bool m_cancelRequested = false;
    int m_block = 0;
    int m_step = 0;          // the frame out: 1 to 6
    int m_frameFailures = 0; // of the frame out, since it was first sent
    int m_blockRestarts = 0; // of the block under way
};
