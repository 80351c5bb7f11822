#!/usr/bin/env python3
"""Writes the spreadsheet report templates that lie beside the program.

    scripts/make-report-templates.py [OUTPUT_FOLDER]      (default: resources/templates)

The templates are inspection-record forms: borders, captions, column widths
and a print set-up. The program fills fixed cells of the first sheet with the
captions and values of the current file (in the user's language) and places a
picture at a fixed position in points, so each form keeps the rows above that
position at exact heights and leaves room for the picture below it. Captions
the program does not write stay in the template as English words; a user may
edit them in a spreadsheet program.

Only the standard library is used, so the script runs anywhere Python does.
Run it after changing a layout and commit the .xlsx files it writes.
"""
import os
import sys
import zipfile
from xml.sax.saxutils import escape

# ---- styles -----------------------------------------------------------------
# Fonts: 0 body, 1 title, 2 caption, 3 small note.
FONTS = [
    '<font><sz val="10"/><name val="Arial"/><family val="2"/></font>',
    '<font><b/><sz val="16"/><name val="Arial"/><family val="2"/></font>',
    '<font><b/><sz val="10"/><name val="Arial"/><family val="2"/></font>',
    '<font><i/><sz val="8"/><color rgb="FF595959"/><name val="Arial"/><family val="2"/></font>',
]
FILLS = [
    '<fill><patternFill patternType="none"/></fill>',
    '<fill><patternFill patternType="gray125"/></fill>',
    '<fill><patternFill patternType="solid"><fgColor rgb="FFE7E6E6"/><bgColor indexed="64"/></patternFill></fill>',
    '<fill><patternFill patternType="solid"><fgColor rgb="FFDCE6F1"/><bgColor indexed="64"/></patternFill></fill>',
]
BORDERS = [
    '<border><left/><right/><top/><bottom/><diagonal/></border>',
    '<border><left style="thin"><color auto="1"/></left><right style="thin"><color auto="1"/></right>'
    '<top style="thin"><color auto="1"/></top><bottom style="thin"><color auto="1"/></bottom><diagonal/></border>',
]
# Cell styles by role: (font, fill, border, horizontal, vertical, wrap);
# wrap None shrinks a long text into its cell, as the rows are low.
ROLES = {
    'plain': (0, 0, 0, None, None, False),
    'title': (1, 0, 0, 'center', 'center', False),
    'caption': (2, 2, 1, 'left', 'center', None),
    'value': (0, 0, 1, 'left', 'center', None),
    'section': (2, 3, 1, 'center', 'center', True),
    'memo': (0, 0, 1, 'left', 'top', True),
    'note': (3, 0, 0, 'left', 'center', False),
    'heading': (2, 2, 1, 'center', 'center', None),
    'number': (0, 0, 0, 'center', 'center', None),
    'frame': (0, 0, 1, None, None, False),
    'right': (0, 0, 1, 'right', 'center', False),
}
ROLE_INDEX = {name: i for i, name in enumerate(ROLES)}


def styles_xml():
    xfs = []
    for font, fill, border, horizontal, vertical, wrap in ROLES.values():
        attrs = f'numFmtId="49" fontId="{font}" fillId="{fill}" borderId="{border}" xfId="0" applyNumberFormat="1"'
        attrs += ' applyFont="1" applyFill="1" applyBorder="1"'
        align = ''
        if horizontal or vertical or wrap is not False:
            attrs += ' applyAlignment="1"'
            align = '<alignment'
            if horizontal:
                align += f' horizontal="{horizontal}"'
            if vertical:
                align += f' vertical="{vertical}"'
            if wrap:
                align += ' wrapText="1"'
            elif wrap is None:
                align += ' shrinkToFit="1"'
            align += '/>'
        xfs.append(f'<xf {attrs}>{align}</xf>')
    return ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
            '<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
            f'<fonts count="{len(FONTS)}">{"".join(FONTS)}</fonts>'
            f'<fills count="{len(FILLS)}">{"".join(FILLS)}</fills>'
            f'<borders count="{len(BORDERS)}">{"".join(BORDERS)}</borders>'
            '<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>'
            f'<cellXfs count="{len(xfs)}">{"".join(xfs)}</cellXfs>'
            '<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles>'
            '</styleSheet>')


