/*
 * Loads a spreadsheet package (a zip of XML parts) into memory, edits its first sheet and writes
 * the whole package back out as bytes. open reads every archive entry into Data::entries, and XML
 * parts are parsed only when first asked for through Data::document; from then on the parsed
 * document, not the stored bytes, is what toBytes writes. open also finds the first sheet, the
 * styles and shared strings, and gives every row and cell an explicit position. The other members
 * use the sheet and workbook that open found, so open must run first and succeed. Cell writers add
 * styles, fonts and formats to the style sheet as needed, and addPicture adds drawing, media,
 * relationship and content-type entries.
 */
#include "reports/XlsxWorkbook.h"

#include "config/Language.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <pugixml.hpp>
#include <zip.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

namespace {

// The XML declaration is kept so saved parts carry it out again, and a whitespace-only text that
// is an element's only child (a cell text of one blank) is kept rather than dropped.
constexpr unsigned ParseFlags = pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single;

// Namespaces, relationship types and content types of the Office Open XML package, used both to
// find existing parts and to create new ones.
const char* const RelationshipsNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const char* const PackageRelsNs = "http://schemas.openxmlformats.org/package/2006/relationships";
const char* const DrawingNs = "http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing";
const char* const MainDrawingNs = "http://schemas.openxmlformats.org/drawingml/2006/main";
const char* const DrawingRelType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/drawing";
const char* const ImageRelType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";
const char* const StylesRelType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
const char* const DrawingContentType = "application/vnd.openxmlformats-officedocument.drawing+xml";
const char* const CoreRelType = "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties";
const char* const CoreContentType = "application/vnd.openxmlformats-package.core-properties+xml";
const char* const CoreNs = "http://schemas.openxmlformats.org/package/2006/metadata/core-properties";
const char* const DublinCoreNs = "http://purl.org/dc/elements/1.1/";
const char* const StylesContentType = "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml";

// Drawing positions are in English Metric Units: 12,700 to the point, 9,525
// to the pixel at 96 pixels to the inch.
constexpr double EmuPerPoint = 12700;
// Kept integral so picture sizes stay whole EMU: 200 pixels give 1,905,000 EMU, which is 150
// points.
constexpr qint64 EmuPerPixel = 9525;

// pugixml hands out UTF-8 char strings, and these two convert between them and QString.
QString text(const char* s)
{
    return QString::fromUtf8(s);
}

std::string utf8(const QString& s)
{
    return s.toStdString();
}

// "AB" -> 28.
QString columnLetters(int column)
{
    QString letters;
    // Bijective base 26 built from the right: 28 gives 'B' ((28 - 1) % 26 = 1), then c = 27 / 26 =
    // 1 gives 'A', so "AB"; 26 gives "Z"; 0 or less gives an empty string.
    for (int c = column; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters;
}

// cellRef(12, 28) is "AB12".
QString cellRef(int row, int column)
{
    return columnLetters(column) + QString::number(row);
}

// The same as bytes for the XML, without a detour through QString.
std::string cellRefBytes(int row, int column)
{
    char letters[8];
    int n = 0;
    // Letters come out least significant first, so the string is reversed before the row is
    // appended.
    for (int c = column; c > 0 && n < 8; c = (c - 1) / 26)
        letters[n++] = static_cast<char>('A' + (c - 1) % 26);
    std::string ref(letters, static_cast<size_t>(n));
    std::reverse(ref.begin(), ref.end());
    return ref + std::to_string(row);
}

// "AB12" -> row 12, column 28; false for anything else.
bool parseRef(const char* ref, int& row, int& column)
{
    int c = 0;
    const char* p = ref;
    // Column letters accumulate the same bijective way: 'A' gives 1, then "AB" gives 1 × 26 + 2 =
    // 28. Only upper-case letters count.
    while (*p >= 'A' && *p <= 'Z')
        c = c * 26 + (*p++ - 'A' + 1);
    // Dollar signs are skipped only between the letters and the digits, so "AB$12" parses while
    // "$AB$12" fails on its leading '$'.
    while (*p == '$')
        ++p;
    int r = 0;
    const char* digits = p;
    while (*p >= '0' && *p <= '9')
        r = r * 10 + (*p++ - '0');
    // No letters, no digits or anything left after the digits makes the reference invalid, and row
    // and column are then left as they were.
    if (c == 0 || p == digits || *p != '\0')
        return false;
    row = r;
    column = c;
    return true;
}

// A spreadsheet string keeps characters XML cannot carry (control
// characters) as "_xHHHH_"; a text that itself looks like such an escape has
// its underscore escaped, so every text reads back exactly as written.
bool needsEscape(char16_t u)
{
    // Control characters below 0x20 are escaped, except tab and newline (a carriage return is
    // escaped), as are the two noncharacters U+FFFE and U+FFFF.
    return (u < 0x20 && u != '\t' && u != '\n') || u == 0xFFFE || u == 0xFFFF;
}

QString escapeCellText(const QString& s)
{
    // Most texts (numbers, names) need nothing: they pass unchanged.
    if (!s.contains(QLatin1String("_x"))
        && std::none_of(s.cbegin(), s.cend(), [](QChar c) { return needsEscape(c.unicode()); }))
        return s;
    // Escape-like sequences are handled before control characters; otherwise the "_x0001_"
    // produced for a control character would itself be escaped again. "_x0041_" becomes
    // "_x005F_x0041_".
    static const QRegularExpression looksEscaped(QStringLiteral("_(x[0-9A-Fa-f]{4}_)"));
    QString out = s;
    out.replace(looksEscaped, QStringLiteral("_x005F_\\1"));
    QString result;
    result.reserve(out.size());
    for (const QChar ch : out) {
        if (needsEscape(ch.unicode()))
            result += QStringLiteral("_x%1_").arg(QString::number(ch.unicode(), 16).toUpper().rightJustified(4, u'0'));
        else
            result += ch;
    }
    return result;
}

// The inverse of escapeCellText. Every "_xHHHH_" turns into that UTF-16 unit.
QString unescapeCellText(const QString& s)
{
    if (!s.contains(QLatin1String("_x")))
        return s;
    static const QRegularExpression escaped(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString out;
    qsizetype last = 0;
    auto it = escaped.globalMatch(s);
    // Matches do not overlap, so "_x005F_x0041_" decodes "_x005F_" to '_' and copies "x0041_" as
    // it is, giving back "_x0041_".
    while (it.hasNext()) {
        const auto m = it.next();
        out += QStringView(s).mid(last, m.capturedStart() - last);
        out += QChar(static_cast<char16_t>(m.captured(1).toUShort(nullptr, 16)));
        last = m.capturedEnd();
    }
    out += QStringView(s).mid(last);
    return out;
}

// The text of a string item (<si> or <is>): its <t>, or the <t> of each run,
// leaving out phonetic hints.
QString stringItemText(pugi::xml_node item)
{
    QString s;
    // A plain item has its <t> directly. A rich item has runs, and only <r> children are read, so
    // phonetic <rPh> text is left out.
    if (pugi::xml_node t = item.child("t"))
        return unescapeCellText(text(t.text().get()));
    for (pugi::xml_node r : item.children("r"))
        s += text(r.child("t").text().get());
    // Unescaping after joining the runs also decodes an escape that a run boundary splits.
    return unescapeCellText(s);
}

// "xl/worksheets/sheet1.xml" -> "xl/worksheets/_rels/sheet1.xml.rels".
QString relsPathOf(const QString& part)
{
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    // "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels". A part without a folder gets its rels
    // under "_rels/" at the package root.
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
}

// A relationship target relative to the folder of `part`, as a part name.
QString resolveTarget(const QString& part, const QString& target)
{
    // A target with a leading slash is package-absolute and only loses the slash.
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    // The part's own name is dropped to leave its folder. With an empty part (the package itself)
    // nothing remains, so "docProps/core.xml" resolves to itself.
    QStringList path = part.split(QLatin1Char('/'));
    path.removeLast();
    for (const QString& step : target.split(QLatin1Char('/'))) {
        if (step == QLatin1String(".."))
            !path.isEmpty() ? path.removeLast() : void();
        else if (step != QLatin1String("."))
            path << step;
    }
    return path.join(QLatin1Char('/'));
}

// The prefix an element uses for a namespace URI declared on it or on the
// root ("xdr:" or ""), or `fallback` when none is declared.
std::string prefixFor(pugi::xml_node root, const char* uri, const char* fallback)
{
    // Only the attributes of the node passed in are searched, and the first declaration of `uri`
    // wins: a default xmlns gives "", and "xmlns:xdr" gives "xdr:".
    for (pugi::xml_attribute a : root.attributes()) {
        const std::string name = a.name();
        if (std::string(a.value()) != uri)
            continue;
        if (name == "xmlns")
            return {};
        if (name.rfind("xmlns:", 0) == 0)
            return name.substr(6) + ":";
    }
    return fallback;
}

// Collects what pugixml saves into one string, which toBytes puts into the archive.
struct XmlWriter : pugi::xml_writer {
    std::string bytes;
    void write(const void* data, size_t size) override { bytes.append(static_cast<const char*>(data), size); }
};

// Elements of a worksheet that come after <drawing>, in their order.
constexpr const char* AfterDrawing[] = { "legacyDrawing", "legacyDrawingHF", "drawingHF", "picture", "oleObjects",
    "controls", "webPublishItems", "tableParts", "extLst" };
// The number formats every spreadsheet program knows by number without
// listing them: those a report's cells may carry.
struct BuiltInFormat {
    // The table is read both ways: code to id in formatNumber, and id to code in cellNumberFormat.
    int id;
    const char* code;
};
constexpr BuiltInFormat BuiltInFormats[] = { { 0, "General" }, { 1, "0" }, { 2, "0.00" }, { 3, "#,##0" },
    { 4, "#,##0.00" }, { 9, "0%" }, { 10, "0.00%" }, { 11, "0.00E+00" }, { 49, "@" } };
// Cells whose style has General or Text format get a copy of that style with a number format
// (numberStyleLookedUp); any other format is kept.
constexpr int GeneralFormat = 0;
constexpr int TextFormat = 49;
// Formats of a workbook's own are numbered from 164 on.
constexpr int FirstCustomFormat = 164;

// Children of a font, in the order they must appear.
constexpr const char* FontOrder[] = { "b", "i", "strike", "condense", "extend", "outline", "shadow", "u", "vertAlign",
    "sz", "color", "name", "family", "charset", "scheme" };

} // namespace

// The whole package in memory, plus indexes into the first sheet and caches that keep repeated
// style lookups from adding duplicate styles.
struct XlsxWorkbook::Data {
    struct Entry {
        QString name;
        QByteArray bytes;
    };
    std::vector<Entry> entries; // in archive order; XML parts below override their bytes
    // Parsed and created XML parts by part name. Once a part is here, toBytes saves this document
    // in place of the entry's bytes.
    std::map<QString, std::unique_ptr<pugi::xml_document>> xml;

    // sheetPart is the first sheet found by open. stylesPart is empty when the workbook has no
    // usable style sheet, and styleSheet then creates one.
    QString sheetPart;
    QString stylesPart;
    pugi::xml_node sheetData;
    // Row number to <row> node, kept in step with the order of sheetData so lower_bound finds
    // where a new row belongs.
    std::map<int, pugi::xml_node> rows;
    // Read once at open and indexed by a "s" cell's value. Writers use inline strings, so this
    // list never grows.
    std::vector<QString> sharedStrings;
    // Column styles from <cols>: first column, last column, style.
    struct ColumnStyle {
        int first, last, style;
    };
    // In <cols> order, and cell() takes the last range that covers a column.
    std::vector<ColumnStyle> columnStyles;
    QHash<int, int> defectStyleOf;     // cell style -> its red bold copy
    // Keys look like "3:0.00\"mm\"": the base style number, a colon, then the format code.
    QHash<QString, int> numberStyleOf; // cell style and format code -> the style that shows numbers so
    // The last of them: the values of a column come one after the other.
    struct LastNumberStyle {
        // Starts at -1, so the first call always goes to the hash.
        int style = -1;
        std::string code;
        int result = 0;
    } lastNumberStyle;
    // Numbers the names "Picture 1", "Picture 2", … of the pictures added since open.
    int pictureCount = 0;

    const Entry* entry(const QString& name) const
    {
        // A linear search by name; returns null when the archive has no such entry.
        for (const Entry& e : entries)
            if (e.name == name)
                return &e;
        return nullptr;
    }
    // A name is taken when it is an archive entry or a parsed or created document, which is what
    // keeps unusedPart's names unique.
    bool hasPart(const QString& name) const { return entry(name) || xml.count(name); }

    // Parses on first use and caches the result. A part that fails to parse returns null and is
    // not cached, so the next call tries again.
    pugi::xml_document* document(const QString& name)
    {
        auto it = xml.find(name);
        if (it != xml.end())
            return it->second.get();
        const Entry* e = entry(name);
        if (!e)
            return nullptr;
        auto doc = std::make_unique<pugi::xml_document>();
        if (!doc->load_buffer(e->bytes.constData(), static_cast<size_t>(e->bytes.size()), ParseFlags))
            return nullptr;
        return xml.emplace(name, std::move(doc)).first->second.get();
    }
    // A new XML part (added to the archive at save).
    pugi::xml_document* createDocument(const QString& name, const char* rootName, const char* ns)
    {
        auto doc = std::make_unique<pugi::xml_document>();
        pugi::xml_node decl = doc->append_child(pugi::node_declaration);
        decl.append_attribute("version") = "1.0";
        decl.append_attribute("encoding") = "UTF-8";
        decl.append_attribute("standalone") = "yes";
        doc->append_child(rootName).append_attribute("xmlns") = ns;
        entries.push_back({ name, {} });
        return xml.emplace(name, std::move(doc)).first->second.get();
    }
    QString unusedPart(const QString& pattern) const
    {
        // The first free number from 1: with "xl/drawings/drawing1.xml" taken, the pattern gives
        // "xl/drawings/drawing2.xml".
        for (int n = 1;; ++n) {
            const QString name = pattern.arg(n);
            if (!hasPart(name))
                return name;
        }
    }

    // The relationships of `part`, created when it has none.
    pugi::xml_node relationships(const QString& part)
    {
        // Even a lookup creates the rels part when it is missing, and that empty part is then
        // saved with the archive.
        const QString rels = relsPathOf(part);
        pugi::xml_document* doc = document(rels);
        if (!doc)
            doc = createDocument(rels, "Relationships", PackageRelsNs);
        return doc->document_element();
    }
    // Adds a relationship and returns its id.
    QString addRelationship(const QString& part, const char* type, const QString& target)
    {
        pugi::xml_node root = relationships(part);
        // The lowest free "rIdN" is used: with rId1 and rId3 present, the new id is rId2.
        int n = 1;
        for (;; ++n) {
            const std::string id = "rId" + std::to_string(n);
            if (!root.find_child_by_attribute("Relationship", "Id", id.c_str()))
                break;
        }
        const QString id = QStringLiteral("rId%1").arg(n);
        pugi::xml_node r = root.append_child("Relationship");
        r.append_attribute("Id") = utf8(id).c_str();
        r.append_attribute("Type") = type;
        r.append_attribute("Target") = utf8(target).c_str();
        return id;
    }
    // The target is resolved against the folder of `part`. The result is empty when no
    // relationship has that id.
    QString relationshipTarget(const QString& part, const char* id)
    {
        pugi::xml_node r = relationships(part).find_child_by_attribute("Relationship", "Id", id);
        return r ? resolveTarget(part, text(r.attribute("Target").value())) : QString();
    }

    void addContentDefault(const char* extension, const char* type)
    {
        // Extensions are compared case-insensitively, so "PNG" already listed keeps "png" from
        // being added twice. open has already checked that the content types part parses.
        pugi::xml_node types = document(QStringLiteral("[Content_Types].xml"))->document_element();
        for (pugi::xml_node d : types.children("Default"))
            if (QString::fromUtf8(d.attribute("Extension").value()).compare(text(extension), Qt::CaseInsensitive) == 0)
                return;
        pugi::xml_node d = types.prepend_child("Default");
        d.append_attribute("Extension") = extension;
        d.append_attribute("ContentType") = type;
    }
    // Part names in the content types carry a leading slash. No duplicate check is made, and
    // callers add overrides only for parts they just created.
    void addContentOverride(const QString& part, const char* type)
    {
        pugi::xml_node types = document(QStringLiteral("[Content_Types].xml"))->document_element();
        pugi::xml_node o = types.append_child("Override");
        o.append_attribute("PartName") = utf8(QLatin1Char('/') + part).c_str();
        o.append_attribute("ContentType") = type;
    }

    pugi::xml_node row(int r, bool create)
    {
        // lower_bound gives the row itself or the next higher one. With rows 1 and 5, row 3 is
        // inserted before 5, so sheetData stays ascending.
        auto it = rows.lower_bound(r);
        if (it != rows.end() && it->first == r)
            return it->second;
        // With create unset, a missing row gives a null node, and callers read that as an empty
        // cell.
        if (!create)
            return {};
        pugi::xml_node node
            = it != rows.end() ? sheetData.insert_child_before("row", it->second) : sheetData.append_child("row");
        node.append_attribute("r") = r;
        rows.emplace(r, node);
        return node;
    }
    pugi::xml_node cell(int r, int column, bool create)
    {
        pugi::xml_node rowNode = row(r, create);
        if (!rowNode)
            return {};
        pugi::xml_node before;
        // Cells are mostly written left to right: past the row's last cell,
        // the new one goes at the end without a search.
        pugi::xml_node last = rowNode.last_child();
        int lastRow = 0, lastColumn = 0;
        // The fast path needs the last child to be a cell with a parsable reference left of
        // `column`: with A5 and C5 present, E5 is appended at once, while B5 is found by the scan
        // and goes before C5.
        const bool append = !last
            || (qstrcmp(last.name(), "c") == 0 && parseRef(last.attribute("r").value(), lastRow, lastColumn)
                && lastColumn < column);
        // On the fast path the loop starts at a null node and does not run.
        for (pugi::xml_node c = append ? pugi::xml_node() : rowNode.child("c"); c; c = c.next_sibling("c")) {
            int cr = 0, cc = 0;
            parseRef(c.attribute("r").value(), cr, cc);
            if (cc == column)
                return c;
            if (cc > column) {
                before = c;
                break;
            }
        }
        if (!create)
            return {};
        // A cell the template never wrote takes the style of its row, or of
        // its column, as a spreadsheet application gives a cell typed there.
        int style = -1;
        // A row with customFormat set gives its style; otherwise the last <cols> range covering
        // the column does. Style 0 is the default and is not written.
        if (rowNode.attribute("customFormat").as_bool())
            style = rowNode.attribute("s").as_int();
        else
            for (const ColumnStyle& cs : columnStyles)
                if (column >= cs.first && column <= cs.last)
                    style = cs.style;
        rowNode.remove_attribute("spans"); // an optional hint, possibly no longer true
        pugi::xml_node c = before ? rowNode.insert_child_before("c", before) : rowNode.append_child("c");
        c.append_attribute("r") = cellRefBytes(r, column).c_str();
        if (style > 0)
            c.append_attribute("s") = style;
        return c;
    }

    // The style that shows a number with the format `code` in a cell of
    // style `style`: the style itself when it has a number format of its
    // own, else a copy of it with that format.
    int numberStyle(int style, const std::string& code)
    {
        // Columns are written top to bottom with one format, so the same (style, code) pair tends
        // to come again and again.
        if (style == lastNumberStyle.style && code == lastNumberStyle.code)
            return lastNumberStyle.result;
        const int result = numberStyleLookedUp(style, code);
        lastNumberStyle = { style, code, result };
        return result;
    }
    int numberStyleLookedUp(int style, const std::string& code)
    {
        const QString key = QString::number(style) + QLatin1Char(':') + QString::fromStdString(code);
        auto known = numberStyleOf.constFind(key);
        if (known != numberStyleOf.cend())
            return *known;
        pugi::xml_node sheet = styleSheet();
        pugi::xml_node xfs = sheet.child("cellXfs");
        if (!xfs)
            xfs = sheet.append_child("cellXfs");
        // The xfs are gathered so a style number can index them. A style past the end has no base,
        // and a bare xf is made instead.
        std::vector<pugi::xml_node> xfList;
        for (pugi::xml_node xf : xfs.children("xf"))
            xfList.push_back(xf);
        pugi::xml_node baseXf
            = style >= 0 && static_cast<size_t>(style) < xfList.size() ? xfList[style] : pugi::xml_node();
        // An xf without numFmtId counts as General.
        const int format = baseXf.attribute("numFmtId").as_int(GeneralFormat);
        int result = style;
        // Only General and Text are replaced. A template cell with its own number format keeps it,
        // and `code` is not used.
        if (format == GeneralFormat || format == TextFormat) {
            pugi::xml_node xf = baseXf ? xfs.append_copy(baseXf) : xfs.append_child("xf");
            (xf.attribute("numFmtId") ? xf.attribute("numFmtId") : xf.append_attribute("numFmtId"))
                = formatNumber(sheet, code);
            (xf.attribute("applyNumberFormat") ? xf.attribute("applyNumberFormat")
                                               : xf.append_attribute("applyNumberFormat"))
                = 1;
            // The copy is appended, so its number is the old count. With 5 xfs and base style 2 in
            // General, "0.00" gives xf 5 with numFmtId 2, and the count becomes 6.
            result = static_cast<int>(xfList.size());
            (xfs.attribute("count") ? xfs.attribute("count") : xfs.append_attribute("count"))
                = static_cast<unsigned>(xfList.size() + 1);
        }
        numberStyleOf.insert(key, result);
        return result;
    }
    // The number of the format `code`, listed in the style sheet when it is
    // not one of the built-in ones.
    static int formatNumber(pugi::xml_node sheet, const std::string& code)
    {
        for (const BuiltInFormat& b : BuiltInFormats)
            if (code == b.code)
                return b.id;
        pugi::xml_node formats = sheet.child("numFmts");
        if (!formats)
            formats = sheet.prepend_child("numFmts"); // the first child of a style sheet
        int next = FirstCustomFormat;
        unsigned count = 0;
        for (pugi::xml_node f : formats.children("numFmt")) {
            if (code == f.attribute("formatCode").value())
                return f.attribute("numFmtId").as_int();
            // New custom ids follow the highest listed: with 164 and 165 present, the next is 166;
            // with none, 164.
            next = std::max(next, f.attribute("numFmtId").as_int() + 1);
            ++count;
        }
        pugi::xml_node f = formats.append_child("numFmt");
        f.append_attribute("numFmtId") = next;
        f.append_attribute("formatCode") = code.c_str();
        (formats.attribute("count") ? formats.attribute("count") : formats.append_attribute("count")) = count + 1;
        return next;
    }

    pugi::xml_node styleSheet()
    {
        // Reached only when open found no usable style sheet. It creates one font, fill, border
        // and cell style, plus one cell xf copied from that style, so style 0 exists.
        if (stylesPart.isEmpty()) {
            // A workbook without styles gets the smallest style sheet there is.
            stylesPart = QStringLiteral("xl/styles.xml");
            pugi::xml_node root
                = createDocument(stylesPart, "styleSheet", "http://schemas.openxmlformats.org/spreadsheetml/2006/main")
                      ->document_element();
            pugi::xml_node font = root.append_child("fonts").append_child("font");
            font.append_child("sz").append_attribute("val") = 11;
            font.append_child("name").append_attribute("val") = "Calibri";
            root.append_child("fills").append_child("fill").append_child("patternFill").append_attribute("patternType")
                = "none";
            root.append_child("borders").append_child("border");
            pugi::xml_node xf = root.append_child("cellStyleXfs").append_child("xf");
            xf.append_attribute("fontId") = 0;
            root.append_child("cellXfs").append_copy(xf);
            // The new part is reachable only through the workbook relationship and its
            // content-type override, so both are added with it.
            addRelationship(QStringLiteral("xl/workbook.xml"), StylesRelType, QStringLiteral("styles.xml"));
            addContentOverride(stylesPart, StylesContentType);
        }
        return document(stylesPart)->document_element();
    }
};

XlsxWorkbook::XlsxWorkbook()
    : d(std::make_unique<Data>())
{
}

XlsxWorkbook::~XlsxWorkbook() = default;

bool XlsxWorkbook::open(const QString& path, QString* reason)
{
    // A fresh Data, so a second open keeps nothing from the first workbook.
    d = std::make_unique<Data>();
    const auto fail = [reason](const QString& why) {
        if (reason)
            *reason = why;
        return false;
    };
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive) {
        zip_error_t e;
        zip_error_init_with_code(&e, error);
        const QString why = text(zip_error_strerror(&e));
        zip_error_fini(&e);
        return fail(why);
    }
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        // The entry's size must be known to allocate its buffer, so an entry without one fails the
        // whole open.
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
            zip_discard(archive);
            return fail(programText("WorkbookNotReadable"));
        }
        QByteArray bytes(static_cast<qsizetype>(st.size), Qt::Uninitialized);
        zip_file_t* f = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        const zip_int64_t n = f ? zip_fread(f, bytes.data(), st.size) : -1;
        if (f)
            zip_fclose(f);
        // A short read or an entry that would not open fails with libzip's message, and the
        // archive is discarded before returning.
        if (n != static_cast<zip_int64_t>(st.size)) {
            const QString why = text(zip_strerror(archive));
            zip_discard(archive);
            return fail(why);
        }
        d->entries.push_back({ text(st.name), bytes });
    }
    zip_discard(archive);

    const QString notWorkbook = programText("WorkbookNotReadable");
    const QString workbookPart = QStringLiteral("xl/workbook.xml");
    // Everything later relies on the content types, the workbook, a first <sheet> and that sheet's
    // sheetData; without any of these the file is not taken as a workbook.
    if (!d->document(QStringLiteral("[Content_Types].xml")))
        return fail(notWorkbook);
    pugi::xml_document* workbook = d->document(workbookPart);
    if (!workbook)
        return fail(notWorkbook);
    pugi::xml_node firstSheet = workbook->document_element().child("sheets").child("sheet");
    if (!firstSheet)
        return fail(notWorkbook);
    const char* sheetId = nullptr;
    // The sheet's relationship id is an "…:id" attribute under any prefix, or a plain "id". If
    // several match, the last one is used.
    for (pugi::xml_attribute a : firstSheet.attributes())
        if (std::string(a.name()).ends_with(":id") || std::string(a.name()) == "id")
            sheetId = a.value();
    d->sheetPart = sheetId ? d->relationshipTarget(workbookPart, sheetId) : QString();
    pugi::xml_document* sheet = d->sheetPart.isEmpty() ? nullptr : d->document(d->sheetPart);
    if (!sheet || !sheet->document_element().child("sheetData"))
        return fail(notWorkbook);
    // Workbook relationships give the styles part and the shared strings, which are read into
    // sharedStrings once here.
    for (pugi::xml_node r : d->relationships(workbookPart).children("Relationship")) {
        if (std::string(r.attribute("Type").value()) == StylesRelType)
            d->stylesPart = resolveTarget(workbookPart, text(r.attribute("Target").value()));
        else if (std::string(r.attribute("Type").value()).ends_with("/sharedStrings")) {
            if (pugi::xml_document* sst = d->document(resolveTarget(workbookPart, text(r.attribute("Target").value()))))
                for (pugi::xml_node si : sst->document_element().children("si"))
                    d->sharedStrings.push_back(stringItemText(si));
        }
    }
    // A styles part that does not parse is treated as absent.
    if (!d->stylesPart.isEmpty() && !d->document(d->stylesPart))
        d->stylesPart.clear();

    pugi::xml_node root = sheet->document_element();
    d->sheetData = root.child("sheetData");
    // Only <col> ranges that carry a style matter, because they supply the style of cells created
    // later.
    for (pugi::xml_node col : root.child("cols").children("col"))
        if (col.attribute("style"))
            d->columnStyles.push_back(
                { col.attribute("min").as_int(), col.attribute("max").as_int(), col.attribute("style").as_int() });
    // Rows and cells may leave their position implied (the next one); every
    // one gets it written, so cells can be found and inserted by position.
    int lastRow = 0;
    for (pugi::xml_node r : d->sheetData.children("row")) {
        int number = r.attribute("r").as_int();
        // A missing or non-increasing row number becomes the previous number plus 1: three rows
        // without "r" become 1, 2, 3, and a row "3" after row 5 becomes 6.
        if (number <= lastRow) {
            number = lastRow + 1;
            (r.attribute("r") ? r.attribute("r") : r.append_attribute("r")) = number;
        }
        lastRow = number;
        d->rows.emplace(number, r);
        int lastColumn = 0;
        for (pugi::xml_node c : r.children("c")) {
            int cr = 0, cc = 0;
            // Likewise a cell without a reference, one not right of the previous cell, or one
            // naming another row gets the next column: unnumbered cells in row 4 become A4, B4,
            // C4.
            if (!parseRef(c.attribute("r").value(), cr, cc) || cc <= lastColumn || cr != number) {
                cc = lastColumn + 1;
                (c.attribute("r") ? c.attribute("r") : c.append_attribute("r")) = utf8(cellRef(number, cc)).c_str();
            }
            lastColumn = cc;
        }
    }
    return true;
}

