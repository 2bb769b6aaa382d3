#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

namespace shared {

// The professional-fee rows of one claim for one kind of doctor, as the claim Form II and the
// entry windows show them. Set the claim with setIdNum(), load, then read rows 1 to count(); slot
// 0 is never written and reads empty. There are at least six slots (0 to 5) and as many more as
// a claim has doctors of the kind; any other index throws std::out_of_range.
//
// Every load replaces the whole list: slots past the rows just loaded read empty, and a claim
// without doctors of the kind leaves count() 0. A database error is raised again as db::DbError
// with the same message and the class's name as where it came from; the list then keeps what the
// previous load left.
class DoctorFeeList {
  public:
    void setIdNum(const QString& idNum) { idNum_ = idNum; }
    int count() const { return count_; }

    QString DocName(int index) const { return slot(index).docName; }
    QString DocCode(int index) const { return slot(index).docCode; }
    QString ServicePerformed(int index) const { return slot(index).servicePerformed; }
    // An invalid date-time when the service has no date.
    QDateTime DatePeformed(int index) const { return slot(index).datePerformed; }
    double ActualPF(int index) const { return slot(index).actualPF; }
    double MedicarePF(int index) const { return slot(index).medicarePF; }
    double PatientPF(int index) const { return slot(index).patientPF; }
    QString TinNumber(int index) const { return slot(index).tinNumber; }
    QString PHICNumber(int index) const { return slot(index).phicNumber; }

  protected:
    // kind: the letter the doctors of this list carry on the claim; source: the name errors carry.
    DoctorFeeList(QString kind, QString source);
    // Loads the claim's doctors of the kind; true when there is at least one.
    bool load();

  private:
    struct Row {
        QString docCode;
        QString docName;
        QString servicePerformed;
        QDateTime datePerformed;
        double actualPF = 0.0;
        double medicarePF = 0.0;
        double patientPF = 0.0;
        QString tinNumber;
        QString phicNumber;
    };
    static constexpr int kMinSlots = 6;
    const Row& slot(int index) const;

    QString kind_;
    QString source_;
    QString idNum_;
    int count_ = 0;
    std::vector<Row> slots_ = std::vector<Row>(kMinSlots);
};

}  // namespace shared
