#include "WholeFile.h"

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

QString systemText(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

}  // namespace

QString describeWriteError(int code, const QString& text) {
    QString cause;
    switch (code) {
        case ENOSPC:
        case EDQUOT:
            cause = QStringLiteral("the disk is full");
            break;
        case EACCES:
        case EPERM:
            cause = QStringLiteral("this account may not write there");
            break;
        case EROFS:
            cause = QStringLiteral("the folder's disk is read-only");
            break;
        default:
            cause = QStringLiteral("the disk may be full, or this account may not write there");
    }
    return text.isEmpty() ? cause : QStringLiteral("%1 (%2)").arg(cause, text);
}

WholeFile::WholeFile(const QString& path) : file_(path) {}

WholeFile::~WholeFile() { cancel(); }

bool WholeFile::open(OpenMode mode) {
    if (isOpen() || (mode & ~(WriteOnly | Truncate | Unbuffered)) || !(mode & WriteOnly)) return false;
    errno = 0;
    if (!file_.open(WriteOnly)) {
        fail(errno, file_.errorString());
        return false;
    }
    written_ = 0;
    return QIODevice::open(WriteOnly | Unbuffered);
}

bool WholeFile::setPermissions(QFileDevice::Permissions permissions) {
    errno = 0;
    if (file_.setPermissions(permissions)) return true;
    fail(errno, file_.errorString());
    return false;
}

qint64 WholeFile::readData(char*, qint64) { return -1; }

qint64 WholeFile::writeData(const char* data, qint64 len) {
    if (failed()) return -1;
    // A write the disk takes only in part is given the rest again: the next attempt then says why
    // it stopped, or goes on where space was freed meanwhile.
    for (qint64 done = 0; done < len;) {
        errno = 0;
        const qint64 n = file_.write(data + done, len - done);
        if (n <= 0) {
            const int code = errno ? errno : (file_.error() == QFileDevice::ResourceError ? ENOSPC : EIO);
            fail(code, file_.errorString());
            return -1;
        }
        done += n;
        written_ += n;
    }
    return len;
}

bool WholeFile::commit() {
    if (!isOpen()) return false;
    if (!failed()) {
        // The save file's buffer goes to the disk here, where a full disk is seen; its own commit
        // would flush it again and not look.
        errno = 0;
        if (!file_.flush() || file_.error() != QFileDevice::NoError) fail(errno, file_.errorString());
    }
    struct stat st {};
    if (!failed()) {
        if (::fstat(file_.handle(), &st) != 0)
            fail(errno, systemText(errno));
        else if (st.st_size != written_)
            fail(ENOSPC, QStringLiteral("%1 of %2 bytes reached the disk").arg(st.st_size).arg(written_));
    }
    // A disk that takes the data into its cache first (a network share, a disk that allots space
    // late) says only at the sync that it has no room for it.
    if (!failed() && ::fsync(file_.handle()) != 0 && errno != EINVAL && errno != ENOTSUP)
        fail(errno, systemText(errno));
    if (failed()) {
        cancel();
        return false;
    }
    errno = 0;
    if (!file_.commit()) {
        fail(errno, file_.errorString());
        QIODevice::close();
        return false;
    }
    QIODevice::close();
    return true;
}

bool WholeFile::seek(qint64 pos) {
    if (pos == this->pos()) return QIODevice::seek(pos);
    fail(ESPIPE, QStringLiteral("the file is written from its start to its end"));
    return false;
}

void WholeFile::close() { cancel(); }

void WholeFile::cancel() {
    if (!isOpen()) return;
    file_.cancelWriting();
    file_.commit();  // cancelled: removes what was written, takes no name
    QIODevice::close();
}

void WholeFile::fail(int code, const QString& text) {
    if (failed()) return;
    code_ = code;
    failure_ = text.isEmpty() || text == QLatin1String("Unknown error")
                   ? (code ? systemText(code) : QString())
                   : text;
    if (failure_.isEmpty()) failure_ = QStringLiteral("the file cannot be written");
    setErrorString(failure_);
}

QString WholeFile::why() const { return failed() ? describeWriteError(code_, failure_) : QString(); }

}  // namespace files