QString XlsxWorkbook::firstSheetName() const
{
    // The name of the first <sheet>; empty when workbook.xml cannot be parsed.
    pugi::xml_document* workbook = d->document(QStringLiteral("xl/workbook.xml"));
    return workbook ? text(workbook->document_element().child("sheets").child("sheet").attribute("name").value())
                    : QString();
}

bool XlsxWorkbook::renameFirstSheet(const QString& name, QString* reason)
{
    pugi::xml_node workbook = d->document(QStringLiteral("xl/workbook.xml"))->document_element();
    pugi::xml_node sheets = workbook.child("sheets");
    const QString old = firstSheetName();
    // Renaming to the same name changes nothing and succeeds.
    if (old == name)
        return true;
    // Only the other sheets are compared, case-insensitively, so the first sheet may change just
    // the case of its own name.
    for (pugi::xml_node s = sheets.child("sheet").next_sibling("sheet"); s; s = s.next_sibling("sheet"))
        if (text(s.attribute("name").value()).compare(name, Qt::CaseInsensitive) == 0) {
            if (reason)
                *reason = programText("WorkbookSheetNameTaken").arg(name);
            return false;
        }
    sheets.child("sheet").attribute("name") = utf8(name).c_str();
    // References name a sheet plainly (Sheet1!$A$1) or quoted ('My sheet'!$A$1).
    auto quoted = [](const QString& n) {
        static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.]*$"));
        return plain.match(n).hasMatch()
            ? n
            : QLatin1Char('\'') + QString(n).replace(QStringLiteral("'"), QStringLiteral("''")) + QLatin1Char('\'');
    };
    const QString newRef = quoted(name) + QLatin1Char('!');
    // The old name, plain or quoted, followed by "!" and preceded by the start or a character that
    // cannot belong to a name. With old "Sheet1" and new "REPORT", "Sheet1!$A$1" becomes
    // "REPORT!$A$1", while "MySheet1!A1" is left alone.
    const QRegularExpression oldRef(
        QStringLiteral("(^|[^A-Za-z0-9_.'])(%1|'%2')!")
            .arg(QRegularExpression::escape(old),
                QRegularExpression::escape(QString(old).replace(QStringLiteral("'"), QStringLiteral("''")))));
    for (pugi::xml_node dn : workbook.child("definedNames").children("definedName")) {
        QString formula = text(dn.text().get());
        formula.replace(
            oldRef, QStringLiteral("\\1") + QString(newRef).replace(QStringLiteral("\\"), QStringLiteral("\\\\")));
        dn.text() = utf8(formula).c_str();
    }
    return true;
}