# ---- cells ------------------------------------------------------------------
def col_letters(c):
    s = ''
    while c:
        c, r = divmod(c - 1, 26)
        s = chr(65 + r) + s
    return s


def parse_ref(ref):
    letters = ''.join(ch for ch in ref if ch.isalpha())
    row = int(''.join(ch for ch in ref if ch.isdigit()))
    col = 0
    for ch in letters:
        col = col * 26 + ord(ch) - 64
    return row, col


class Form:
    def __init__(self, title, widths, landscape=False):
        self.title = title
        self.widths = widths  # characters, from column A
        self.cells = {}  # (row, col) -> (text, role)
        self.heights = {}
        self.merges = []
        self.print_area = None
        self.landscape = landscape
        self.fit_height = 1
        self.column_roles = {}  # col -> role of cells the program adds there

    def put(self, ref, text, role):
        self.cells[parse_ref(ref)] = (text or None, role)

    def block(self, first, last, text, role):
        """A merged block whose text sits in its first cell; every cell of
        it carries the style, so the border runs round the whole block."""
        r1, c1 = parse_ref(first)
        r2, c2 = parse_ref(last)
        for r in range(r1, r2 + 1):
            for c in range(c1, c2 + 1):
                self.cells[(r, c)] = ((text if (r, c) == (r1, c1) else None), role)
        if (r1, c1) != (r2, c2):
            self.merges.append(f'{first}:{last}')

    def rows(self, first, last, height):
        for r in range(first, last + 1):
            self.heights[r] = height

    def top_of(self, row):
        return sum(self.heights[r] for r in range(1, row))

    def sheet_xml(self):
        out = ['<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
               '<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
               'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
               '<sheetPr><pageSetUpPr fitToPage="1"/></sheetPr>'
               '<sheetViews><sheetView workbookViewId="0" zoomScale="100"/></sheetViews>'
               '<sheetFormatPr defaultRowHeight="12.75"/><cols>']
        for i, w in enumerate(self.widths, 1):
            role = self.column_roles.get(i)
            style = f' style="{ROLE_INDEX[role]}"' if role else ''
            out.append(f'<col min="{i}" max="{i}" width="{w}" customWidth="1"{style}/>')
        out.append('</cols><sheetData>')
        rows = sorted(set(r for r, _ in self.cells) | set(self.heights))
        for r in rows:
            attrs = f' r="{r}"'
            if r in self.heights:
                attrs += f' ht="{self.heights[r]}" customHeight="1"'
            out.append(f'<row{attrs}>')
            for c in sorted(c for rr, c in self.cells if rr == r):
                text, role = self.cells[(r, c)]
                ref = f'{col_letters(c)}{r}'
                s = ROLE_INDEX[role]
                if text is None:
                    out.append(f'<c r="{ref}" s="{s}"/>')
                else:
                    out.append(f'<c r="{ref}" s="{s}" t="inlineStr"><is><t>{escape(text)}</t></is></c>')
            out.append('</row>')
        out.append('</sheetData>')
        if self.merges:
            out.append(f'<mergeCells count="{len(self.merges)}">')
            out.extend(f'<mergeCell ref="{m}"/>' for m in self.merges)
            out.append('</mergeCells>')
        out.append('<printOptions horizontalCentered="1"/>'
                   '<pageMargins left="0.5" right="0.5" top="0.6" bottom="0.6" header="0.3" footer="0.3"/>')
        orientation = 'landscape' if self.landscape else 'portrait'
        out.append(f'<pageSetup paperSize="9" orientation="{orientation}" fitToWidth="1" '
                   f'fitToHeight="{self.fit_height}"/>')
        out.append('<headerFooter><oddFooter>&amp;C&amp;8&amp;P / &amp;N</oddFooter></headerFooter>')
        out.append('</worksheet>')
        return ''.join(out)

    def workbook_xml(self):
        names = ''
        if self.print_area:
            names = ('<definedNames><definedName name="_xlnm.Print_Area" localSheetId="0">'
                     f"'{self.title}'!{self.print_area}</definedName></definedNames>")
        return ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
                '<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
                'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
                '<bookViews><workbookView/></bookViews>'
                f'<sheets><sheet name="{escape(self.title)}" sheetId="1" r:id="rId1"/></sheets>{names}'
                '</workbook>')

    def write(self, path):
        parts = {
            '[Content_Types].xml':
                '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
                '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
                '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
                '<Default Extension="xml" ContentType="application/xml"/>'
                '<Override PartName="/xl/workbook.xml" '
                'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
                '<Override PartName="/xl/worksheets/sheet1.xml" '
                'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
                '<Override PartName="/xl/styles.xml" '
                'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>'
                '</Types>',
            '_rels/.rels':
                '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
                '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                '<Relationship Id="rId1" '
                'Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" '
                'Target="xl/workbook.xml"/></Relationships>',
            'xl/workbook.xml': self.workbook_xml(),
            'xl/_rels/workbook.xml.rels':
                '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
                '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                '<Relationship Id="rId1" '
                'Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" '
                'Target="worksheets/sheet1.xml"/>'
                '<Relationship Id="rId2" '
                'Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" '
                'Target="styles.xml"/></Relationships>',
            'xl/worksheets/sheet1.xml': self.sheet_xml(),
            'xl/styles.xml': styles_xml(),
        }
        # A fixed time stamp keeps the files the same from run to run.
        with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as z:
            for name, text in parts.items():
                info = zipfile.ZipInfo(name, date_time=(2024, 1, 1, 0, 0, 0))
                info.compress_type = zipfile.ZIP_DEFLATED
                z.writestr(info, text.encode('utf-8'))


