/*
 * Mounts a size-limited tmpfs over a temporary folder, and fills or frees it through one filler
 * file. A failed mount leaves a reason in place of a disk, and the destructor unmounts only what
 * was mounted.
 */
#include "SmallDisk.h"

#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace testing_support {

SmallDisk::SmallDisk(qint64 bytes, int files) {
    if (!dir_.isValid()) {
        reason_ = QStringLiteral("no temporary folder: ") + dir_.errorString();
        return;
    }
    // For 65536 bytes and 10 files the options read "size=65536,mode=0700,nr_inodes=10".
    QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
    if (files > 0) options += ",nr_inodes=" + QByteArray::number(files);
    const QByteArray target = QFile::encodeName(dir_.path());
    if (::mount("tmpfs", target.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) != 0) {
        reason_ = QStringLiteral(
                      "a small disk cannot be mounted here (%1): the tests need the rights "
                      "to mount one (root)")
                      .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    mounted_ = true;
}

SmallDisk::~SmallDisk() {
    // Detached at once even when a file on it is still open; the folder goes with the QTemporaryDir.
    if (mounted_) ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
}

void SmallDisk::leave(qint64 bytes) {
    const QByteArray filler = QFile::encodeName(dir_.filePath(QStringLiteral(".filler")));
    const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const QByteArray page(4096, 'f');
    qint64 size = 0;
    for (;;) {
        const ssize_t n = ::write(fd, page.constData(), page.size());
        if (n <= 0) break;
        size += n;
    }
    // Writing until the disk refuses more measures the room; cutting the file's tail then gives
    // back the bytes asked for. With 40960 written and 8192 to leave, 32768 stay; asking for more
    // than was written empties the filler.
    if (::ftruncate(fd, std::max<qint64>(0, size - bytes)) != 0) size = 0;
    ::close(fd);
}

void SmallDisk::makeRoom() { QFile::remove(dir_.filePath(QStringLiteral(".filler"))); }

qint64 SmallDisk::free() const {
    struct statvfs st {};
    // A failed query answers -1, which keeps it apart from a full disk's 0.
    if (::statvfs(QFile::encodeName(dir_.path()).constData(), &st) != 0) return -1;
    return static_cast<qint64>(st.f_bavail) * static_cast<qint64>(st.f_frsize);
}

}  // namespace testing_support