namespace {

// The title element of the core properties, created with its part when
// `create` is set.
pugi::xml_node titleNode(XlsxWorkbook::Data& d, bool create)
{
    // The core properties are found through the package relationships by type, not by a fixed
    // name.
    const QString package = QStringLiteral("_rels/.rels");
    pugi::xml_document* rels = d.document(package);
    QString corePart;
    if (rels)
        for (pugi::xml_node r : rels->document_element().children("Relationship"))
            if (std::string(r.attribute("Type").value()) == CoreRelType)
                corePart = resolveTarget(QString(), text(r.attribute("Target").value()));
    pugi::xml_document* core = corePart.isEmpty() ? nullptr : d.document(corePart);
    if (!core) {
        // Without package relationships nothing is created, even with `create` set.
        if (!create || !rels)
            return {};
        // The new core part gets a free name, cp and dc namespaces on its root, a package
        // relationship and a content-type override.
        corePart = d.unusedPart(QStringLiteral("docProps/core%1.xml"));
        core = d.createDocument(corePart, "cp:coreProperties", CoreNs);
        pugi::xml_node root = core->document_element();
        root.remove_attribute("xmlns");
        root.append_attribute("xmlns:cp") = CoreNs;
        root.append_attribute("xmlns:dc") = DublinCoreNs;
        pugi::xml_node r = rels->document_element().append_child("Relationship");
        r.append_attribute("Id") = "rIdCore";
        r.append_attribute("Type") = CoreRelType;
        r.append_attribute("Target") = utf8(corePart).c_str();
        d.addContentOverride(corePart, CoreContentType);
    }
    pugi::xml_node root = core->document_element();
    // The title is matched by local name, so a template's "dc:title" is found under whatever
    // prefix it uses.
    pugi::xml_node title = root.find_child([](pugi::xml_node c) {
        const std::string name = c.name();
        return name == "title" || name.ends_with(":title");
    });
    if (!title && create) {
        title = root.append_child("dc:title");
        // The new element declares dc itself, because an existing core part may bind dc to another
        // prefix or not bind it at all.
        title.append_attribute("xmlns:dc") = DublinCoreNs;
    }
    return title;
}

} // namespace

