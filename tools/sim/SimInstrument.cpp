/*
 * Plays the instrument's side of the serial protocol: receive collects bytes, nextRequest cuts
 * whole frames from them, and answer builds one reply per frame, which a scripted or randomly
 * drawn fault may spoil. Page reads come from the stored files, the directory and the two screen
 * images, chosen by fileBytes. An upload block is built across several write requests: step 1 sets
 * the address and fills m_block, steps 2 to 5 fill its frames, and step 0 commits it. Key presses
 * go to pressKey, which rebuilds the keypad screen. m_requests numbers the requests from 1 for the
 * fault window and the fault script.
 */
#include "SimInstrument.h"

#include "SimLog.h"
#include "data/FileLayout.h"
#include "data/ParameterSet.h"
#include "data/Waveform.h"
#include "link/Frame.h"
#include "link/KeypadLayout.h"

#include <cmath>

#include <QDir>
#include <QFile>

namespace {
constexpr int MaxPages = 255; // one byte in the page-0 reply
// Offsets from fileSlotCount for the two screen files; fileSlotCount itself is the directory.
constexpr int ScreenOffset = 3;
constexpr int KeypadScreenOffset = 4;
// One block is four data frames (4 × 1024 = 4096), written by steps 2 to 5 of a write.
constexpr int BlockSize = 4096;
constexpr int DataFrameSize = 1024;
// What a block holds before its data frames arrive: a frame that never
// arrived shows in the stored image instead of passing unseen.
constexpr char UnwrittenByte = '\xEE';
// Values of the 16-bit big-endian target that opens every write payload.
enum WriteTarget { FirmwareTarget = 0, KeyTarget = 1, ParameterSetTarget = 2, ThresholdsTarget = 3 };

// Printable ASCII stays as it is, and anything else becomes two hex digits, so 0x05 logs as "05".
QString letterText(char letter)
{
    const auto c = static_cast<unsigned char>(letter);
    return c >= 0x20 && c < 0x7F ? QString(QLatin1Char(letter)) : QStringLiteral("%1").arg(c, 2, 16, QLatin1Char('0'));
}

const char* faultName(FaultKind kind)
{
    switch (kind) {
    case FaultKind::Silent:
        return "silent";
    case FaultKind::Checksum:
        return "checksum";
    case FaultKind::ErrorBit:
        return "error";
    case FaultKind::OtherLetter:
        return "letter";
    case FaultKind::Split:
        return "split";
    case FaultKind::Delay:
        return "delay";
    case FaultKind::Repeat:
        return "repeat";
    case FaultKind::Noise:
        return "noise";
    }
    return "?";
}
} // namespace

SimInstrument::SimInstrument(SimConfig config, const StoredFiles& files, SimLog& log)
    : m_config(std::move(config))
    , m_files(files)
    , m_log(log)
    , m_directory(files.directory())
    , m_random(m_config.seed)
    , m_keypadScreen(m_config.keypadScreen)
{
}

// Ceiling division capped at one byte. 2500 bytes with 1024-byte pages gives (2500 + 1023) / 1024
// = 3, an empty file gives 0, and 300000 bytes gives 293, capped to 255.
int SimInstrument::pageCount(qsizetype size, int pageSize)
{
    return static_cast<int>(std::min<qsizetype>(MaxPages, (size + pageSize - 1) / pageSize));
}

// Drains every complete frame now in the buffer; a partial frame stays in m_input and is finished
// by later calls.
QList<SimReply> SimInstrument::receive(const QByteArray& bytes)
{
    m_input.append(bytes);
    QList<SimReply> replies;
    while (const std::optional<QByteArray> frame = nextRequest())
        replies << answer(*frame);
    return replies;
}

std::optional<QByteArray> SimInstrument::nextRequest()
{
    // Resynchronise on the start bytes; a damaged frame is skipped byte by
    // byte, as an instrument ignores what it cannot read.
    for (;;) {
        const qsizetype start = m_input.indexOf(QByteArray("\x80\x88", 2));
        if (start < 0) {
            // With no start pair, only a trailing first start byte is kept, so a pair split across
            // two receive calls is still found.
            m_input = m_input.right(1) == QByteArray(1, char(Frame::Start1)) ? m_input.right(1) : QByteArray();
            return std::nullopt;
        }
        m_input.remove(0, start);
        // Too few bytes to judge a frame yet, so wait for more rather than discard.
        if (m_input.size() < Frame::Overhead)
            return std::nullopt;
        const int total = leadingFrameLength(m_input);
        // A positive length from leadingFrameLength means that many bytes are taken as the
        // request.
        if (total > 0) {
            const QByteArray frame = m_input.left(total);
            m_input.remove(0, total);
            return frame;
        }
        // Otherwise the declared length (big-endian) decides. If the buffer does not yet hold that
        // many bytes, the frame may still be arriving. If it does and is still not a frame, one
        // byte is dropped and the search repeats.
        const int n = (static_cast<quint8>(m_input[Frame::LengthOffset]) << 8)
            | static_cast<quint8>(m_input[Frame::LengthOffset + 1]);
        if (m_input.size() < n + Frame::Overhead)
            return std::nullopt; // not all there yet
        m_input.remove(0, 1);
    }
}

