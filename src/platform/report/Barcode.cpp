/*
 * Turns text into the bars of a Code 128 symbol through the Zint library, scaled to a unit square
 * so that the drawing code can stretch them to any size.
 */
#include "Barcode.h"

#include <zint.h>

namespace report {

BarcodeBars encodeCode128(const QString& data) {
    BarcodeBars out;
    if (data.isEmpty()) {
        out.error = QStringLiteral("no data");
        return out;
    }
    zint_symbol* symbol = ZBarcode_Create();
    if (!symbol) {
        out.error = QStringLiteral("out of memory");
        return out;
    }
    symbol->symbology = BARCODE_CODE128;
    symbol->show_hrt = 0;  // the report draws the readable text itself, in its own font
    symbol->input_mode = UNICODE_MODE;
    // Kept in a named variable because the encoder is given a pointer into it.
    const QByteArray bytes = data.toUtf8();
    const int rc = ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(bytes.constData()),
                                   static_cast<int>(bytes.size()));
    // Codes below ZINT_ERROR are warnings, and the symbol is still drawn.
    if (rc >= ZINT_ERROR) {
        out.error = QString::fromLatin1(symbol->errtxt);
    } else if (ZBarcode_Buffer_Vector(symbol, 0) < ZINT_ERROR && symbol->vector &&
               symbol->vector->width > 0 && symbol->vector->height > 0) {
        // In a symbol 200 wide, a bar at x 20 of width 4 becomes x 0.1 and width 0.02.
        const double w = symbol->vector->width, h = symbol->vector->height;
        for (const zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next)
            out.bars.emplace_back(r->x / w, r->y / h, r->width / w, r->height / h);
    } else {
        out.error = QString::fromLatin1(symbol->errtxt);
    }
    // This frees the rectangles and the error text, so both are copied out before it.
    ZBarcode_Delete(symbol);
    return out;
}

}  // namespace report
