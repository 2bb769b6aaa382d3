#pragma once

#include <QString>

namespace report {

// Where and how Report::Export writes.
struct ExportOptions {
    static constexpr int DiskFile = 1;        // DestinationType: a file on disk
    static constexpr int ExcelWorkbook = 29;  // FormatType: an Excel workbook (.xlsx contents)

    QString DiskFileName;
    int DestinationType = DiskFile;
    int FormatType = ExcelWorkbook;
};

}  // namespace report
