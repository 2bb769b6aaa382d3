// A doctor's Medicare fee or a hospital-claim line may be typed before its bill, in any window that
// takes one; but no window saves a figure that still stands where nothing is billed (the bill
// cleared, the figure typed): the save names the line and stores nothing, and no doctor's patient
// fee is ever stored below nothing. One row per window with a doctors' grid or hospital-claim lines.

#include "../CaseRateWalks.h"
#include "computation/inpatient_first/frmMedComputation.h"
#include "computation/outpatient_first/frmMedComputationOP.h"
#include "computation/outpatient_second/frmMedComputationOPNew.h"
#include "directfiling/frmDirect.h"
#include "directfiling/procedures.h"
#include "entry/acr/frmEntryACR.h"
#include "entry/common/procedures.h"
#include "entry/first/frmOldEntry.h"
#include "entry/second/frmEntry.h"
#include "reference/procedures.h"

namespace case_rate_orders {

namespace {

// What a claim stores of its doctors' fees and its room and board line.
QString storedFigures(db::Connection& c, const QString& idNum) {
    return c
        .query(
            "SELECT ifnull((SELECT group_concat(printf('%s:%.2f/%.2f/%.2f', trim(DocCode), ifnull(ActualPF, "
            "0), "
            "ifnull(MedicarePF, 0), ifnull(PatientPF, 0)), ' ') FROM Medicare.tbMedDoctors WHERE IDNum = "
            "?1), "
            "'') || '|' || ifnull((SELECT printf('%.2f/%.2f', ifnull(ActualRoomBoard, 0), "
            "ifnull(HospitalClaimRoomBoard, 0)) FROM Medicare.tbMedClaim WHERE IDNum = ?1), '')",
            {idNum})
        .at(0, 0)
        .toText();
}

// A computed in-patient (or out-patient) claim of the demo entered in the window of its admission
// day (0 the first, 1 the second, 2 the case-rate window), with a doctor who billed.
QString claimOf(db::Connection& c, bool outPatient, int generation) {
    const auto& s = shared::app().settings;
    const QString forms = db::isoDateTime(s.FormsImplementationDate);
    const QString caseRates = db::isoDateTime(s.ACRFormsImplementationDate);
    const QString admitted = outPatient ? QStringLiteral(
                                              "(SELECT AdmDate FROM Patient_Data.tbOutPatient O "
                                              "WHERE O.IDNum = A.IDNum)")
                                        : QStringLiteral(
                                              "(SELECT AdmDate FROM Patient_Data.tbPatient P WHERE "
                                              "P.IDNum = A.IDNum)");
    const QString within = generation == 0   ? QStringLiteral("%1 < ?1 AND ifnull(?2, 1) = ifnull(?2, 1)")
                           : generation == 1 ? QStringLiteral("%1 >= ?1 AND %1 < ?2")
                                             : QStringLiteral("%1 >= ?2 AND ifnull(?1, 1) = ifnull(?1, 1)");
    const db::Recordset rs =
        c.query(QStringLiteral(
                    "SELECT A.IDNum FROM Medicare.tbMedActual A WHERE A.IDNum %1 LIKE '%B' AND %2 AND EXISTS "
                    "(SELECT 1 FROM Medicare.tbMedDoctors D WHERE D.IDNum = A.IDNum AND D.ActualPF > 0) "
                    "AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedCM M WHERE M.IdNum = A.IDNum) "
                    "ORDER BY A.IDNum LIMIT 1")
                    .arg(outPatient ? QString() : QStringLiteral("NOT"), within.arg(admitted)),
                {forms, caseRates});
    return rs.isEmpty() ? QString() : rs.at(0, 0).toText();
}

// The first row of an entry or direct doctors' grid showing a doctor who billed.
int billedRow(const ui::EntryGrid& g) {
    for (int r = 1; r < g.Rows(); ++r)
        if (!g.TextMatrix(r, 1).trimmed().isEmpty() && !g.isRowHidden(r) && g.isEditable(r, 3) &&
            g.isEditable(r, 4) && cellAmount(g.TextMatrix(r, 3)) > 0)
            return r;
    return -1;
}

// In a computation window: doctor 1's bill cleared, his fee typed, Save pressed, the window closed.
void clearTheBillAndSaveAComputation(QDialog& w, Clerk& clerk) {
    auto* g = w.findChild<ui::EntryGrid*>(QStringLiteral("geDoctor"));
    ASSERT_GT(g->Rows(), 1);
    typeIntoCell(g, 1, 2, QStringLiteral("0"), w.findChild<QPushButton*>(QStringLiteral("cmdCharges")));
    typeFee(w, 1, QStringLiteral("99999"));
    ASSERT_GT(cellAmount(g->TextMatrix(1, 3)), 0);
    auto* save = w.findChild<QPushButton*>(QStringLiteral("cmdSave"));
    if (auto* slashing = w.findChild<QPushButton*>(QStringLiteral("cmdSlashing")); !save->isEnabled())
        clerk.hands.tag(slashing, -1);
    ASSERT_TRUE(save->isEnabled());
    save->click();
    QApplication::processEvents();
    for (const char* name : {"cmdClose", "cmdCancel"})
        if (auto* close = w.findChild<QPushButton*>(QString::fromLatin1(name)); close && w.isVisible())
            close->click();
    QApplication::processEvents();
}

template <class W>
QDialog* opened(W& w, const QString& idNum) {
    w.setIdNum(idNum);
    if (!w.Open()) return nullptr;
    w.show();
    w.activateWindow();
    QApplication::processEvents();
    return &w;
}

}  // namespace

TEST(DoctorFees, AFigureStandingWhereNothingIsBilledIsRefusedAtTheSaveInEveryWindow) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    db::Connection& c = d.demo.db();
    entry::registerEntryProcedures(c.procedures());
    directfiling::registerAllDirectFilingProcedures(c.procedures());
    reference::registerReferenceProcedures(c.procedures());
    // A hospital whose clerks type the doctors' bills in the computation windows too.
    d.demo.context().settings.isAllowUpdateDoctorPF = true;

