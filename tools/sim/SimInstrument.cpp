#include "SimInstrument.h"

#include "SimLog.h"
#include "link/Frame.h"

namespace {
constexpr int MaxPages = 255; // one byte in the page-0 reply
constexpr int ScreenOffset = 3;
constexpr int KeypadScreenOffset = 4;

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
{
}

int SimInstrument::pageCount(qsizetype size, int pageSize)
{
    return static_cast<int>(std::min<qsizetype>(MaxPages, (size + pageSize - 1) / pageSize));
}

QList<SimReply> SimInstrument::receive(const QByteArray& bytes)
{
    m_input.append(bytes);
    QList<SimReply> replies;
    while (const std::optional<QByteArray> frame = nextRequest()) {
        if (std::optional<SimReply> reply = answer(*frame))
            replies << *reply;
    }
    return replies;
}

std::optional<QByteArray> SimInstrument::nextRequest()
{
    // Resynchronise on the start bytes; a damaged frame is skipped byte by
    // byte, as an instrument ignores what it cannot read.
    for (;;) {
        const qsizetype start = m_input.indexOf(QByteArray("\x80\x88", 2));
        if (start < 0) {
            m_input = m_input.right(1) == QByteArray(1, char(Frame::Start1)) ? m_input.right(1) : QByteArray();
            return std::nullopt;
        }
        m_input.remove(0, start);
        if (m_input.size() < Frame::Overhead)
            return std::nullopt;
        const int total = LeadingFrameLength(m_input);
        if (total > 0) {
            const QByteArray frame = m_input.left(total);
            m_input.remove(0, total);
            return frame;
        }
        const int n = (static_cast<quint8>(m_input[Frame::LengthOffset]) << 8)
            | static_cast<quint8>(m_input[Frame::LengthOffset + 1]);
        if (m_input.size() < n + Frame::Overhead)
            return std::nullopt; // not all there yet
        m_input.remove(0, 1);
    }
}

const QByteArray* SimInstrument::fileBytes(int fileNumber) const
{
    const int slots = m_config.model.fileSlotCount;
    if (fileNumber == slots)
        return &m_directory;
    if (fileNumber == slots + ScreenOffset)
        return &m_config.screen;
    if (fileNumber == slots + KeypadScreenOffset)
        return &m_config.keypadScreen;
    const StoredFile* f = fileNumber < slots ? m_files.at(fileNumber) : nullptr;
    return f && f->present ? &f->bytes : nullptr;
}

QByteArray SimInstrument::pageReplyPayload(int fileNumber, int page, bool* refused)
{
    static const QByteArray none;
    const QByteArray* bytes = fileBytes(fileNumber);
    const QByteArray& file = bytes ? *bytes : none;
    const int pages = pageCount(file.size(), m_config.pageSize);
    QByteArray payload = BigEndian16(fileNumber);
    if (page == 0) {
        payload.append(static_cast<char>(pages));
        return payload;
    }
    payload.append(static_cast<char>(page));
    if (page > pages) {
        *refused = true;
        return payload;
    }
    payload.append(file.mid(qsizetype(page - 1) * m_config.pageSize, m_config.pageSize));
    return payload;
}

std::optional<SimReply> SimInstrument::answer(const QByteArray& frame)
{
    ++m_requests;
    const char letter = frame.at(Frame::LetterOffset);
    const QByteArray payload = frame.mid(Frame::PayloadOffset, frame.size() - Frame::Overhead);
    m_log.line(QStringLiteral("rx %1 %2").arg(letterText(letter), QString::fromLatin1(payload.toHex())));

    QByteArray replyPayload;
    bool refused = false;
    switch (letter) {
    case Command::Identify:
        replyPayload = m_config.identifier;
        break;
    case Command::Disconnect:
    case Command::Write:
        break;
    case Command::ReadPage:
        if (payload.size() < 3) {
            refused = true;
            break;
        }
        replyPayload = pageReplyPayload((static_cast<quint8>(payload[0]) << 8) | static_cast<quint8>(payload[1]),
            static_cast<quint8>(payload[2]), &refused);
        break;
    default:
        refused = true;
        break;
    }
    const char replyLetter = refused ? static_cast<char>(letter | Frame::ErrorBit) : letter;
    SimReply reply;
    reply.letter = letter;
    reply.bytes = BuildCommandFrame(replyLetter, replyPayload);
    reply.delayMs = m_config.turnaroundMs;

    if (faultApplies(letter))
        if (const std::optional<FaultKind> kind = drawFault()) {
            m_log.line(QStringLiteral("fault %1 %2").arg(QLatin1String(faultName(*kind)), letterText(letter)));
            if (!inject(*kind, reply))
                return std::nullopt;
        }
    return reply;
}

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
        return static_cast<FaultKind>(std::uniform_int_distribution<int>(0, FaultKindCount - 1)(m_random));
    }
    return std::nullopt;
}

bool SimInstrument::inject(FaultKind kind, SimReply& reply)
{
    QByteArray& b = reply.bytes;
    const int sumAt = static_cast<int>(b.size()) - 3;
    auto resum = [&] { b[sumAt] = static_cast<char>(FrameSum(b, sumAt)); };
    switch (kind) {
    case FaultKind::Silent:
        return false;
    case FaultKind::Checksum:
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
    }
    return true;
}
