#include "TemporaryFiles.h"

#include <algorithm>
#include <mutex>

#include <sqlite3.h>

namespace db {

namespace {

// SQLite's file layer of this system writes at most 128 kilobytes less one byte in one call: of a
// longer write it keeps only the low 17 bits of the length, writes that much, then finds the rest
// a write of nothing and answers SQLITE_FULL, "database or disk is full", whatever room the disk
// has. SQLite's own writes are a page at most, except one: a journal it keeps in memory (that of
// a statement inside a transaction, and that of the temporary tables) is written out to a
// temporary file in one write of all it holds once it outgrows the memory allowed it. Allowed a
// megabyte (Connection.cpp), every statement whose journal passed 128 kilobytes failed so. The
// temporary files are therefore written in pieces the layer below takes whole.
constexpr int kLargestPiece = 64 * 1024;

sqlite3_vfs* below = nullptr;  // the layer this one writes through

// A temporary file of this layer: the file of the layer below follows it in the same memory.
struct PieceFile {
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* realOf(sqlite3_file* file) { return reinterpret_cast<PieceFile*>(file)->real; }

int pieceClose(sqlite3_file* file) {
    sqlite3_file* real = realOf(file);
    const int rc = real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
    file->pMethods = nullptr;
    return rc;
}

int pieceRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xRead(real, buffer, amount, offset);
}

int pieceWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    sqlite3_file* real = realOf(file);
    const auto* from = static_cast<const char*>(buffer);
    while (amount > 0) {
        const int piece = std::min(amount, kLargestPiece);
        if (const int rc = real->pMethods->xWrite(real, from, piece, offset); rc != SQLITE_OK) return rc;
        from += piece;
        offset += piece;
        amount -= piece;
    }
    return SQLITE_OK;
}

int pieceTruncate(sqlite3_file* file, sqlite3_int64 size) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xTruncate(real, size);
}

int pieceSync(sqlite3_file* file, int flags) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xSync(real, flags);
}

int pieceFileSize(sqlite3_file* file, sqlite3_int64* size) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xFileSize(real, size);
}

int pieceLock(sqlite3_file* file, int lock) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xLock(real, lock);
}

int pieceUnlock(sqlite3_file* file, int lock) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xUnlock(real, lock);
}

int pieceCheckReservedLock(sqlite3_file* file, int* reserved) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xCheckReservedLock(real, reserved);
}

int pieceFileControl(sqlite3_file* file, int op, void* arg) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xFileControl(real, op, arg);
}

int pieceSectorSize(sqlite3_file* file) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xSectorSize(real);
}

int pieceDeviceCharacteristics(sqlite3_file* file) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xDeviceCharacteristics(real);
}

// Temporary files are neither shared nor mapped: the methods of the first version suffice.
const sqlite3_io_methods kPieceMethods = {
    1,
    pieceClose,
    pieceRead,
    pieceWrite,
    pieceTruncate,
    pieceSync,
    pieceFileSize,
    pieceLock,
    pieceUnlock,
    pieceCheckReservedLock,
    pieceFileControl,
    pieceSectorSize,
    pieceDeviceCharacteristics,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

constexpr int kTemporary =
    SQLITE_OPEN_SUBJOURNAL | SQLITE_OPEN_TEMP_JOURNAL | SQLITE_OPEN_TEMP_DB | SQLITE_OPEN_TRANSIENT_DB;

// The hospital's files and their journals are the layer below's own, untouched; a temporary file
// is that layer's file behind this one's writes.
int pieceOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    if (!(flags & kTemporary)) return below->xOpen(below, name, file, flags, outFlags);
    auto* p = reinterpret_cast<PieceFile*>(file);
    p->real = reinterpret_cast<sqlite3_file*>(p + 1);
    p->real->pMethods = nullptr;
    const int rc = below->xOpen(below, name, p->real, flags, outFlags);
    p->base.pMethods = p->real->pMethods ? &kPieceMethods : nullptr;
    return rc;
}

}  // namespace

void writeTemporaryFilesWhole() {
    static std::once_flag once;
    std::call_once(once, [] {
        below = sqlite3_vfs_find(nullptr);
        if (!below) return;
        static sqlite3_vfs layer = *below;
        layer.pNext = nullptr;
        layer.zName = "medicare-whole-writes";
        layer.szOsFile = static_cast<int>(sizeof(PieceFile)) + below->szOsFile;
        layer.xOpen = pieceOpen;
        sqlite3_vfs_register(&layer, 1);
    });
}

}  // namespace db