    enum class Kind { Computation, Entry, DirectDoctor, DirectLine };
    struct Row {
        const char* window;
        Kind kind;
        bool refused;  // false: the window's own rule gives the cleared bill the fee (the in-patient
                       // computation windows: an Actual of nothing takes the Medicare fee)
        QString idNum;
        std::function<QDialog*(const QString&)> computation;
        std::function<std::unique_ptr<entry::EntryWindow>()> entry;
    };
    const auto computationRow = [](const char* name, const QString& idNum) {
        return Row{name,
                   Kind::Computation,
                   QString::fromLatin1(name).contains(QLatin1String("OP")),
                   idNum,
                   [name](const QString& id) { return openComputation(QString::fromLatin1(name), id); },
                   {}};
    };
    const QString directFiler =
        c.query(
             "SELECT C.IDNum FROM Medicare.tbMedClaim C WHERE C.IDNum LIKE '%D' AND C.ActualRoomBoard > 0 "
             "AND "
             "C.HospitalClaimRoomBoard > 0 AND EXISTS (SELECT 1 FROM Medicare.tbMedDoctors D WHERE D.IDNum = "
             "C.IDNum AND D.ActualPF > 0) ORDER BY C.IDNum LIMIT 1")
            .at(0, 0)
            .toText();
    const std::vector<Row> rows = {
        Row{"frmMedComputation",
            Kind::Computation,
            false,
            claimOf(c, false, 0),
            [](const QString& id) { return opened(computation::frmMedComputation::instance(), id); },
            {}},
        Row{"frmMedComputationOP",
            Kind::Computation,
            true,
            claimOf(c, true, 0),
            [](const QString& id) { return opened(computation::frmMedComputationOP::instance(), id); },
            {}},
        computationRow("frmMedComputationNew", QStringLiteral("1000032")),
        computationRow("frmMedComputationOPNew", QStringLiteral("8100009B")),
        computationRow("frmMedComputationACR", QStringLiteral("1000073")),
        computationRow("frmMedComputationOPACR", QStringLiteral("8100020B")),
        Row{"frmOldEntry",
            Kind::Entry,
            true,
            claimOf(c, false, 0),
            {},
            [] { return std::make_unique<entry::frmOldEntry>(); }},
        Row{"frmEntry",
            Kind::Entry,
            true,
            claimOf(c, false, 1),
            {},
            [] { return std::make_unique<entry::frmEntry>(); }},
        Row{"frmEntryACR",
            Kind::Entry,
            true,
            claimOf(c, false, 2),
            {},
            [] { return std::make_unique<entry::frmEntryACR>(); }},
        Row{"frmDirect (doctors)", Kind::DirectDoctor, true, directFiler, {}, {}},
        Row{"frmDirect (hospital claim)", Kind::DirectLine, true, directFiler, {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.window) + " " + row.idNum.toStdString());
        ASSERT_FALSE(row.idNum.isEmpty());
        const QString before = storedFigures(c, row.idNum);
        s.clerk.told.clear();
        switch (row.kind) {
            case Kind::Computation: {
                QDialog* w = row.computation(row.idNum);
                ASSERT_NE(w, nullptr) << s.clerk.told.join(u'|').toStdString();
                clearTheBillAndSaveAComputation(*w, s.clerk);
                break;
            }
            case Kind::Entry: {
                std::unique_ptr<entry::EntryWindow> w = row.entry();
                w->setIdNum(row.idNum);
                w->show();
                QApplication::processEvents();
                w->stMed->setCurrentIndex(3);
                ui::EntryGrid& g = *w->geDoctors;
                const int r = billedRow(g);
                ASSERT_GT(r, 0);
                // The Actual cleared, a Medicare fee typed: the grid shows a patient's fee below nothing.
                ASSERT_TRUE(testing_support::typeIntoEditableCell(g, r, 3, "0"));
                ASSERT_TRUE(testing_support::typeIntoEditableCell(g, r, 4, "99999.00"));
                EXPECT_EQ(g.TextMatrix(r, 4).trimmed(), "99999.00");
                w->cmdSave_Click();
                EXPECT_FALSE(w->blnEntrySaved);
                EXPECT_TRUE(s.clerk.told.join(u'|').contains(g.TextMatrix(r, 0).trimmed()))
                    << s.clerk.told.join(u'|').toStdString();
                w->hide();
                break;
            }
            case Kind::DirectDoctor:
            case Kind::DirectLine: {
                auto w = std::make_unique<directfiling::frmDirect>();
                w->setIdNum(row.idNum);
                w->resize(1000, 720);
                w->Form_Load();
                w->show();
                QApplication::processEvents();
                const bool line = row.kind == Kind::DirectLine;
                w->stMed->setCurrentIndex(line ? 2 : 3);
                ui::EntryGrid& g = line ? *w->geCharges : *w->geDoctors;
                const int r = line ? 1 : billedRow(g);
                ASSERT_GT(r, 0);
                // The bill cleared: the figure typed against it stands in the grid until the save.
                ASSERT_TRUE(testing_support::typeIntoEditableCell(g, r, line ? 1 : 3, "0"));
                if (!line) ASSERT_TRUE(testing_support::typeIntoEditableCell(g, r, 4, "99999.00"));
                EXPECT_GT(cellAmount(g.TextMatrix(r, line ? 2 : 4)), 0);
                w->cmdSave_Click();
                EXPECT_FALSE(w->isSaved);
                w->hide();
                break;
            }
        }
        if (row.refused) {
            EXPECT_TRUE(s.clerk.told.join(u'|').contains(QLatin1String("where nothing is billed")) ||
                        s.clerk.told.join(u'|').contains(QLatin1String("is below zero")))
                << s.clerk.told.join(u'|').toStdString();
            EXPECT_EQ(storedFigures(c, row.idNum).toStdString(), before.toStdString());
        }
        // Whatever the window stored asks no more than was billed, and leaves the patient nothing
        // below nothing.
        EXPECT_EQ(
            c.query(
                 "SELECT count(*) FROM Medicare.tbMedDoctors WHERE IDNum = ?1 AND (round(ifnull(MedicarePF, "
                 "0) * 100) > round(ifnull(ActualPF, 0) * 100) OR PatientPF < 0)",
                 {row.idNum})
                .at(0, 0)
                .toInt(),
            0)
            << storedFigures(c, row.idNum).toStdString();
    }
    EXPECT_EQ(c.query("SELECT count(*) FROM Medicare.tbMedDoctors WHERE PatientPF < 0").at(0, 0).toInt(), 0);
}

