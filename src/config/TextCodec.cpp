#include "config/TextCodec.h"

#include <QStringDecoder>

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace {

const char* iconvName(CodePage page)
{
    switch (page) {
    case CodePage::Gbk:
        return "GB18030"; // a superset of GBK; decodes every GBK file
    case CodePage::Big5:
        return "BIG5";
    case CodePage::ShiftJis:
        return "SHIFT_JIS";
    case CodePage::Windows1252:
        return "WINDOWS-1252";
    }
    return "WINDOWS-1252";
}

// One conversion with iconv. Undecodable input bytes are replaced by
// `replacement` and skipped one at a time, so a damaged file still shows the
// readable part of its text.
QByteArray convert(const char* to, const char* from, const QByteArray& in, const QByteArray& replacement, int skipUnit)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    QByteArray out;
    out.reserve(in.size() * 2 + 16);
    std::vector<char> buf(4096);
    char* inPtr = const_cast<char*>(in.constData());
    size_t inLeft = static_cast<size_t>(in.size());
    while (inLeft > 0) {
        char* outPtr = buf.data();
        size_t outLeft = buf.size();
        size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        out.append(buf.data(), static_cast<qsizetype>(buf.size() - outLeft));
        if (r == static_cast<size_t>(-1)) {
            if (errno == E2BIG)
                continue;
            // EILSEQ or EINVAL (truncated sequence at the end): skip one unit.
            out.append(replacement);
            size_t skip = std::min<size_t>(inLeft, static_cast<size_t>(skipUnit));
            inPtr += skip;
            inLeft -= skip;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    return out;
}

} // namespace

QString decodeLegacy(const QByteArray& bytes, CodePage page)
{
    if (bytes.isEmpty())
        return {};
    // Plain ASCII is the same in every code page we meet.
    bool ascii = true;
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii)
        return QString::fromLatin1(bytes);
    return QString::fromUtf8(convert("UTF-8", iconvName(page), bytes, QByteArray("\xEF\xBF\xBD"), 1));
}

QByteArray encodeLegacy(const QString& text, CodePage page)
{
    return convert(iconvName(page), "UTF-16LE",
        QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2), QByteArray("?"), 2);
}

namespace {
// Decodes strict UTF-8 in one pass; false for any invalid sequence (overlong
// forms, surrogates, truncated sequences, bytes that never start one).
bool decodeUtf8(const QByteArray& bytes, QString* text)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = decoder.decode(bytes);
    if (decoder.hasError())
        return false;
    if (text)
        *text = std::move(decoded);
    return true;
}
} // namespace

bool IsValidUtf8(const QByteArray& bytes)
{
    return decodeUtf8(bytes, nullptr);
}

QString decodeFileText(const QByteArray& bytes, CodePage legacy)
{
    QByteArray b = bytes;
    if (b.startsWith("\xEF\xBB\xBF"))
        b.remove(0, 3);
    QString text;
    if (decodeUtf8(b, &text))
        return text;
    return decodeLegacy(b, legacy);
}

CodePage codePageForLanguage(const QString& languageName)
{
    if (languageName == QLatin1String("chs"))
        return CodePage::Gbk;
    if (languageName == QLatin1String("chs_taiwan"))
        return CodePage::Big5;
    if (languageName == QLatin1String("jap"))
        return CodePage::ShiftJis;
    return CodePage::Windows1252;
}
