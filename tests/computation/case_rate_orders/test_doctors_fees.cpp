// The doctors' insurer fees in the case-rate windows: a fee typed, held to the doctor's bill or to
// what the other doctors leave of the case rates' fee part, and kept through a return and a reopening.

#include "../CaseRateWalks.h"

namespace case_rate_orders {

// Found in review: a surgeon's fee the clerk typed (3,000.00 for 1000073, below the case rate's
// 5,544.00 and his own 30,408.12) went back to the case rate's fee at the return from another
// window and at the next opening, so that an untouched save stored another fee. A fee typed within
// its ceiling stays through both, and the untouched save stores nothing new.
TEST(CaseRateOrders, ADoctorsFeeTypedStaysThroughAReturnFromAnotherWindowAndAReopening) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    const Claim claim{QStringLiteral("1000073"), false};
    s.open(claim);
    ASSERT_NE(s.window, nullptr);
    ui::EntryGrid* g = s.window->doctors();
    const int surgeon = doctorRow(g, QStringLiteral("S"));
    ASSERT_GT(surgeon, 0);
    ASSERT_GT(cellAmount(g->TextMatrix(surgeon, 3)), 3000);
    typeIntoCell(g, surgeon, 3, QStringLiteral("3000"), s.window->outside());
    ASSERT_NEAR(cellAmount(g->TextMatrix(surgeon, 3)), 3000, 0.005);
    // Another window opened from this one and closed: the window is active again.
    QPushButton* charges = computation::frmMedComputationACR::instance().cmdCharges;
    ASSERT_TRUE(charges->isEnabled());
    charges->click();
    QApplication::processEvents();
    EXPECT_NEAR(cellAmount(g->TextMatrix(surgeon, 3)), 3000, 0.005);
    ASSERT_TRUE(s.window->save()->isEnabled());
    s.window->save()->click();
    ASSERT_TRUE(s.window->saved()) << s.clerk.told.join(u'|').toStdString();
    s.close();
    const QString fees = storedFees(s.db(), claim.idNum);
    EXPECT_TRUE(fees.contains(QLatin1String(":3000.00"))) << fees.toStdString();
    const QString stored = storedComputation(s.db(), claim.idNum);
    s.open(claim);
    ASSERT_NE(s.window, nullptr);
    EXPECT_NEAR(cellAmount(s.window->doctors()->TextMatrix(surgeon, 3)), 3000, 0.005);
    ASSERT_TRUE(s.window->save()->isEnabled());
    s.window->save()->click();
    ASSERT_TRUE(s.window->saved());
    s.close();
    EXPECT_EQ(storedFees(s.db(), claim.idNum).toStdString(), fees.toStdString());
    EXPECT_EQ(storedComputation(s.db(), claim.idNum).toStdString(), stored.toStdString());
}

