#pragma once
#include "StoredFiles.h"

#include "config/ModelRegistry.h"

#include <QByteArray>
#include <QList>
#include <QMap>

#include <optional>
#include <random>

class SimLog;

// Faults the simulator can put into its replies, each with a probability.
enum class FaultKind {
    Silent,      // no reply at all
    Checksum,    // one wrong checksum byte
    ErrorBit,    // the letter with bit 7 set: the instrument refuses
    OtherLetter, // the reply of another command
    Split,       // a pause longer than the silence rule in the middle
    Delay,       // the reply comes late, by SimConfig::delayMs
    Repeat,      // the reply is sent twice: behind the first, or SimConfig::repeatGapMs later
    Noise,       // a few bytes of line noise before the reply
};
inline constexpr int FaultKindCount = 8;

struct FaultRule {
    std::optional<FaultKind> kind; // empty: any kind, drawn at random
    double probability = 0;
};

struct SimConfig {
    QByteArray identifier; // exactly 12 bytes
    InstrumentModel model; // from the identifier: slot count, screen format
    int pageSize = 1024;   // data bytes in a full page
    QList<FaultRule> faults;
    quint32 seed = 1;
    int faultFrom = 1;       // first request (counted from 1) that may get a fault
    int faultUntil = 0;      // last request that may get one; 0: no end
    QByteArray faultLetters; // requests that may get faults; empty: all
    // Faults at given requests (counted from 1), whatever the rules above say.
    QMap<int, FaultKind> faultScript;
    int turnaroundMs = 0; // the instrument's thinking time before it answers
    int splitPauseMs = 150;
    int delayMs = 3500;
    int repeatGapMs = 0;
    // Whether a page reply repeats the request's file number and page in its
    // first three payload bytes (the page count stays in the third byte of
    // a page 0 reply); an instrument that does not leaves them zero.
    bool echoRequest = true;
    QByteArray screen;       // served as file FileSlotCount + 3
    QByteArray keypadScreen; // served as file FileSlotCount + 4
    QString uploadDir;       // where written images go (firmware.bin, parameters.set)
};

// What the instrument holds of the writes: each committed block of an
// upload at its address, and the last thresholds set.
struct SimWrites {
    QByteArray firmware;     // by address: byte i is address i
    QByteArray parameterSet; // by address
    int commits = 0;
    bool thresholdsSet = false;
    qint32 singleThreshold = 0;   // dB times 65536
    qint32 multipleThreshold = 0; // dB times 65536
    int multipleCount = 0;
    QList<int> keys; // key codes pressed, in order
};

// One reply on its way to the line: the bytes, when they may start, and a
// pause inside them for the split fault.
struct SimReply {
    QByteArray bytes;
    char letter = 0;
    int delayMs = 0;
    int splitAt = 0; // > 0: a pause of splitPauseMs before this byte
    int splitPauseMs = 0;
};

// The instrument's side of the protocol: finds whole requests in the bytes
// from the program and answers each one. "A" gets the identifier, "B" an
// empty reply, "Q" one page of a stored file (page 0 says how many pages
// follow; pages 1..N carry at most pageSize bytes each), "R" an empty
// acknowledgement of a write: the blocks of an upload (address, four data
// frames, commit; a committed block is stored at its address and written to
// the upload folder), a key press or the online thresholds. The keypad
// screen follows the keys: gain up raises the echoes (and the gain shown) by
// 2 dB, gain down lowers them, the gate key moves gate A right by half its
// width. A write the
// instrument refuses (the error-bit fault) is not carried out; every other
// fault spoils only the reply. The file numbers past the stored slots are the directory
// (FileSlotCount), the screen image (+3) and the keypad screen (+4).
class SimInstrument {
public:
    SimInstrument(SimConfig config, const StoredFiles& files, SimLog& log);

    // Bytes from the program; the replies owed for the requests completed.
    QList<SimReply> receive(const QByteArray& bytes);
    // Forgets a request cut off in the middle (the program closed the port).
    void dropPartialRequest() { m_input.clear(); }
    bool hasPartialRequest() const { return !m_input.isEmpty(); }
    int requestCount() const { return m_requests; }
    const SimWrites& writes() const { return m_writes; }

    static int pageCount(qsizetype size, int pageSize);

private:
    std::optional<QByteArray> nextRequest();
    QList<SimReply> answer(const QByteArray& frame);
    QByteArray pageReplyPayload(int fileNumber, int page, bool* refused);
    const QByteArray* fileBytes(int fileNumber) const;
    bool faultApplies(char letter) const;
    std::optional<FaultKind> drawFault();
    bool inject(FaultKind kind, SimReply& reply, QList<SimReply>& extra);
    bool applyWrite(const QByteArray& payload);
    void pressKey(int code);
    void commitBlock(int target);

    SimConfig m_config;
    const StoredFiles& m_files;
    SimLog& m_log;
    QByteArray m_directory;
    QByteArray m_input;
    std::mt19937 m_random;
    int m_requests = 0;
    SimWrites m_writes;
    // The block being written: its address and the four data frames so far.
    quint32 m_blockAddress = 0;
    QByteArray m_block;
    // The keypad screen as the keys pressed have changed it.
    QByteArray m_keypadScreen;
    int m_gainSteps = 0; // gain up minus gain down
    int m_gateSteps = 0; // gate key presses, the gate moving right each time
};