void XlsxWorkbook::setTitle(const QString& title)
{
    // Nothing is written when the package has no relationships (see titleNode).
    if (pugi::xml_node t = titleNode(*d, true))
        t.text() = utf8(title).c_str();
}

QString XlsxWorkbook::title() const
{
    // Empty when there is no core part or no title; the text of a null node reads as "".
    return text(titleNode(*d, false).text().get());
}

void XlsxWorkbook::setCellText(int row, int column, const QString& value)
{
    // An empty value creates no cell. An existing cell is emptied of its content and type but
    // keeps its style.
    pugi::xml_node c = d->cell(row, column, !value.isEmpty());
    if (!c)
        return;
    while (pugi::xml_node child = c.first_child())
        c.remove_child(child);
    c.remove_attribute("t");
    if (value.isEmpty())
        return;
    // The text goes inline in the cell, so the shared string table is left as it was.
    c.append_attribute("t") = "inlineStr";
    pugi::xml_node t = c.append_child("is").append_child("t");
    // Without xml:space="preserve", leading and trailing blanks would not be kept when the cell is
    // read back.
    if (value.front().isSpace() || value.back().isSpace())
        t.append_attribute("xml:space") = "preserve";
    t.text() = utf8(escapeCellText(value)).c_str();
}

void XlsxWorkbook::setCellNumber(int row, int column, const WrittenNumber& number)
{
    const double value = number.value;
    // Infinity and "not a number" have no place in a numeric cell.
    if (!std::isfinite(value)) {
        // The value is written as text with its unit appended.
        setCellText(row, column, QString::number(value) + number.unit);
        return;
    }
    pugi::xml_node c = d->cell(row, column, true);
    while (pugi::xml_node child = c.first_child())
        c.remove_child(child);
    c.remove_attribute("t");
    // The shortest digits that read back as the same number.
    char digits[32];
    // std::to_chars without a precision writes the shortest digits that read back to the same
    // double, so 12.5 gives "12.5". One byte is left for the terminator.
    const auto written = std::to_chars(digits, digits + sizeof digits - 1, value);
    *written.ptr = '\0';
    c.append_child("v").text() = digits;
    // A cell without "s" has style 0.
    const int style = c.attribute("s").as_int();
    const int decimals = std::clamp(number.decimals, 0, 15);
    // Two decimals with the unit " mm" give 0.00" mm": the value 12.5 is stored as "12.5" and
    // shown as "12.50 mm". The unit keeps the blank numberIn saw before it.
    std::string code = decimals > 0 ? "0." + std::string(static_cast<size_t>(decimals), '0') : "0";
    if (!number.unit.isEmpty())
        code += '"' + utf8(number.unit) + '"'; // a unit never holds a quote: see numberIn
    const int shown = d->numberStyle(style, code);
    // "s" is written only when the shown style differs from the cell's own.
    if (shown != style)
        (c.attribute("s") ? c.attribute("s") : c.append_attribute("s")) = shown;
}