// Found in review: a doctor's insurer fee typed above what he billed was saved and kept at every
// reopening (1000032's surgeon 99,999.00 against 15,961.94). A fee is held to the doctor's bill
// wherever it is typed, as a share typed above its bill is held to it (under case rates, to what the
// other doctors leave of their fee part where that is less); one within it stays as typed.
TEST(DoctorFees, AFeeTypedAboveWhatTheDoctorBilledIsHeldToTheBillInEveryWindow) {
    OpenedDemo d("ZURB");
    const ui::ResponderScope answering(d.s.clerk);
    db::Connection& c = d.demo.db();
    struct Case {
        const char* window;
        const char* idNum;
        bool saves;  // whether the claim can be saved here (not under a case rate's fee part)
    };
    for (const Case k : {Case{"frmMedComputationNew", "1000032", true}, Case{"frmMedComputationOPNew", "8100009B", true},
                         Case{"frmMedComputationACR", "1000073", false},
                         Case{"frmMedComputationOPACR", "8100020B", false}}) {
        const QString idNum = QString::fromLatin1(k.idNum);
        SCOPED_TRACE(idNum.toStdString());
        QDialog* w = openComputation(QString::fromLatin1(k.window), idNum);
        ASSERT_NE(w, nullptr);
        auto* g = w->findChild<ui::EntryGrid*>(QStringLiteral("geDoctor"));
        ASSERT_GT(g->Rows(), 1);
        const QString code = g->TextMatrix(1, 0).trimmed();
        const double actual = cellAmount(g->TextMatrix(1, 2));
        ASSERT_GT(actual, 1);
        std::optional<double> part;
        if (w == &computation::frmMedComputationACR::instance())
            part = computation::frmMedComputationACR::instance().caseRateFeeLimit();
        else if (w == &computation::frmMedComputationOPACR::instance())
            part = computation::frmMedComputationOPACR::instance().caseRateFeeLimit();
        EXPECT_EQ(part.has_value(), !k.saves);
        double others = 0;
        for (int r = 2; r < g->Rows(); ++r)
            if (!g->TextMatrix(r, 0).trimmed().isEmpty()) others += cellAmount(g->TextMatrix(r, 3));
        const double ceiling = part ? std::min(actual, std::max(*part - others, 0.0)) : actual;
        typeFee(*w, 1, QStringLiteral("99999"));
        EXPECT_NEAR(cellAmount(g->TextMatrix(1, 3)), ceiling, 0.005);
        const QString within = QString::number(std::floor(ceiling / 2), 'f', 2);
        typeFee(*w, 1, within);
        EXPECT_EQ(g->TextMatrix(1, 3), within);
        if (!k.saves) {
            for (const char* name : {"cmdClose", "cmdCancel"})
                if (auto* close = w->findChild<QPushButton*>(QString::fromLatin1(name)); close && w->isVisible())
                    close->click();
            QApplication::processEvents();
            continue;
        }
        typeFee(*w, 1, QStringLiteral("99999"));
        saveAndClose(*w, d.s.clerk);
        EXPECT_TRUE(storedFees(c, idNum).contains(code + u':' + QString::number(actual, 'f', 2)))
            << storedFees(c, idNum).toStdString();
    }
}

// Found in review: the computation's save wrote a doctor's insurer and actual fees and left the
// patient's fee an entry save stored before, so that a claim recomputed afterwards printed the
// patient fee of the earlier insurer fee (1000072's doctor 7,770.18 / 4,200.00 / 6,770.18). Every
// computation window's save that changes a doctor's fee works his patient fee out again; an
// untouched save keeps the stored one.
TEST(DoctorFees, ASaveThatChangesADoctorsFeeWorksHisPatientFeeOutAgainInEveryWindow) {
    OpenedDemo d("");
    const ui::ResponderScope answering(d.s.clerk);
    db::Connection& c = d.demo.db();
    const auto stored = [&c](const QString& idNum, const QString& code) {
        const db::Recordset rs = c.query(
            "SELECT printf('%.2f/%.2f/%.2f', ActualPF, MedicarePF, PatientPF) FROM Medicare.tbMedDoctors "
            "WHERE "
            "IDNum = ? AND DocCode = ?",
            {idNum, code});
        return rs.isEmpty() ? QString() : rs.at(0, 0).toText();
    };
    struct Case {
        const char* window;
        const char* idNum;
    };
    for (const Case k :
         {Case{"frmMedComputationNew", "1000032"}, Case{"frmMedComputationOPNew", "8100009B"},
          Case{"frmMedComputationACR", "1000073"}, Case{"frmMedComputationOPACR", "8100020B"}}) {
        const QString idNum = QString::fromLatin1(k.idNum);
        SCOPED_TRACE(idNum.toStdString());
        // The patient's fees an entry save stored under earlier insurer fees.
        c.execute("UPDATE Medicare.tbMedDoctors SET PatientPF = 123456.78 WHERE IDNum = ?", {idNum});
        QDialog* w = openComputation(QString::fromLatin1(k.window), idNum);
        ASSERT_NE(w, nullptr);
        auto* g = w->findChild<ui::EntryGrid*>(QStringLiteral("geDoctor"));
        ASSERT_GT(g->Rows(), 1);
        const QString code = g->TextMatrix(1, 0).trimmed();
        const double actual = cellAmount(g->TextMatrix(1, 2));
        const double fee = cellAmount(g->TextMatrix(1, 3));
        ASSERT_GT(fee, 1);
        const double typed = std::floor(fee / 2);
        typeFee(*w, 1, QString::number(typed, 'f', 2));
        ASSERT_NEAR(cellAmount(g->TextMatrix(1, 3)), typed, 0.005);
        saveAndClose(*w, d.s.clerk);
        EXPECT_EQ(stored(idNum, code).toStdString(), QStringLiteral("%1/%2/%3")
                                                         .arg(actual, 0, 'f', 2)
                                                         .arg(typed, 0, 'f', 2)
                                                         .arg(std::max(actual - typed, 0.0), 0, 'f', 2)
                                                         .toStdString());
        // Saved again untouched, the patient fee the clerk may have typed since stays.
        c.execute("UPDATE Medicare.tbMedDoctors SET PatientPF = 10.00 WHERE IDNum = ? AND DocCode = ?",
                  {idNum, code});
        w = openComputation(QString::fromLatin1(k.window), idNum);
        ASSERT_NE(w, nullptr);
        saveAndClose(*w, d.s.clerk);
        EXPECT_TRUE(stored(idNum, code).endsWith(QLatin1String("/10.00")))
            << stored(idNum, code).toStdString();
    }
}