// The directory is the copy made in the constructor. Numbers slots + 1, slots + 2, past slots + 4,
// and slots whose file is marked not present all give nullptr.
const QByteArray* SimInstrument::fileBytes(int fileNumber) const
{
    const int slots = m_config.model.fileSlotCount;
    if (fileNumber == slots)
        return &m_directory;
    if (fileNumber == slots + ScreenOffset)
        return &m_config.screen;
    if (fileNumber == slots + KeypadScreenOffset)
        return &m_keypadScreen;
    const StoredFile* f = fileNumber < slots ? m_files.at(fileNumber) : nullptr;
    return f && f->present ? &f->bytes : nullptr;
}

// A missing file reads as empty: page 0 reports 0 pages and every later page is refused. With 2500
// bytes and 1024-byte pages, page 3 carries bytes 2048 to 2499 (452 bytes) and page 4 is refused.
QByteArray SimInstrument::pageReplyPayload(int fileNumber, int page, bool* refused)
{
    static const QByteArray none;
    const QByteArray* bytes = fileBytes(fileNumber);
    const QByteArray& file = bytes ? *bytes : none;
    const int pages = pageCount(file.size(), m_config.pageSize);
    // An instrument that does not repeat the request leaves its numbers zero.
    QByteArray payload = m_config.echoRequest ? bigEndian16(fileNumber) : QByteArray(2, '\0');
    if (page == 0) {
        // The page count byte is sent even when echoRequest is off.
        payload.append(static_cast<char>(pages));
        return payload;
    }
    payload.append(m_config.echoRequest ? static_cast<char>(page) : '\0');
    if (page > pages) {
        *refused = true;
        return payload;
    }
    payload.append(file.mid(qsizetype(page - 1) * m_config.pageSize, m_config.pageSize));
    return payload;
}

QList<SimReply> SimInstrument::answer(const QByteArray& frame)
{
    // Counted before anything else, so the first request is number 1, as faultFrom and faultScript
    // expect.
    ++m_requests;
    const char letter = frame.at(Frame::LetterOffset);
    const QByteArray payload = frame.mid(Frame::PayloadOffset, frame.size() - Frame::Overhead);
    m_log.line(QStringLiteral("rx %1 %2").arg(letterText(letter), QString::fromLatin1(payload.toHex())));

    QByteArray replyPayload;
    bool refused = false;
    std::optional<FaultKind> fault;
    if (const auto scripted = m_config.faultScript.constFind(m_requests); scripted != m_config.faultScript.cend())
        fault = *scripted;
    else if (faultApplies(letter))
        fault = drawFault();
    switch (letter) {
    case Command::Identify:
        replyPayload = m_config.identifier;
        break;
    case Command::Disconnect:
        break;
    case Command::Write:
        // A refused write is not carried out.
        if (!(fault && *fault == FaultKind::ErrorBit))
            refused = !applyWrite(payload);
        break;
    case Command::ReadPage:
        // A page request needs a 16-bit big-endian file number and one page byte.
        if (payload.size() < 3) {
            refused = true;
            break;
        }
        replyPayload = pageReplyPayload((static_cast<quint8>(payload[0]) << 8) | static_cast<quint8>(payload[1]),
            static_cast<quint8>(payload[2]), &refused);
        break;
    default:
        // Unknown letters get an empty reply with the error bit set.
        refused = true;
        break;
    }
    const char replyLetter = refused ? static_cast<char>(letter | Frame::ErrorBit) : letter;
    SimReply reply;
    // The original letter is kept so the OtherLetter fault can choose a different one.
    reply.letter = letter;
    reply.bytes = buildCommandFrame(replyLetter, replyPayload);
    reply.delayMs = m_config.turnaroundMs;

    QList<SimReply> replies;
    if (fault) {
        m_log.line(QStringLiteral("fault %1 %2").arg(QLatin1String(faultName(*fault)), letterText(letter)));
        QList<SimReply> extra;
        // Only the Silent fault returns false, and then nothing is sent for this request.
        if (!inject(*fault, reply, extra))
            return replies;
        replies << reply << extra;
        return replies;
    }
    replies << reply;
    return replies;
}