def picture_rows(form, first, height_pt, row_height=12.75):
    """Blank rows below the form for the picture, with room to spare."""
    n = int(height_pt / row_height) + 2
    form.rows(first, first + n - 1, row_height)
    return first + n - 1


# ---- the general report ("REPORT") -------------------------------------------
# The screen picture goes 297 points from the top, under row 16. The opinion
# (E13) and the result (B14) have room for four lines each.
def general_report():
    f = Form('Sheet1', [15, 19, 15, 17, 13, 21])
    f.rows(1, 1, 24)
    f.rows(2, 12, 13)
    f.rows(13, 14, 52)
    f.rows(15, 16, 13)
    f.block('A1', 'F1', 'Ultrasonic Inspection Report', 'title')
    f.put('A2', 'Report No.:', 'caption')
    f.put('B2', None, 'value')
    f.block('C2', 'F2', None, 'right')  # date and time of the report
    rows = [  # A caption, C caption, E caption
        (3, 'Instrument model:', 'Range:', 'Transfer corr.:'),
        (4, 'Workpiece name:', 'Velocity:', 'Reject:'),
        (5, 'Workpiece No.:', 'Thickness:', 'Sizing:'),
        (6, 'File name', 'Probe type:', 'Assessment:'),
        (7, 'Specification:', 'Probe freq.:', None),
        (8, 'Standard:', 'Probe angle:', 'SA:'),
        (9, 'Ref. block:', 'Probe size:', 'DA:'),
        (10, 'Method:', 'Probe front:', 'PA:'),
        (11, 'Test date:', 'Detection', 'Tx/Rx mode:'),
    ]
    for r, a, c, e in rows:
        f.put(f'A{r}', a, 'caption')
        f.put(f'B{r}', None, 'value')
        f.put(f'C{r}', c, 'caption')
        f.put(f'D{r}', None, 'value')
        if e is not None:
            f.put(f'E{r}', e, 'caption')
            f.put(f'F{r}', None, 'value')
    f.block('E7', 'F7', 'Flaw position', 'section')
    f.block('A12', 'D13', None, 'memo')
    f.block('E12', 'F12', 'Opinion:', 'caption')
    f.block('E13', 'F13', None, 'memo')
    f.put('A14', 'Result:', 'caption')
    f.block('B14', 'F14', None, 'memo')
    f.put('A15', 'Operator:', 'caption')
    f.put('B15', None, 'value')
    f.put('C15', 'Level:', 'caption')
    f.put('D15', None, 'value')
    f.put('A16', 'Supervisor:', 'caption')
    f.put('B16', None, 'value')
    f.put('C16', 'Reviewer:', 'caption')
    f.put('D16', None, 'value')
    f.block('E15', 'F16', None, 'memo')
    assert f.top_of(17) == 297
    last = picture_rows(f, 17, 370)
    f.put(f'A{last + 1}', 'A-scan as shown on the instrument screen.', 'note')
    f.print_area = f'$A$1:$F${last + 1}'
    return f