std::optional<XlsxWorkbook::WrittenNumber> XlsxWorkbook::numberIn(QStringView text)
{
    // More digits than a double carries would not read back as written.
    constexpr int MaxDigits = 15;
    qsizetype i = 0;
    // Grammar: an optional '-', whole digits without a leading zero unless the part is a single
    // digit, optional '.' with at least one digit, then an optional unit. "0.5" passes; ".5", "5."
    // and "007" do not.
    if (i < text.size() && text[i] == u'-')
        ++i;
    const qsizetype wholeStart = i;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9')
        ++i;
    const qsizetype whole = i - wholeStart;
    // "007" is a name or a code, not seven.
    if (whole == 0 || (whole > 1 && text[wholeStart] == u'0'))
        return std::nullopt;
    qsizetype decimals = 0;
    if (i < text.size() && text[i] == u'.') {
        ++i;
        const qsizetype start = i;
        while (i < text.size() && text[i] >= u'0' && text[i] <= u'9')
            ++i;
        decimals = i - start;
        if (decimals == 0)
            return std::nullopt;
    }
    const qsizetype end = i;
    // Sixteen digits in all, such as "1234567890123456", give no number.
    if (whole + decimals > MaxDigits)
        return std::nullopt;
    // A unit: a blank or none, then a short word of letters, "%" or "/"
    // ("mm", "m/s", "dB/m", "%"). Anything else after the number ("10x10",
    // "-03-09", "e3") makes the text no number.
    constexpr qsizetype MaxUnit = 8;
    // `unit` keeps a single leading blank for the format, and `word` is the part after it. "12 "
    // and "12  mm" (two blanks) give no number.
    QStringView unit = text.mid(end);
    const QStringView word = unit.startsWith(u' ') ? unit.mid(1) : unit;
    if (!unit.isEmpty()) {
        if (word.isEmpty() || word.size() > MaxUnit)
            return std::nullopt;
        for (const QChar ch : word)
            if (!ch.isLetter() && ch != u'%' && ch != u'/')
                return std::nullopt;
    }
    bool ok = false;
    // Only the digits are converted: "12.50 mm" gives value 12.5, decimals 2 and unit " mm".
    const double value = text.left(end).toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return WrittenNumber{ value, static_cast<int>(decimals), unit.toString() };
}

