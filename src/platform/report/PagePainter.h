#pragma once

#include <QStringList>

#include "Page.h"

class QPainter;

namespace report {

// Draws a laid-out page. The painter's transform maps points to the device; totalPages is what
// the texts that show the page count show ("12", or "3+" while the count is not known yet).
void paintPage(QPainter& painter, const Page& page, const QString& totalPages);

// What a page shows as text rows: the items whose tops line up make one row, left to right,
// separated by " | ". Barcodes read "[barcode DATA]", pictures "[picture]".
QStringList dumpPage(const Page& page, const QString& totalPages);

// The text of a drawn item, with the page count filled in.
QString itemText(const DrawItem& item, const QString& totalPages);

}  // namespace report