# ---- the flaw detection record ("TSV", "TSV1") --------------------------------
# The waveform chart goes 410 points from the top, under row 25. The opinion
# (E22) has room for four lines, the narrow result (B25) for five.
def detection_record(with_trace_columns):
    widths = [11, 13, 12, 13, 12, 12, 12, 14, 12]
    if with_trace_columns:
        widths += [4] * 8 + [11, 11, 11, 11, 11]  # J..Q narrow, R..V the curve columns
    f = Form('Sheet1', widths)
    f.rows(1, 1, 30)
    f.rows(2, 25, 12)
    f.rows(22, 22, 52)
    f.rows(25, 25, 64)
    f.block('A1', 'I1', 'Ultrasonic Inspection Report', 'title')
    f.block('A2', 'A4', 'General information', 'section')
    for r, b, d in [(2, 'Report No.:', 'Inspection site'), (3, 'Test date:', 'Responsible unit'),
                    (4, 'Project', 'Client')]:
        f.put(f'B{r}', b, 'caption')
        f.put(f'C{r}', None, 'value')
        f.put(f'D{r}', d, 'caption')
        f.block(f'E{r}', f'I{r}', None, 'value')
    f.block('A5', 'A6', 'Workpiece', 'section')
    f.put('B5', 'Workpiece name:', 'caption')
    f.block('C5', 'G5', None, 'value')
    f.put('H5', 'Heat treatment', 'caption')
    f.put('I5', None, 'value')
    f.put('B6', 'Workpiece No.:', 'caption')
    f.put('C6', None, 'value')
    f.put('D6', 'Material', 'caption')
    f.block('E6', 'G6', None, 'value')
    f.put('H6', 'Surface roughness', 'caption')
    f.put('I6', None, 'value')
    f.block('A7', 'A8', 'Probe', 'section')
    f.block('A9', 'A12', 'Instrument settings', 'section')
    for r in range(7, 13):
        for col in 'BDFH':
            f.put(f'{col}{r}', '', 'caption')
        for col in 'CEGI':
            f.put(f'{col}{r}', None, 'value')
    f.block('A13', 'A14', None, 'section')
    f.block('B13', 'I13', 'Sensitivity settings', 'section')
    for col in 'BDFH':
        f.put(f'{col}14', '', 'caption')
    for col in 'CEGI':
        f.put(f'{col}14', None, 'value')
    f.block('A15', 'A16', 'Measurement results', 'section')
    for r in (15, 16):
        for col in 'BDFH':
            f.put(f'{col}{r}', '', 'caption')
        for col in 'CEGI':
            f.put(f'{col}{r}', None, 'value')
    f.block('A17', 'A20', 'Flaw record', 'section')
    f.block('B17', 'I17', 'Flaw position', 'section')
    for col, cap in zip('BDF', ['Position', 'Depth', 'Indicated length']):
        f.put(f'{col}18', cap, 'caption')
    for col in 'CE':
        f.put(f'{col}18', None, 'value')
    f.block('G18', 'I18', None, 'value')
    f.block('B19', 'I19', 'Flaw assessment', 'section')
    for col, cap in zip('BDFH', ['Echo amplitude', 'Flaw type', 'Grade', 'Result']):
        f.put(f'{col}20', cap, 'caption')
    for col in 'CEGI':
        f.put(f'{col}20', None, 'value')
    f.block('A21', 'D22', None, 'memo')
    f.block('E21', 'I21', 'Opinion:', 'caption')
    f.block('E22', 'I22', None, 'memo')
    f.block('A23', 'I23', 'Conclusion', 'section')
    f.put('A24', 'Acceptance standard', 'caption')
    f.block('B24', 'E24', None, 'value')
    f.put('F24', 'Acceptance level', 'caption')
    f.put('G24', None, 'value')
    f.put('H24', 'Inspector', 'caption')
    f.put('I24', None, 'value')
    f.put('A25', 'Inspection result', 'caption')
    f.block('B25', 'C25', None, 'memo')
    f.put('D25', 'Supervisor', 'caption')
    f.put('E25', None, 'value')
    f.put('F25', 'Reviewer', 'caption')
    f.put('G25', None, 'value')
    f.put('H25', 'Date', 'caption')
    f.put('I25', None, 'value')
    assert f.top_of(26) == 410
    if with_trace_columns:
        # The waveform and DAC curve as numbers, beside the printed form.
        f.put('R1', 'Sound path', 'heading')
        f.put('S1', 'Amplitude', 'heading')
        for col in 'TUV':
            f.put(f'{col}1', None, 'heading')
        for c in range(18, 23):
            f.column_roles[c] = 'number'
        f.print_area = '$A$1:$I$26'
        f.put('A26', 'The waveform and the DAC curve as numbers: columns R to V.', 'note')
    else:
        last = picture_rows(f, 26, 300)
        f.put(f'A{last + 1}', 'Waveform chart of the inspection.', 'note')
        f.print_area = f'$A$1:$I${last + 1}'
    return f