void XlsxWorkbook::setCellNumberOrText(int row, int column, const QString& text)
{
    if (const auto number = numberIn(text))
        setCellNumber(row, column, *number);
    else
        setCellText(row, column, text);
}

XlsxWorkbook::CellType XlsxWorkbook::cellType(int row, int column) const
{
    // Only reads: a cell or row that does not exist is Empty and is not created.
    pugi::xml_node c = d->cell(row, column, false);
    if (!c)
        return CellType::Empty;
    // A formula wins over any type attribute.
    if (c.child("f"))
        return CellType::Formula;
    const std::string type = c.attribute("t").value();
    if (type == "s" || type == "str" || type == "inlineStr")
        return CellType::Text;
    if (type == "b")
        return CellType::Boolean;
    if (type == "e")
        return CellType::Error;
    // "n", or no type at all: a number when it has a value.
    return c.child("v") ? CellType::Number : CellType::Empty;
}

QString XlsxWorkbook::cellNumberFormat(int row, int column) const
{
    pugi::xml_node c = d->cell(row, column, false);
    const int style = c ? c.attribute("s").as_int() : 0;
    int format = GeneralFormat;
    pugi::xml_node sheet;
    if (!d->stylesPart.isEmpty()) {
        // The xf at the cell's style index is found by walking siblings. A missing xf is a null
        // node, which reads as General.
        sheet = d->document(d->stylesPart)->document_element();
        int i = 0;
        pugi::xml_node xf = sheet.child("cellXfs").child("xf");
        for (; xf && i < style; ++i)
            xf = xf.next_sibling("xf");
        format = xf.attribute("numFmtId").as_int(GeneralFormat);
    }
    // Without a styles part, `sheet` is null and this loop finds nothing.
    for (pugi::xml_node f : sheet.child("numFmts").children("numFmt"))
        if (f.attribute("numFmtId").as_int() == format)
            return text(f.attribute("formatCode").value());
    for (const BuiltInFormat& b : BuiltInFormats)
        if (b.id == format)
            return QString::fromLatin1(b.code);
    // An id that neither the style sheet nor the built-in table lists, 37 for example, comes back
    // as "#37".
    return QStringLiteral("#%1").arg(format);
}

QString XlsxWorkbook::cellText(int row, int column) const
{
    pugi::xml_node c = d->cell(row, column, false);
    if (!c)
        return {};
    const std::string type = c.attribute("t").value();
    if (type == "inlineStr")
        return stringItemText(c.child("is"));
    const QString v = text(c.child("v").text().get());
    if (type == "s") {
        // A shared string index past the end of the list gives an empty text.
        const size_t i = v.toULongLong();
        return i < d->sharedStrings.size() ? d->sharedStrings[i] : QString();
    }
    // A formula's string result ("str") is unescaped. Numbers, booleans and errors come back as
    // their stored value text.
    return type == "str" ? unescapeCellText(v) : v;
}

void XlsxWorkbook::setDefectFont(int row, int column)
{
    // The cell is created if needed, so this also works on an empty cell.
    pugi::xml_node c = d->cell(row, column, true);
    const int style = c.attribute("s").as_int();
    // One copy per base style: the second defect cell with style 4 reuses the copy made for the
    // first.
    auto known = d->defectStyleOf.constFind(style);
    int defectStyle = 0;
    if (known != d->defectStyleOf.cend()) {
        defectStyle = *known;
    } else {
        pugi::xml_node sheet = d->styleSheet();
        pugi::xml_node fonts = sheet.child("fonts");
        pugi::xml_node xfs = sheet.child("cellXfs");
        if (!fonts)
            fonts = sheet.prepend_child("fonts");
        if (!xfs)
            xfs = sheet.append_child("cellXfs");
        std::vector<pugi::xml_node> xfList;
        for (pugi::xml_node xf : xfs.children("xf"))
            xfList.push_back(xf);
        std::vector<pugi::xml_node> fontList;
        for (pugi::xml_node f : fonts.children("font"))
            fontList.push_back(f);
        pugi::xml_node baseXf
            = style >= 0 && static_cast<size_t>(style) < xfList.size() ? xfList[style] : pugi::xml_node();
        // An xf without fontId uses font 0. A font id past the end gives a null base, and the copy
        // then has only b, sz and color.
        const int baseFontId = baseXf ? baseXf.attribute("fontId").as_int() : 0;
        pugi::xml_node baseFont = baseFontId >= 0 && static_cast<size_t>(baseFontId) < fontList.size()
            ? fontList[baseFontId]
            : pugi::xml_node();

        // The cell's own font (its face and size class), made red, bold and 11.
        pugi::xml_node font = fonts.append_child("font");
        // The base font's own b, sz and color are replaced, and every other child in FontOrder is
        // copied: a base of Arial 10 gives red bold Arial 11.
        for (const char* tag : FontOrder) {
            const std::string t = tag;
            if (t == "b")
                font.append_child("b");
            else if (t == "sz")
                font.append_child("sz").append_attribute("val") = 11;
            else if (t == "color")
                font.append_child("color").append_attribute("rgb") = "FFFF0000";
            else if (pugi::xml_node kept = baseFont.child(tag))
                font.append_copy(kept);
        }
        // With 3 fonts, the new font gets id 3 and the count becomes 4.
        fonts.attribute("count") = static_cast<unsigned>(fontList.size() + 1);

        pugi::xml_node xf = baseXf ? xfs.append_copy(baseXf) : xfs.append_child("xf");
        (xf.attribute("fontId") ? xf.attribute("fontId") : xf.append_attribute("fontId"))
            = static_cast<unsigned>(fontList.size());
        (xf.attribute("applyFont") ? xf.attribute("applyFont") : xf.append_attribute("applyFont")) = 1;
        // The appended xf's number is the old xf count: with 7 xfs, the defect style is 7.
        defectStyle = static_cast<int>(xfList.size());
        (xfs.attribute("count") ? xfs.attribute("count") : xfs.append_attribute("count"))
            = static_cast<unsigned>(xfList.size() + 1);
        d->defectStyleOf.insert(style, defectStyle);
    }
    (c.attribute("s") ? c.attribute("s") : c.append_attribute("s")) = defectStyle;
}

