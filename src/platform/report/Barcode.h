#pragma once

#include <QRectF>
#include <QString>
#include <vector>

namespace report {

// The bars of a Code 128 symbol, each as a rectangle in a unit square (x and width as a share of
// the symbol's width, y and height of its height).
struct BarcodeBars {
    std::vector<QRectF> bars;
    QString error;  // why the data cannot be encoded; no bars then
};

BarcodeBars encodeCode128(const QString& data);

}  // namespace report
