#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace testing_support {

// Collects what the program writes through Qt's message handler while it lives.
class CapturedLog {
  public:
    CapturedLog() {
        lines().clear();
        previous_ = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& msg) { lines() << msg; });
    }
    ~CapturedLog() { qInstallMessageHandler(previous_); }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;
    QString text() const { return lines().join(QLatin1Char('\n')); }

  private:
    static QStringList& lines() {
        static QStringList all;
        return all;
    }
    QtMessageHandler previous_;
};

// Turns the statement trace on for the connections opened while it lives.
struct SqlTraceOn {
    SqlTraceOn() { qputenv("MEDICARE_TRACE_SQL", "1"); }
    ~SqlTraceOn() { qunsetenv("MEDICARE_TRACE_SQL"); }
    SqlTraceOn(const SqlTraceOn&) = delete;
    SqlTraceOn& operator=(const SqlTraceOn&) = delete;
};

}  // namespace testing_support