// Request numbers run from faultFrom to faultUntil inclusive, and faultUntil ≤ 0 leaves the end
// open. For example, faultFrom 3 with faultUntil 5 covers requests 3, 4 and 5 only.
bool SimInstrument::faultApplies(char letter) const
{
    return m_requests >= m_config.faultFrom && (m_config.faultUntil <= 0 || m_requests <= m_config.faultUntil)
        && (m_config.faultLetters.isEmpty() || m_config.faultLetters.contains(letter));
}

std::optional<FaultKind> SimInstrument::drawFault()
{
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    for (const FaultRule& rule : m_config.faults) {
        if (chance(m_random) >= rule.probability)
            continue;
        if (rule.kind)
            return rule.kind;
        // A rule without a kind picks uniformly among all FaultKindCount kinds.
        return static_cast<FaultKind>(std::uniform_int_distribution<int>(0, FaultKindCount - 1)(m_random));
    }
    return std::nullopt;
}

bool SimInstrument::inject(FaultKind kind, SimReply& reply, QList<SimReply>& extra)
{
    QByteArray& b = reply.bytes;
    // The checksum byte sits three bytes before the end. resum recomputes it with frameSum after a
    // change, so only the intended defect shows.
    const int sumAt = static_cast<int>(b.size()) - 3;
    auto resum = [&] { b[sumAt] = static_cast<char>(frameSum(b, sumAt)); };
    switch (kind) {
    case FaultKind::Silent:
        return false;
    case FaultKind::Checksum:
        // Adding 1 always makes the checksum wrong, because the byte wraps and never stays equal.
        b[sumAt] = static_cast<char>(b[sumAt] + 1);
        break;
    case FaultKind::ErrorBit:
        b[Frame::LetterOffset] = static_cast<char>(b[Frame::LetterOffset] | Frame::ErrorBit);
        resum();
        break;
    case FaultKind::OtherLetter:
        b[Frame::LetterOffset] = reply.letter == Command::Identify ? Command::Disconnect : Command::Identify;
        resum();
        break;
    case FaultKind::Split:
        reply.splitAt = static_cast<int>(b.size()) / 2;
        reply.splitPauseMs = m_config.splitPauseMs;
        break;
    case FaultKind::Delay:
        reply.delayMs += m_config.delayMs;
        break;
    case FaultKind::Repeat: {
        // The same bytes once more, right behind the first on the line or
        // the gap later than it would start; a write is still done only once.
        SimReply again = reply;
        again.delayMs = reply.delayMs + m_config.repeatGapMs;
        extra << again;
        break;
    }
    case FaultKind::Noise: {
        constexpr int NoiseBytes = 3;
        QByteArray noise;
        std::uniform_int_distribution<int> byte(0, 255);
        for (int i = 0; i < NoiseBytes; ++i)
            noise.append(static_cast<char>(byte(m_random)));
        // The checksum is not touched, because the noise only comes before the frame.
        b.prepend(noise);
        break;
    }
    }
    return true;
}

bool SimInstrument::applyWrite(const QByteArray& payload)
{
    // Payload layout: bytes 0–1 are the target, byte 2 is the step, and the rest depends on the
    // target.
    if (payload.size() < 3)
        return false;
    const auto byteAt = [&payload](int i) { return static_cast<quint8>(payload.at(i)); };
    const int target = byteAt(0) << 8 | byteAt(1);
    const int step = byteAt(2);
    switch (target) {
    case FirmwareTarget:
    case ParameterSetTarget:
        if (step == 1 && payload.size() == 6) {
            // A 24-bit big-endian address. The block is refilled with UnwrittenByte so any frame
            // that never arrived shows in the image.
            m_blockAddress = quint32(byteAt(3)) << 16 | quint32(byteAt(4)) << 8 | byteAt(5);
            m_block.fill(UnwrittenByte, BlockSize);
            return true;
        }
        // Data steps and the commit are refused until a step 1 has sized m_block. Step 4, for
        // example, lands at offset 2 × 1024 = 2048.
        if (step >= 2 && step <= 5 && payload.size() == 3 + DataFrameSize && m_block.size() == BlockSize) {
            m_block.replace((step - 2) * DataFrameSize, DataFrameSize, payload.mid(3));
            return true;
        }
        if (step == 0 && payload.size() == 3 && m_block.size() == BlockSize) {
            commitBlock(target);
            return true;
        }
        return false;
    case ThresholdsTarget: {
        // Thresholds take 3 + 4 + 4 + 2 = 13 bytes: two signed 32-bit big-endian values, then a
        // 16-bit count.
        if (payload.size() != 13)
            return false;
        auto signed32 = [&](int at) {
            return static_cast<qint32>(quint32(byteAt(at)) << 24 | quint32(byteAt(at + 1)) << 16
                | quint32(byteAt(at + 2)) << 8 | byteAt(at + 3));
        };
        m_writes.thresholdsSet = true;
        m_writes.singleThreshold = signed32(3);
        m_writes.multipleThreshold = signed32(7);
        m_writes.multipleCount = byteAt(11) << 8 | byteAt(12);
        // The values are dB × 65536, so 0x000A0000 logs as 10.
        m_log.line(QStringLiteral("thresholds %1 %2 %3")
                       .arg(m_writes.singleThreshold / 65536.0)
                       .arg(m_writes.multipleThreshold / 65536.0)
                       .arg(m_writes.multipleCount));
        return true;
    }
    case KeyTarget:
        // A key write carries the key code in its fourth and last byte.
        if (payload.size() != 4)
            return false;
        pressKey(byteAt(3));
        return true;
    default:
        return false;
    }
}

