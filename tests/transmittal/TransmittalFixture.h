#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/db/Connection.h"
#include "reportviewer/procedures.h"
#include "shared/AppContext.h"
#include "support/SignedIn.h"
#include "support/TestDatabase.h"
#include "transmittal/procedures.h"
#include <gtest/gtest.h>

namespace transmittal_test {

// A signed-in clerk over a fresh hospital with the transmittal procedures and a few claims:
// in-patients 1001 (SSS, computed, case type 1, its name and dates in the hospital's records only), 1002
// (SSS, O'BRIEN), 1003 (GSIS, PEÑA) and the out-patient 2001B (SSS). Today is the tests' fixed day.
class TransmittalFixture : public testing_support::SignedIn {
  public:
    TransmittalFixture() {
        transmittal::registerTransmittalProcedures(db().procedures());
        reportviewer::registerProcedures(db().procedures());
        db().setClock(testing_support::fixedNow);
        context().settings.ServerDate = testing_support::fixedNow();
        context().settings.ACRFormsImplementationDate = QDateTime(QDate(2014, 1, 1), QTime(0, 0));
        db().executeScript(R"(
            INSERT INTO Medicare.tbMedPackage (PackageID, Package, CaseType, isACR) VALUES (1, 'NONE', '0', 0), (2, 'PNEUMONIA', '1', 1);
            INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES
              ('1001', 'H1', '2024-03-01 08:00:00', '2024-03-05 10:00:00'),
              ('1002', 'H2', '2024-03-02 08:00:00', '2024-03-06 10:00:00'),
              ('1003', 'H3', '2024-03-02 08:00:00', '2024-03-06 10:00:00');
            INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate) VALUES ('2001B', 'H4', '2024-03-03 08:00:00');
            INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName, FirstName, MiddleName, MemberType, AdmDate) VALUES
              ('1001', 'H1', NULL, NULL, NULL, '1', NULL),
              ('1002', 'H2', 'O''BRIEN', 'ANA', '', '1', '2024-03-02 08:00:00'),
              ('1003', 'H3', 'PEÑA', 'JOSE', '', '2', '2024-03-02 08:00:00'),
              ('2001B', 'H4', 'LIM', 'ROSA', '', '1', '2024-03-03 08:00:00');
            INSERT INTO Medicare.tbMedActual (IDNum, PackageID) VALUES ('1001', 2);
            INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES ('H1', 'SANTOS', 'MARIA', 'REYES');
        )");
    }

    // The repository's report templates in the Reports folder of a program folder of the test's own.
    void useReports() {
        QDir().mkpath(program_.filePath("Reports"));
        for (const QString& name : QDir(MEDICARE_REPORTS_DIR).entryList({"*.rpt"}, QDir::Files))
            QFile::copy(QDir(MEDICARE_REPORTS_DIR).filePath(name), program_.filePath("Reports/" + name));
        context().programFolder = program_.path();
    }

    // One value of a claim's header.
    QString claimValue(const QString& idNum, const QString& column) {
        return db()
            .query("SELECT ifnull(" + column + ", '') FROM Medicare.tbMedPatient WHERE IDNum = ?", {idNum})
            .at(0, 0)
            .toText();
    }
    QString counter(const QString& column) {
        return db().query("SELECT " + column + " FROM Medicare.tbMedIndexNumber").at(0, 0).toText();
    }

  private:
    QTemporaryDir program_;
};

}  // namespace transmittal_test