XlsxWorkbook::CellFont XlsxWorkbook::cellFont(int row, int column) const
{
    // Defaults come back when there is no style sheet.
    CellFont result;
    if (d->stylesPart.isEmpty())
        return result;
    pugi::xml_node c = d->cell(row, column, false);
    // The cell's xf and font are found by walking siblings to their indices. A missing cell uses
    // style 0.
    const int style = c ? c.attribute("s").as_int() : 0;
    pugi::xml_node sheet = d->document(d->stylesPart)->document_element();
    int i = 0;
    pugi::xml_node xf = sheet.child("cellXfs").child("xf");
    for (; xf && i < style; ++i)
        xf = xf.next_sibling("xf");
    const int fontId = xf.attribute("fontId").as_int();
    pugi::xml_node font = sheet.child("fonts").child("font");
    for (i = 0; font && i < fontId; ++i)
        font = font.next_sibling("font");
    // A bare <b> or one with a true val counts as bold.
    if (pugi::xml_node b = font.child("b"))
        result.bold = b.attribute("val").empty() || b.attribute("val").as_bool();
    // The size is 0 without <sz>. The colour is the rgb attribute's text and is empty for a theme
    // or indexed colour.
    result.size = font.child("sz").attribute("val").as_double();
    result.colour = text(font.child("color").attribute("rgb").value());
    return result;
}

void XlsxWorkbook::addPicture(const QImage& image, double left, double top)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The picture is encoded as PNG in memory and stored as its own archive entry below.
    image.save(&buffer, "PNG");

    pugi::xml_node sheet = d->document(d->sheetPart)->document_element();
    // The sheet's drawing, or a new one when the template has no pictures.
    QString drawingPart;
    // The existing drawing is the target of the "…:id" attribute on the sheet's <drawing>.
    pugi::xml_node drawingRef = sheet.child("drawing");
    for (pugi::xml_attribute a : drawingRef.attributes())
        if (std::string(a.name()).ends_with(":id"))
            drawingPart = d->relationshipTarget(d->sheetPart, a.value());
    pugi::xml_document* drawing = drawingPart.isEmpty() ? nullptr : d->document(drawingPart);
    // No drawing, or one that does not parse, gives a new drawing part with its content type, a
    // sheet relationship and a fresh <drawing> element that replaces any old one.
    if (!drawing) {
        drawingPart = d->unusedPart(QStringLiteral("xl/drawings/drawing%1.xml"));
        drawing = d->createDocument(drawingPart, "xdr:wsDr", DrawingNs);
        pugi::xml_node root = drawing->document_element();
        root.remove_attribute("xmlns");
        root.append_attribute("xmlns:xdr") = DrawingNs;
        root.append_attribute("xmlns:a") = MainDrawingNs;
        d->addContentOverride(drawingPart, DrawingContentType);
        const QString id = d->addRelationship(d->sheetPart, DrawingRelType,
            QStringLiteral("../drawings/") + drawingPart.mid(drawingPart.lastIndexOf(u'/') + 1));
        if (drawingRef)
            sheet.remove_child(drawingRef);
        pugi::xml_node before;
        for (const char* name : AfterDrawing)
            if ((before = sheet.child(name)))
                break;
        drawingRef = before ? sheet.insert_child_before("drawing", before) : sheet.append_child("drawing");
        // The relationship namespace is declared on the sheet when missing, and prefixFor then
        // picks whatever prefix the sheet binds it to.
        if (!sheet.attribute("xmlns:r"))
            sheet.append_attribute("xmlns:r") = RelationshipsNs;
        const std::string r = prefixFor(sheet, RelationshipsNs, "r:");
        drawingRef.append_attribute((r + "id").c_str()) = utf8(id).c_str();
    }

    // Every call stores a new media part, even for the same image.
    const QString mediaPart = d->unusedPart(QStringLiteral("xl/media/image%1.png"));
    d->entries.push_back({ mediaPart, png });
    d->addContentDefault("png", "image/png");
    const QString imageId = d->addRelationship(
        drawingPart, ImageRelType, QStringLiteral("../media/") + mediaPart.mid(mediaPart.lastIndexOf(u'/') + 1));

    pugi::xml_node root = drawing->document_element();
    const std::string xdr = prefixFor(root, DrawingNs, "xdr:");
    auto el = [&xdr](const char* name) { return xdr + name; };
    // left and top are points: 72 points give 914,400 EMU. The size comes from the pixel count at
    // 96 pixels to the inch.
    const qint64 x = qRound64(left * EmuPerPoint);
    const qint64 y = qRound64(top * EmuPerPoint);
    const qint64 cx = image.width() * EmuPerPixel;
    const qint64 cy = image.height() * EmuPerPixel;
    int shapeId = 1;
    // The new shape id is one more than the highest cNvPr id in the drawing: with ids 1 to 3 it is
    // 4.
    for (pugi::xpath_node n : root.select_nodes("//*[local-name()='cNvPr']"))
        shapeId = std::max(shapeId, n.node().attribute("id").as_int() + 1);

    // Placed by position, not by cell, so column widths cannot move it.
    pugi::xml_node anchor = root.append_child(el("absoluteAnchor").c_str());
    // The anchor declares a and r itself, so the "a:" and "r:" names below resolve even when the
    // template's drawing uses other prefixes or none.
    anchor.append_attribute("xmlns:a") = MainDrawingNs;
    anchor.append_attribute("xmlns:r") = RelationshipsNs;
    pugi::xml_node pos = anchor.append_child(el("pos").c_str());
    pos.append_attribute("x") = x;
    pos.append_attribute("y") = y;
    pugi::xml_node ext = anchor.append_child(el("ext").c_str());
    ext.append_attribute("cx") = cx;
    ext.append_attribute("cy") = cy;
    pugi::xml_node pic = anchor.append_child(el("pic").c_str());
    pugi::xml_node nv = pic.append_child(el("nvPicPr").c_str());
    pugi::xml_node cNvPr = nv.append_child(el("cNvPr").c_str());
    cNvPr.append_attribute("id") = shapeId;
    cNvPr.append_attribute("name") = ("Picture " + std::to_string(++d->pictureCount)).c_str();
    // noChangeAspect keeps the picture's proportions when it is resized by hand.
    nv.append_child(el("cNvPicPr").c_str()).append_child("a:picLocks").append_attribute("noChangeAspect") = 1;
    pugi::xml_node blipFill = pic.append_child(el("blipFill").c_str());
    blipFill.append_child("a:blip").append_attribute("r:embed") = utf8(imageId).c_str();
    blipFill.append_child("a:stretch").append_child("a:fillRect");
    pugi::xml_node spPr = pic.append_child(el("spPr").c_str());
    pugi::xml_node xfrm = spPr.append_child("a:xfrm");
    pugi::xml_node off = xfrm.append_child("a:off");
    off.append_attribute("x") = x;
    off.append_attribute("y") = y;
    pugi::xml_node xext = xfrm.append_child("a:ext");
    xext.append_attribute("cx") = cx;
    xext.append_attribute("cy") = cy;
    pugi::xml_node geom = spPr.append_child("a:prstGeom");
    geom.append_attribute("prst") = "rect";
    geom.append_child("a:avLst");
    anchor.append_child(el("clientData").c_str());
}

