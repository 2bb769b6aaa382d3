// The demo hospital gives the logbooks and daily lists rows on the day their dialogs open with.
#include <QTemporaryDir>

#include "demo/DemoHospital.h"
#include "platform/db/Connection.h"
#include <gtest/gtest.h>

TEST(DemoLogbooks, TodaysListsAndEveryPaymentStatusOfMemberType5HaveRows) {
    QTemporaryDir dir;
    demo::DemoOptions options;
    options.today = QDate(2014, 3, 5);
    demo::makeDemoHospital(dir.path(), options);
    auto c = db::Connection::open(dir.path());
    const auto count = [&](const char* sql) { return c->query(QString::fromLatin1(sql)).at(0, 0).toInt64(); };
    // Insurer patients admitted, seen at the emergency room and discharged today.
    EXPECT_GE(
        count(
            "SELECT count(*) FROM Patient_Data.tbPatient p JOIN Medicare.tbMedPatient m ON m.IDNum = p.IDNum "
            "WHERE substr(p.AdmDate, 1, 10) = '2014-03-05'"),
        2);
    EXPECT_GE(
        count("SELECT count(*) FROM Patient_Data.tbOutPatient o JOIN Medicare.tbMedPatient m ON m.IDNum = "
              "o.IDNum WHERE substr(o.AdmDate, 1, 10) = '2014-03-05' AND ifnull(o.ERNum, '') <> ''"),
        2);
    EXPECT_GE(
        count(
            "SELECT count(*) FROM Patient_Data.tbPatient p JOIN Medicare.tbMedPatient m ON m.IDNum = p.IDNum "
            "JOIN Medicare.tbMedActual a ON a.IDNum = p.IDNum WHERE substr(p.DcrDate, 1, 10) = '2014-03-05'"),
        3);
    // Today's laboratory, X-ray and operating-room work.
    for (const char* revenue : {"LB", "XR", "OR"})
        EXPECT_GE(c->query("SELECT count(*) FROM Billing.tbBillDailyBill WHERE RevenueID = ? AND "
                           "substr(TransDate, 1, 10) = '2014-03-05'",
                           {QString::fromLatin1(revenue)})
                      .at(0, 0)
                      .toInt64(),
                  1)
            << revenue;
    // Member type 5: an unpaid, an underpaid, a fully paid and an overpaid claim of the last year.
    EXPECT_EQ(
        count(
            "SELECT count(*) FROM Medicare.tbMedPatient m JOIN Patient_Data.tbPatient p ON p.IDNum = m.IDNum "
            "WHERE m.MemberType = '5' AND p.DcrDate >= '2013-03-05' AND NOT EXISTS (SELECT 1 FROM "
            "Medicare.tbMedPayment y WHERE y.IDNum = m.IDNum)"),
        1);
    EXPECT_EQ(
        count("SELECT count(DISTINCT substr(y.ORNumber, 1, 4)) FROM Medicare.tbMedPayment y JOIN "
              "Medicare.tbMedPatient m ON m.IDNum = y.IDNum WHERE m.MemberType = '5' AND y.ORNumber GLOB "
              "'OR-[UFO]*'"),
        3);
}