# ---- insulator and bushing records and reports ("M1" .. "M4") ----------------
# The screen picture goes 324 points from the top ("M3": 320), under row 22.
def insulator_form(kind, title, velocity_row, top):
    f = Form('Sheet1', [6, 12, 12, 10, 12, 10, 13, 10, 10, 13])
    f.rows(1, 1, 30 - (324 - top))
    f.rows(2, 6, 18)
    f.rows(7, 7, 24)
    f.rows(8, 22, 12)
    f.block('A1', 'J1', title, 'title')
    f.block('A2', 'B2', 'Client', 'caption')
    f.block('C2', 'E2', None, 'value')
    f.block('F2', 'G2', 'Report No.', 'caption')
    f.block('H2', 'J2', None, 'value')
    f.block('A3', 'B3', 'Substation', 'caption')
    f.block('C3', 'E3', None, 'value')
    f.block('F3', 'G3', 'Inspection date', 'caption')
    f.block('H3', 'J3', None, 'value')
    f.block('A4', 'B4', 'Standard', 'caption')
    f.block('C4', 'E4', None, 'value')
    f.block('F4', 'G4', 'Weather / temperature', 'caption')
    f.block('H4', 'J4', None, 'value')
    f.block('A5', 'B5', 'Instrument model', 'caption')
    f.block('C5', 'E5', None, 'value')
    f.put('F5', 'Instrument ID', 'caption')
    f.block('G5', 'H5', None, 'value')
    f.put('I5', 'Probe', 'caption')
    f.put('J5', None, 'value')
    f.block('A6', 'B6', 'Couplant', 'caption')
    f.block('C6', 'E6', None, 'value')
    f.block('F6', 'H6', 'Calibration block', 'caption')
    if velocity_row:
        f.put('I6', 'Velocity', 'caption')
        f.put('J6', None, 'value')
    else:
        f.block('I6', 'J6', None, 'value')
    headings = ['No.', 'Bay / line', 'Equipment', 'Phase', 'Type', 'Height (mm)', 'Position',
                'Echo', 'Depth (mm)', 'Result']
    for i, h in enumerate(headings, 1):
        f.put(f'{col_letters(i)}7', h, 'heading')
    for r in range(8, 23):
        f.put(f'A{r}', str(r - 7), 'heading')
        for c in range(2, 11):
            f.put(f'{col_letters(c)}{r}', None, 'value')
    assert f.top_of(23) == top, (kind, f.top_of(23))
    last = picture_rows(f, 23, 370)
    f.block(f'A{last + 1}', f'J{last + 1}', 'Conclusion', 'section')
    f.block(f'A{last + 2}', f'J{last + 3}', None, 'memo')
    f.rows(last + 2, last + 3, 18)
    signs = last + 4
    f.rows(signs, signs, 18)
    for col, end, cap in [('A', 'B', 'Inspector'), ('E', 'E', 'Reviewer'), ('H', 'H', 'Date')]:
        f.block(f'{col}{signs}', f'{end}{signs}', cap, 'caption')
    f.block(f'C{signs}', f'D{signs}', None, 'value')
    f.block(f'F{signs}', f'G{signs}', None, 'value')
    f.block(f'I{signs}', f'J{signs}', None, 'value')
    f.print_area = f'$A$1:$J${signs}'
    return f