QList<XlsxWorkbook::PicturePlace> XlsxWorkbook::pictures() const
{
    QList<PicturePlace> places;
    // Only absolute anchors are listed, which is what addPicture writes; pictures anchored to
    // cells are not reported.
    pugi::xml_node sheet = d->document(d->sheetPart)->document_element();
    for (pugi::xml_attribute a : sheet.child("drawing").attributes()) {
        if (!std::string(a.name()).ends_with(":id"))
            continue;
        const QString drawingPart = d->relationshipTarget(d->sheetPart, a.value());
        pugi::xml_document* drawing = d->document(drawingPart);
        if (!drawing)
            continue;
        for (pugi::xpath_node n : drawing->select_nodes("//*[local-name()='absoluteAnchor']")) {
            pugi::xml_node anchor = n.node();
            auto child = [&anchor](const char* local) {
                return anchor.find_child([local](pugi::xml_node c) {
                    const std::string name = c.name();
                    const size_t colon = name.find(':');
                    return (colon == std::string::npos ? name : name.substr(colon + 1)) == local;
                });
            };
            PicturePlace p;
            // EMU are turned back into points, including width and height.
            p.left = child("pos").attribute("x").as_double() / EmuPerPoint;
            p.top = child("pos").attribute("y").as_double() / EmuPerPoint;
            p.width = child("ext").attribute("cx").as_double() / EmuPerPoint;
            p.height = child("ext").attribute("cy").as_double() / EmuPerPoint;
            pugi::xpath_node blip = anchor.select_node(".//*[local-name()='blip']");
            // The picture's part comes from the "…:embed" attribute of its blip, through the
            // drawing's relationships.
            for (pugi::xml_attribute ba : blip.node().attributes())
                if (std::string(ba.name()).ends_with(":embed"))
                    p.mediaPart = d->relationshipTarget(drawingPart, ba.value());
            places << p;
        }
    }
    return places;
}

QByteArray XlsxWorkbook::part(const QString& name) const
{
    // The bytes read at open, or empty for a part created since. Edits to a parsed part appear
    // only in toBytes, while media added by addPicture are stored as bytes and appear here.
    const Data::Entry* e = d->entry(name);
    return e ? e->bytes : QByteArray();
}

QByteArray XlsxWorkbook::toBytes(QString* reason) const
{
    // The sheet's used range, as readers expect it beside the cells.
    pugi::xml_node sheet = d->document(d->sheetPart)->document_element();
    // The range runs from the first row number to the last, over the smallest and largest cell
    // columns in any row: rows 2 to 40 with cells in B to H give "B2:H40".
    if (!d->rows.empty()) {
        int firstColumn = 0, lastColumn = 0;
        for (const auto& [number, rowNode] : d->rows)
            for (pugi::xml_node c : rowNode.children("c")) {
                int cr = 0, cc = 0;
                parseRef(c.attribute("r").value(), cr, cc);
                firstColumn = firstColumn == 0 ? cc : std::min(firstColumn, cc);
                lastColumn = std::max(lastColumn, cc);
            }
        // Rows without any cell leave firstColumn at 0, and then no dimension is written.
        if (firstColumn > 0) {
            const QString range = cellRef(d->rows.begin()->first, firstColumn) + QLatin1Char(':')
                + cellRef(d->rows.rbegin()->first, lastColumn);
            pugi::xml_node dim = sheet.child("dimension");
            // Its place is second, after the sheet's properties when it has them.
            if (!dim)
                dim = sheet.child("sheetPr") ? sheet.insert_child_after("dimension", sheet.child("sheetPr"))
                                             : sheet.prepend_child("dimension");
            (dim.attribute("ref") ? dim.attribute("ref") : dim.append_attribute("ref")) = utf8(range).c_str();
        }
    }

    const auto fail = [reason](const QString& why) {
        if (reason)
            *reason = why;
        return QByteArray();
    };
    zip_error_t error;
    zip_error_init(&error);
    // The archive is written to a growing memory buffer, and zip_source_keep keeps that buffer
    // alive past zip_close so it can be read back.
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = target ? zip_open_from_source(target, ZIP_TRUNCATE, &error) : nullptr;
    if (!archive) {
        const QString why = text(zip_error_strerror(&error));
        zip_error_fini(&error);
        if (target)
            zip_source_free(target);
        return fail(why);
    }
    zip_error_fini(&error);
    zip_source_keep(target);

    // The archive reads the entries' bytes only when it is closed.
    std::vector<std::string> serialised;
    // The reserve keeps push_back from reallocating; a move would relocate short strings'
    // characters and leave earlier `data` pointers dangling before zip_close reads them.
    serialised.reserve(d->entries.size());
    bool added = true;
    for (const Data::Entry& e : d->entries) {
        const void* data = e.bytes.constData();
        size_t size = static_cast<size_t>(e.bytes.size());
        auto it = d->xml.find(e.name);
        if (it != d->xml.end()) {
            XmlWriter w;
            // Raw format adds no indentation or line breaks, so cell texts are saved exactly as
            // held.
            it->second->save(w, "", pugi::format_raw, pugi::encoding_utf8);
            serialised.push_back(std::move(w.bytes));
            data = serialised.back().data();
            size = serialised.back().size();
        }
        // The last argument 0 tells libzip not to free the bytes, which stay owned by the entries
        // and `serialised`.
        zip_source_t* source = zip_source_buffer(archive, data, size, 0);
        const zip_int64_t index = source ? zip_file_add(archive, utf8(e.name).c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (source)
                zip_source_free(source);
            added = false;
            break;
        }
        // Pictures are compressed already; the sheets of a long run are
        // megabytes of XML, which the fastest level packs nearly as well.
        if (e.name.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        else
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1);
    }
    // zip_close is where compression and writing actually happen, so failures in reading the
    // entries surface here.
    if (!added || zip_close(archive) != 0) {
        const QString why = text(zip_strerror(archive));
        zip_discard(archive);
        zip_source_free(target);
        return fail(why);
    }

    QByteArray bytes;
    // The finished archive is read back from the kept buffer in one piece. An incomplete read
    // clears the bytes and is reported as failure.
    if (zip_source_open(target) == 0) {
        zip_source_seek(target, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(target);
        zip_source_seek(target, 0, SEEK_SET);
        bytes.resize(static_cast<qsizetype>(size));
        const zip_int64_t n = zip_source_read(target, bytes.data(), static_cast<zip_uint64_t>(size));
        zip_source_close(target);
        if (n != size)
            bytes.clear();
    }
    zip_source_free(target);
    if (bytes.isEmpty())
        return fail(programText("WorkbookNotAssembled"));
    return bytes;
}
