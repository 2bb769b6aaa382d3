#pragma once

#include <QString>
#include <array>

namespace db {
class Connection;
}

namespace shared {

// The insurer's fixed benefit rates of one case type, membership type and applied date: room and
// board, drugs and others, and the operating-room rates of the four RUV bands (slots 1 to 4: 0-30,
// 31-80, 81-200, 201-500; slots 0 and 5 stay 0). A database error reaches the caller.
class clsNewRates {
  public:
    // The one holder of the program, made on first use; it reads the program's connection.
    static clsNewRates& instance();
    clsNewRates() = default;
    // A holder that reads the rates on a connection of its own choosing (the demo hospital's,
    // while it is written).
    explicit clsNewRates(db::Connection& connection) : connection_(&connection) {}

    double RoomandBoardRates() const { return roomAndBoard_; }
    double OtherRates() const { return others_; }
    double DrugRates() const { return drugs_; }
    // How many operating-room band rows the membership type has (0 when none).
    int ORRatesCount() const { return orRatesCount_; }
    // The band rate of a slot 0 to 5; any other slot throws std::out_of_range.
    double ORRates(int intORNum) const;

    // Loads the rates of a case type ("O", "I", "C", "D"), membership type and applied date
    // ("MM/DD/YYYY"). A membership type without rates of its own for the case type falls back to
    // type "1", and the caller's strMemberType says so. True when a rates row for the date was
    // found; otherwise the three rates keep their values, which the caller must not use. The band
    // rates and their count are loaded either way.
    bool LoadNewRates(const QString& strCaseType, QString& strMemberType, const QString& strAppliedDate);

  private:
    db::Connection& db() const;
    bool RatesExist(const QString& memberType, const QString& caseType) const;
    void LoadORRatesCount(const QString& memberType);
    double GetORRate(double fromRUV, double toRUV, const QString& appliedDate) const;

    double roomAndBoard_ = 0.0;
    double others_ = 0.0;
    double drugs_ = 0.0;
    std::array<double, 6> orRates_{};
    int orRatesCount_ = 0;
    db::Connection* connection_ = nullptr;
};

// The latest applied date of the benefit rates not after a date ("MM/DD/YYYY" or ISO), as
// "MM/DD/YYYY"; empty text when there is none or the date cannot be read.
QString GetRatesAppliedDate(const QString& date);
QString GetRatesAppliedDate(db::Connection& connection, const QString& date);  // on that connection

// The operating-room rate of the band of a type that holds the RUV, as the text of the stored
// number; empty text when no band holds it, the rate is empty or the RUV is not a number.
// GetNewORRateByRUV reads the rates of the applied date the computation uses (GetRatesAppliedDate
// of the stay), the latest applied date's only where that date has none; GetORRateByRUV the first
// generation's. The forms with a connection read it in place of the program's.
QString GetNewORRateByRUV(const QString& RUV, const QString& type, const QString& appliedDate);
QString GetNewORRateByRUV(db::Connection& connection, const QString& RUV, const QString& type,
                          const QString& appliedDate);
QString GetORRateByRUV(const QString& RUV, const QString& type);
QString GetORRateByRUV(db::Connection& connection, const QString& RUV, const QString& type);

}  // namespace shared