// Found in generated orders (seed 20261214 at ZURB: "ChangeCaseRate(0, entry 0 x1, in the list)",
// "TypeDoctorsFee(doctor 0, insurer's 2/10 of his actual)"): 1000379's doctors asked 9,087.02 under a
// case rate whose fee part is 9,000.00. A fee typed under case rates is held to what the other
// doctors leave of their fee part, and the clerk is told; one within it stays as typed.
TEST(CaseRateOrders, AFeeTypedUnderACaseRateIsHeldToWhatTheOtherDoctorsLeaveOfItsFeePart) {
    OpenedDemo d("ZURB");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    s.open({QStringLiteral("1000379"), false});
    ASSERT_NE(s.window, nullptr);
    ASSERT_TRUE(s.pick(0, otherCaseRates(s, 0).value(0), 1));
    const auto part = computation::store::caseRateFeePart(
        {s.window->ids(0)->currentText(), s.window->ids(1)->currentText()}, s.window->multipliers());
    ASSERT_TRUE(part.has_value());
    ui::EntryGrid* g = s.window->doctors();
    const std::vector<int> rows = doctorRows(g);
    ASSERT_GT(rows.size(), 1u);
    const auto fees = [&] {
        double total = 0;
        for (const int r : rows) total += cellAmount(g->TextMatrix(r, 3));
        return total;
    };
    const double actual = cellAmount(g->TextMatrix(rows[0], 2));
    ASSERT_GT(actual * 0.2 + fees() - cellAmount(g->TextMatrix(rows[0], 3)), *part + 0.005);
    s.clerk.told.clear();
    typeIntoCell(g, rows[0], 3, QString::number(actual * 0.2, 'f', 2), s.window->outside());
    EXPECT_NEAR(fees(), *part, 0.005);
    EXPECT_TRUE(s.clerk.told.join(u'|').contains(QStringLiteral("more than the professional-fee part")))
        << s.clerk.told.join(u'|').toStdString();
    const QString within = QString::number(std::floor(cellAmount(g->TextMatrix(rows[0], 3)) / 2), 'f', 2);
    typeIntoCell(g, rows[0], 3, within, s.window->outside());
    EXPECT_EQ(g->TextMatrix(rows[0], 3).toStdString(), within.toStdString());
    s.close();
}

}  // namespace case_rate_orders
