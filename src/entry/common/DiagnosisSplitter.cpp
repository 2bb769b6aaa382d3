/*
 * Cuts a final-diagnosis text at its semicolons into grid rows, and puts ICD codes from a separate
 * list beside them. Both splitters hand a callback to one walk, which sizes the grid and passes on
 * one trimmed segment per row, from row 1 down. No state outlives a call; placeRecordsCodes with
 * joinRowBefore reads column 1, so the diagnosis texts must be in place first.
 */
#include "entry/common/DiagnosisSplitter.h"

#include <algorithm>
#include <functional>

namespace entry {

namespace {

void ensureRow(DiagnosisRows& rows, int row) {
    if (rows.rowCount() <= row) rows.setRowCount(row + 1);
}

// The common walk of both splitters: `place` writes one segment into a row; `last` tells it the
// segment had no ";" after it.
void walk(const QString& text, DiagnosisRows& rows,
          const std::function<void(int row, const QString& segment, bool last)>& place) {
    const int n = diagnosisSegmentCount(text);
    QString rest = text;
    int r = 1;
    while (!rest.isEmpty()) {
        const int at = rest.indexOf(QLatin1Char(';'));
        if (at >= 0) {
            ensureRow(rows, r);
            place(r, rest.left(at).trimmed(), false);
            rest = rest.mid(at + 1).trimmed();
            // Runs just before the last diagnosis: for "A; B" (n = 2) the grid is cut to 3 rows
            // after "A", so the rows of a longer earlier text go, and the later growth to 6 brings
            // empty ones.
            if (n >= 2 && r == n - 1) rows.setRowCount(n + 1);
            ++r;
        } else {
            ensureRow(rows, r);
            place(r, rest.trimmed(), true);  // a blank before or after a diagnosis is never wanted
            rows.setRowCount(std::max(6, n + 1));
            rows.setCurrentRow(rows.rowCount() - 1);
            break;
        }
    }
    if (rows.rowCount() < 6) rows.setRowCount(6);
}

}  // namespace

int diagnosisSegmentCount(const QString& text) {
    int n = 0;
    QString rest = text;
    while (!rest.isEmpty()) {
        ++n;
        const int at = rest.indexOf(QLatin1Char(';'));
        if (at < 0) break;
        // Trims as walk does, so that both agree on where the text ends: "A; " has nothing left
        // after its blank and counts 1.
        rest = rest.mid(at + 1).trimmed();
    }
    return n;
}

void SplitDiagnosisText(const QString& text, DiagnosisRows& rows) {
    walk(text, rows, [&](int row, const QString& segment, bool) { rows.setCell(row, 1, segment); });
}

bool SplitDiagnosisWithCodes(const QString& text, DiagnosisRows& rows, bool coded) {
    if (text.contains(QLatin1Char('(')) && text.contains(QLatin1Char(')'))) coded = true;
    walk(text, rows, [&](int row, const QString& segment, bool last) {
        if (!last) {
            const int p = segment.indexOf(QLatin1Char('('));
            // Starts at the "(", or at 0 without one: "J18.9)" has p = -1 and gives the code J18.9
            // with an empty diagnosis.
            const int q = segment.indexOf(QLatin1Char(')'), std::max(p, 0));
            if (q >= 0) {
                rows.setCell(row, 2, segment.mid(p + 1, q - p - 1).trimmed());
                rows.setCell(row, 1, p >= 0 ? segment.left(p).trimmed() : QString());
                coded = true;
            } else {
                rows.setCell(row, 1, segment);
                rows.setCell(row, 2, p >= 0 ? segment.mid(p + 1).trimmed() : QString());
                coded = false;
            }
            return;
        }
        QString rest = segment;
        // Only the last segment gets a missing ")" added, so a text ending in "Pneumonia (J18.9"
        // still splits into diagnosis and code.
        if (rest.contains(QLatin1Char('(')) && !rest.contains(QLatin1Char(')'))) rest += QLatin1Char(')');
        const int p = rest.indexOf(QLatin1Char('('));
        if (p >= 0) {
            const int q = rest.indexOf(QLatin1Char(')'), p);
            rows.setCell(row, 2, rest.mid(p + 1, q - p - 1).trimmed());
            rows.setCell(row, 1, rest.left(p).trimmed());
            coded = true;
        } else {
            rows.setCell(row, 1, rest);
        }
    });
    return coded;
}

void placeRecordsCodes(const QStringList& codes, DiagnosisRows& rows, bool joinRowBefore) {
    for (int k = 1; k <= codes.size(); ++k) {
        if (k >= rows.rowCount()) rows.setRowCount(k + 1);
        const QString& code = codes.at(k - 1);
        if (joinRowBefore && rows.cell(k, 1).isEmpty()) {
            // With codes J18.9 and I10 and a diagnosis in row 1 only, row 1 ends up with "J18.9
            // I10".
            const int before = std::max(k - 1, 1);
            rows.setCell(before, 2, rows.cell(before, 2) + QLatin1Char(' ') + code);
        } else {
            rows.setCell(k, 2, code);
        }
    }
}

}  // namespace entry
