#pragma once

#include <QString>
#include <QTemporaryDir>

namespace testing_support {

// A disk of its own, a few pages of memory (tmpfs), mounted in a temporary folder for a test to
// fill up: a real full disk, which a file-size limit only plays. It can be made only with the
// rights to mount (the administrator, or a container that allows it); else mounted() is false and
// reason() says why, for the test to skip. Unmounted when it goes.
class SmallDisk {
  public:
    // `bytes` of room (whole pages of 4,096 bytes); `files` limits how many files and links it
    // holds (0: no limit), to make a disk whose names run out.
    explicit SmallDisk(qint64 bytes, int files = 0);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    QString reason() const { return reason_; }
    // The disk's top folder.
    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

    // Fills the disk until only `bytes` are left (whole pages), with a hidden file of its own in
    // the top folder (".filler"): a test writes into a folder below it.
    void leave(qint64 bytes);
    // Gives back what leave() took.
    void makeRoom();
    // The bytes a new file may still take.
    qint64 free() const;

  private:
    QTemporaryDir dir_;
    bool mounted_ = false;
    QString reason_;
};

}  // namespace testing_support