# ---- the thickness report workbook ("ZDHDV") ----------------------------------
# The trajectory chart goes 4 points from the left, 252 points from the top
# (under row 8); the values follow from row 38, two sheet rows per grid row.
def thickness_workbook():
    f = Form('Sheet1', [11, 13, 11, 13, 11, 13, 12, 12, 12])
    f.rows(1, 1, 30)
    f.rows(2, 7, 18)
    f.rows(8, 8, 114)
    f.block('A1', 'I1', 'Ultrasonic Inspection Report', 'title')
    layout = [
        (2, [('A', 'Report No.'), ('C', 'Serial No.'), ('E', 'Date'), ('G', 'Responsible unit')]),
        (3, [('A', 'Workpiece No.'), ('C', 'Name'), ('G', 'Commissioning unit')]),
        (4, [('A', 'Material'), ('C', 'Heat treatment'), ('E', 'Surface roughness'), ('G', 'User unit')]),
        (5, [('A', 'Anticorrosion'), ('E', 'Inspected part')]),
        (6, [('A', 'In service since'), ('C', 'Last overhaul'), ('E', 'Method')]),
        (7, [('A', 'Volume'), ('C', 'Diameter'), ('E', 'Height'), ('G', 'Wall thickness')]),
    ]
    for r, captions in layout:
        starts = [col for col, _ in captions]
        for i, (col, cap) in enumerate(captions):
            f.put(f'{col}{r}', cap, 'caption')
            first = chr(ord(col) + 1)
            last = chr(ord(starts[i + 1]) - 1) if i + 1 < len(starts) else 'I'
            f.block(f'{first}{r}', f'{last}{r}', None, 'value')
    f.put('A8', 'History', 'caption')
    f.block('B8', 'I8', None, 'memo')
    assert f.top_of(9) == 252
    f.rows(9, 33, 16.5)  # the chart picture is 508 x 535 pixels: 381 x 401 points
    f.block('A9', 'I33', None, 'frame')
    f.rows(34, 34, 60)
    f.put('A34', 'Conclusion', 'caption')
    f.block('B34', 'I34', None, 'memo')
    f.rows(35, 35, 8)
    f.rows(36, 37, 16)
    f.block('A36', 'I36', 'Thickness values (mm); red: outside the limits of the zone', 'section')
    for j in range(3):
        for k, h in enumerate(['Thickness', 'X', 'Y']):
            f.put(f'{col_letters(3 * j + k + 1)}37', h, 'heading')
    for c in range(1, 10):
        f.column_roles[c] = 'number'
    f.fit_height = 0  # as many pages as the values take, one page wide
    return f


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', 'resources',
                                                              'templates')
    os.makedirs(out, exist_ok=True)
    forms = {
        'REPORT_EN.xlsx': general_report(),
        'TSV_EN.xlsx': detection_record(False),
        'TSV1_EN.xlsx': detection_record(True),
        'M1_EN.xlsx': insulator_form('M1', 'Post Insulator Ultrasonic Inspection Record', True, 324),
        'M2_EN.xlsx': insulator_form('M2', 'Porcelain Bushing Ultrasonic Inspection Record', False, 324),
        'M3_EN.xlsx': insulator_form('M3', 'Post Insulator Ultrasonic Inspection Report', True, 320),
        'M4_EN.xlsx': insulator_form('M4', 'Porcelain Bushing Ultrasonic Inspection Report', False, 324),
        'ZDHDV.xlsx': thickness_workbook(),
    }
    for name, form in forms.items():
        form.write(os.path.join(out, name))
        print(os.path.join(out, name))


if __name__ == '__main__':
    main()