// Typed first, the share waits for its bill within the opening: the bill typed after it holds the
// share to it, and the save stores both.
TEST(DoctorFees, AFeeTypedBeforeItsBillIsHeldToTheBillTypedAfterItAndSaved) {
    OpenedDemo d("");
    Sut& s = d.s;
    const ui::ResponderScope answering(s.clerk);
    db::Connection& c = d.demo.db();
    d.demo.context().settings.isAllowUpdateDoctorPF = true;
    QDialog* w = openComputation(QStringLiteral("frmMedComputationNew"), QStringLiteral("1000032"));
    ASSERT_NE(w, nullptr);
    auto* g = w->findChild<ui::EntryGrid*>(QStringLiteral("geDoctor"));
    QPushButton* outside = w->findChild<QPushButton*>(QStringLiteral("cmdCharges"));
    const QString code = g->TextMatrix(1, 0).trimmed();
    typeIntoCell(g, 1, 2, QStringLiteral("0"), outside);
    typeFee(*w, 1, QStringLiteral("2500"));
    EXPECT_NEAR(cellAmount(g->TextMatrix(1, 3)), 2500, 0.005);
    typeIntoCell(g, 1, 2, QStringLiteral("2000"), outside);
    EXPECT_NEAR(cellAmount(g->TextMatrix(1, 3)), 2000, 0.005);
    saveAndClose(*w, s.clerk);
    EXPECT_TRUE(storedFees(c, QStringLiteral("1000032")).contains(code + QStringLiteral(":2000.00")))
        << storedFees(c, QStringLiteral("1000032")).toStdString() << s.clerk.told.join(u'|').toStdString();
}

}  // namespace case_rate_orders