void SimInstrument::commitBlock(int target)
{
    QByteArray& image = target == FirmwareTarget ? m_writes.firmware : m_writes.parameterSet;
    const qsizetype end = qsizetype(m_blockAddress) + BlockSize;
    // The image grows with zeros up to the block's end, so a first block at 0x2000 leaves 0x2000
    // zero bytes before it.
    if (image.size() < end)
        image.append(QByteArray(end - image.size(), '\0'));
    image.replace(m_blockAddress, BlockSize, m_block);
    ++m_writes.commits;
    m_log.line(QStringLiteral("commit %1 %2").arg(target).arg(m_blockAddress, 6, 16, QLatin1Char('0')));
    if (m_config.uploadDir.isEmpty())
        return;
    QFile file(
        QDir(m_config.uploadDir)
            .filePath(target == FirmwareTarget ? QStringLiteral("firmware.bin") : QStringLiteral("parameters.set")));
    // ReadWrite creates a missing file and keeps the bytes already in it, so each block lands at
    // its own address. An open or seek failure is ignored.
    if (file.open(QIODevice::ReadWrite) && file.seek(m_blockAddress))
        file.write(m_block);
}

void SimInstrument::pressKey(int code)
{
    // Every code is recorded, including codes the model's layout does not know.
    m_writes.keys << code;
    m_log.line(QStringLiteral("key %1").arg(code));
    KeypadKey key;
    if (!keyOfCode(keypadLayoutOf(m_config.model), code, &key))
        return;
    constexpr int GateStepsBeforeReturn = 8;
    if (key == KeypadKey::GainAdd)
        ++m_gainSteps;
    else if (key == KeypadKey::GainSub)
        --m_gainSteps;
    else if (key == KeypadKey::Gate)
        m_gateSteps = (m_gateSteps + 1) % GateStepsBeforeReturn;
    else
        return;
    // The screen is a waveform record of the model: its parameter block and
    // trace are changed as the instrument would show them.
    const InstrumentModel& model = m_config.model;
    // The screen is rebuilt from the configured one with the total step counts, so repeated
    // presses do not compound rounding.
    QByteArray screen = m_config.keypadScreen;
    const int blockAt = parameterBlockOffset(model);
    const int traceAt = TraceOffset(model);
    const int traceBytes = 4 * model.tracePoints;
    // When there is no trace, or the screen is too short for it, the screen stays as it was even
    // though the counters have already moved.
    if (model.tracePoints <= 0 || screen.size() < traceAt + traceBytes)
        return;
    constexpr double GainStepDb = 2.0;
    InstrumentSettings settings = decodeParameterBlock(QByteArrayView(screen).sliced(blockAt, ParameterBlockSize));
    settings.gain += GainStepDb * m_gainSteps;
    // A gate with no positive width moves in steps of 5 (half of 10), so three steps move it by
    // 15.
    const double width = settings.gateAWidth > 0 ? settings.gateAWidth : 10.0;
    settings.gateAStart += width / 2 * m_gateSteps;
    screen.replace(blockAt, ParameterBlockSize, encodeParameterBlock(settings));
    TraceSampleList trace = decodeTrace(screen, traceAt, model.tracePoints);
    // With three gain steps the gain is 6 dB, a factor of 10^(6/20) ≈ 1.995, so a sample of 100
    // becomes 200. Negative steps shrink the samples instead.
    const double factor = std::pow(10.0, GainStepDb * m_gainSteps / 20.0);
    for (quint16& sample : trace)
        sample = static_cast<quint16>(std::clamp(std::lround(sample * factor), 0L, long(model.traceHeight)));
    screen.replace(traceAt, traceBytes, encodeTrace(trace, model.tracePoints));
    m_keypadScreen = screen;
}
