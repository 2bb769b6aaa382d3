#pragma once

#include <QString>
#include <functional>

namespace db {
class Connection;
}

namespace hospital {

// The claim record's summary of a claim's hospital bill by benefit category: room and board,
// drugs and medicines, X-ray, laboratory and others, and the operating room. Prepare works the
// summary out once for a claim and a user; Load hands it over (working it out when Prepare was
// not called for that claim), answering whether the claim has any bill line of the four
// categories. A database error reaches the caller.
class ClaimChargeSummary {
  public:
    explicit ClaimChargeSummary(std::function<db::Connection&()> connection)
        : connection_(std::move(connection)) {}

    void Prepare(const QString& idNum, const QString& employeeCode);
    // kind 1: the admission's bill; 2: the out-patient registration's.
    bool Load(const QString& idNum, const QString& employeeCode, int kind);

    double RoomAndBoard = 0.0;
    double Drugs = 0.0;
    double Others = 0.0;
    double OperatingRoom = 0.0;

  private:
    struct Summary {
        QString idNum;
        QString employeeCode;
        int kind = 0;
        bool found = false;
        double amounts[4] = {0, 0, 0, 0};
    };
    Summary compute(const QString& idNum, const QString& employeeCode, int kind) const;

    std::function<db::Connection&()> connection_;
    Summary prepared_;
};

}  // namespace hospital
