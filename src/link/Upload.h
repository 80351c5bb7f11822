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
// cannot say which frame it answers, and a commit writes whatever the
// instrument holds of the block at that moment: a commit sent while a data
// frame was refused or never read writes a block with a kilobyte missing.
// So a block is committed only when it is certain (see LinkProtocol for why
// this counting is sound):
//
//   - the address and the four data frames were each answered by one good
//     acknowledgement, none of them early (before the frame and the reply
//     could have crossed the line);
//   - after the last data frame's acknowledgement the line stays quiet
//     until that frame's response time has run out: a repeated or late
//     reply taken for one of the frames would have shifted the count, and
//     the true reply it displaced comes in that time.
//
// Any fault inside a block (time-out, refusal, damaged reply, another
// letter, an early reply, a reply during that quiet wait) makes the whole
// block start again from its address frame, once the line has been quiet
// for a full response time, so that nothing sent before is still on its
// way; a reply in that wait makes it start over. Writing a block twice is
// harmless: the second commit writes the same bytes at the same address. A
// commit acknowledged after the quiet wait is the commit's own answer, so a
// block whose commit is acknowledged is written and the next block starts at
// once.
//
// An address frame that fails the allowed number of tries (RETIME) in a
// row, or a block started again more than BlockRestartLimit times, ends the
// upload as given up. The link is held for the whole upload: no key press
// or other request can slip in between its frames.
//
// The user may cancel; the upload stops before the next block, so every
// block written is whole. Every upload started ends with one `finished`.
class Upload : public QObject, public Exchange {
    Q_OBJECT
public:
    static constexpr int BlockRestartLimit = 10;
    // The quiet needed on the line before a block starts again after a
    // fault: a full response time.
    static constexpr int SettleMs = 3000;
    static constexpr int StepsPerBlock = 6;

    Upload(LinkProtocol& link, Clock& clock, MainWindowShell& shell, QObject* parent = nullptr);
    ~Upload() override;

    bool active() const { return m_active; }
    const UploadImage& image() const { return m_image; }

    // Starts writing `image`; the command buttons are disabled until it
    // ends. False when the link is busy with another exchange (the link
    // says so with LinkProtocol::requestRefused).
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
    EarlyReply earlyReply() const override { return EarlyReply::Reject; }

private:
    // What the upload waits for while no frame of it is out.
    enum class Wait { None, QuietBeforeCommit, QuietAfterFault };

    void sendStep();
    void fault();
    void waitEnded();
    void strayReply();
    void finish(UploadOutcome outcome);
    QByteArray frameOfStep() const;

    LinkProtocol& m_link;
    Clock& m_clock;
    MainWindowShell& m_shell;
    std::unique_ptr<ClockTimer> m_wait;
    UploadImage m_image;
    bool m_active = false;
    bool m_cancelRequested = false;
    Wait m_waiting = Wait::None;
    int m_block = 0;
    int m_step = 0; // the frame out: 1 to 6
    qint64 m_lastDataSentMs = 0;
    int m_addressFailures = 0; // of the block's address frame, in a row
    int m_blockRestarts = 0;   // of the block under way
};
