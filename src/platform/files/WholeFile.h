#pragma once

#include <QFileDevice>
#include <QIODevice>
#include <QSaveFile>
#include <QString>

namespace files {

// A file put in place whole or not at all, never reported written when it is not. It is written
// through a QSaveFile, but a write that fills the disk may fail inside the file's buffer, where the
// save file's commit no longer sees it and puts an empty or cut file in place. So every write is
// passed on whole and checked, the buffer is flushed and the data synced to the disk before the
// file takes its name, and the size on the disk must be what was written.
class WholeFile : public QIODevice {
  public:
    explicit WholeFile(const QString& path);
    // A file not committed is dropped: nothing is left under its name or beside it.
    ~WholeFile() override;
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    // Opens the file for writing (the only mode); false, with why(), when it cannot be made.
    bool open(OpenMode mode = WriteOnly) override;
    // The access of the file being written, from before anything is in it.
    bool setPermissions(QFileDevice::Permissions permissions);
    // Puts the file in place when every byte written is on the disk, replacing a file of the name.
    // Otherwise nothing takes the name (a file already there stays as it was) and the answer is
    // false, with why().
    bool commit();
    // Drops what was written.
    void cancel();

    QString path() const { return file_.fileName(); }
    bool failed() const { return !failure_.isEmpty(); }
    // Why the file could not be written, in the clerk's words with the system's own after them:
    // "the disk is full (No space left on device)". Empty while nothing failed.
    QString why() const;
    // The system's error number of the failure (ENOSPC ...), 0 where none is known.
    int errorCode() const { return code_; }

    // Written from start to end: a seek elsewhere fails the file.
    bool seek(qint64 pos) override;
    // Closing without a commit drops the file.
    void close() override;

  protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 len) override;

  private:
    void fail(int code, const QString& systemText);

    QSaveFile file_;
    qint64 written_ = 0;
    int code_ = 0;
    QString failure_;
};

// Why a file could not be written, for the clerk: a full disk, a folder this account may not write
// in, or else either, with the system's own words after it.
QString describeWriteError(int code, const QString& systemText);

}  // namespace files
