// The clerk's road on the demo hospital: a claim entered, saved, opened again, saved, printed on
// Form II, and computed before or after its entry. What is stored and what the form prints are
// read back at every step.

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QXmlStreamReader>

#include "ClaimPrintFixture.h"
#include "claimprint/Form2Print.h"
#include "claimprint/procedures.h"
#include "computation/frmMedComputationACR.h"
#include "computation/frmMedComputationOPACR.h"
#include "computation/procedures.h"
#include "demo/DemoHospital.h"
#include "entry/acr/frmEntryACR.h"
#include "entry/common/EntryLinks.h"
#include "entry/common/procedures.h"
#include "entry/first/frmOldEntry.h"
#include "entry/second/frmEntry.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryGrid.h"
#include "reference/procedures.h"
#include "reportviewer/ReportGlobals.h"
#include "reportviewer/procedures.h"
#include "shared/AppContext.h"
#include "shared/BillingLookups.h"
#include "shared/CaseRateAmounts.h"
#include "shared/HospitalComponents.h"
#include "shared/HospitalSettings.h"
#include "shared/procedures.h"
#include "support/DemoCache.h"
#include "support/Screenshot.h"
#include "support/SignedIn.h"
#include "transmittal/eclaims_store.h"
#include "transmittal/procedures.h"
#include <gtest/gtest.h>

namespace {

// The code the case-rate look-up finds the package of a slot by, as the clerk finds a case rate
// picked in the list (a pick in the list keeps only a code of the package).
template <class W>
void findByCode(W& w, int slot) {
    const QString code = shared::app().db().query(
        "SELECT ICDCode FROM Medicare.tbMed_MedicalCaseRates WHERE PackageID = ?1 UNION ALL "
        "SELECT RVSCode FROM Medicare.tbMed_Procedures WHERE PackageID = ?1 LIMIT 1",
        {w.cmbPackageID[slot]->currentText()}).at(0, 0).toText();
    if (slot == 0) w.setFirstICDRVS(code); else w.setSecondICDRVS(code);
}


// Answers Yes and OK, closes every window it is shown and keeps the positions of each Form II
// page; with MEDICARE_SCREENSHOTS set the pages are written there as PDF files too.
class RoadClerk : public ui::Responder {
  public:
    std::vector<std::map<int, QString>> pages;
    QStringList messages;
    QString pdfName;
    ui::Answer message(const ui::MessageRequest& r) override {
        messages << r.text;
        return r.buttons == ui::Buttons::YesNo ? ui::Answer::Yes : ui::Answer::Ok;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    QStringList shown;  // the object names of the windows shown
    int showModal(QDialog& d) override {
        shown << d.objectName();
        if (d.objectName() == QLatin1String("frmViewForm2") && reportviewer::Form2Report()) {
            report::Report& r = *reportviewer::Form2Report();
            std::map<int, QString> page;
            const auto& fields = r.ParameterFields();
            for (int p = 1; p <= static_cast<int>(fields.size()); ++p)
                page[p] = fields[static_cast<std::size_t>(p - 1)].value().toString();
            pages.push_back(page);
            const QString folder = qEnvironmentVariable("MEDICARE_SCREENSHOTS");
            if (!folder.isEmpty() && !pdfName.isEmpty())
                r.writePdf(QDir(folder).filePath(QStringLiteral("%1-%2.pdf").arg(pdfName).arg(pages.size())));
        }
        return QDialog::Rejected;
    }
};

class EntryRoad : public ::testing::Test {
  protected:
    EntryRoad() {
        testing_support::buildDemoHospital(database_.db(), demo::DemoOptions{});
        context_.context().session = testing_support::makeSession(database_.take());
        context_.context().session->setPasswordDeptCode("8");
        context_.context().session->openDatabase();
        EXPECT_TRUE(context_.context().session->logIn("CLERK1", "clerk1"));
        db::Connection& c = db();
        c.setClock([] { return QDateTime::currentDateTime(); });  // the demo's dates run up to today
        shared::registerProcedures(c.procedures());
        reportviewer::registerProcedures(c.procedures());
        entry::registerEntryProcedures(c.procedures());
        reference::registerReferenceProcedures(c.procedures());
        claimprint::registerClaimPrintProcedures(c.procedures());
        computation::registerProcedures(c.procedures());
        shared::LoadHospitalOptions();
        shared::connectHospitalComponents(c.connectionString());
        // Supervisor validation has tests of its own; here the clerk works alone.
        context_.context().settings.isAllowUserVerification = false;
        context_.context().programFolder = program_.path();
        QDir(program_.path()).mkpath("Reports");
        for (const QString& f : QDir(QStringLiteral(MEDICARE_REPORTS_DIR)).entryList({"*.rpt"}))
            QFile::copy(QDir(QStringLiteral(MEDICARE_REPORTS_DIR)).filePath(f),
                        QDir(program_.path()).filePath("Reports/" + f));
        entry::links::setForm2Printer([](const QString& id, int type, bool hide) {
            claimprint::PrintClaimForm2(id, type, hide ? -1 : 0);
        });
    }
    ~EntryRoad() override { entry::links::setForm2Printer({}); }

    db::Connection& db() { return context_.context().db(); }
    QString one(const QString& sql, const db::Params& params = {}) {
        const db::Recordset rs = db().query(sql, params);
        return rs.isEmpty() ? QStringLiteral("<none>") : rs.at(0, 0).toText();
    }
    QDate caseRateForms() { return context_.context().settings.ACRFormsImplementationDate.date(); }
    // A claim never entered nor computed, admitted under the case-rate forms, that the SQL condition
    // on the admission A picks.
    QString freshClaim(const QString& table, const QString& condition, int skip = 0) {
        return one(
            QStringLiteral("SELECT A.IDNum FROM Patient_Data.%1 A WHERE A.AdmDate >= ? AND %2 "
                           "AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedPatient P WHERE P.IDNum = A.IDNum) "
                           "AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedActual P WHERE P.IDNum = A.IDNum) "
                           "ORDER BY A.rowid LIMIT 1 OFFSET %3")
                .arg(table, condition)
                .arg(skip),
            {db::isoDateTime(QDateTime(caseRateForms(), QTime(0, 0)))});
    }
    std::unique_ptr<entry::frmEntryACR> openEntry(const QString& id) {
        auto w = std::make_unique<entry::frmEntryACR>();
        w->setIdNum(id);
        w->Form_Load();
        return w;
    }
    // The last Form II page printed.
    const std::map<int, QString>& lastPage() {
        static const std::map<int, QString> none;
        return clerk_.pages.empty() ? none : clerk_.pages.back();
    }

    RoadClerk clerk_;

  private:
    testing_support::TestDatabase database_;
    shared::ContextScope context_;
    QTemporaryDir program_;
    ui::ResponderScope scope_{clerk_};
};

QString mdy(const QDate& d) { return d.toString(QStringLiteral("MM/dd/yyyy")); }

// A patient still confined has no discharge yet: the window shows today, for the days so far, and
// the claim is saved, opened again, saved again and printed without one (Form II leaves the
// discharge empty); the stay never turns negative.
TEST_F(EntryRoad, AClaimOfAPatientStillConfinedIsSavedAndPrintedWithoutADischarge) {
    const QString id = freshClaim(QStringLiteral("tbPatient"), QStringLiteral("A.DcrDate IS NULL"));
    ASSERT_NE(id, "<none>");
    const QDate admitted =
        db::parseDateTime(one("SELECT AdmDate FROM Patient_Data.tbPatient WHERE IDNum = ?", {id})).date();
    const QDate today = QDate::currentDate();
    const QString days = QString::number(admitted.daysTo(today));
    const auto storedDischarge = [&] {
        return one("SELECT ifnull(DcrDate, 'none') FROM Medicare.tbMedPatient WHERE IDNum = ?", {id});
    };

    auto first = openEntry(id);
    EXPECT_EQ(first->dtpDcr->date(), today);
    EXPECT_EQ(first->txtDays->text(), days);
    // The confinement block's dates, to see them on the form.
    first->dpABPackage[0]->setDate(admitted);
    first->dpMCPPackage[1]->setDate(QDate(2017, 3, 15));
    first->cmdSave_Click();
    ASSERT_TRUE(first->blnEntrySaved) << clerk_.messages.join('\n').toStdString();
    const QString saved = storedDischarge();
    EXPECT_EQ(saved, "none");

    for (int round = 1; round <= 2; ++round) {
        auto again = openEntry(id);
        EXPECT_EQ(again->dtpDcr->date(), today) << round;
        EXPECT_EQ(again->txtDays->text(), days) << round;
        if (round == 1) {
            again->show();
            testing_support::saveScreenshot(*again, QStringLiteral("frmEntryACR-reopened-confined"));
            again->hide();
        }
        again->cmdSave_Click();
        ASSERT_TRUE(again->blnEntrySaved) << round << clerk_.messages.join('\n').toStdString();
        EXPECT_EQ(storedDischarge(), saved) << round;
    }

    clerk_.pdfName = QStringLiteral("form2-confined");
    auto printing = openEntry(id);
    printing->cmdPrintClaim_Click();
    EXPECT_EQ(storedDischarge(), saved);
    ASSERT_FALSE(clerk_.pages.empty()) << clerk_.messages.join('\n').toStdString();
    EXPECT_EQ(lastPage().at(25), QString());  // no discharge date, and no days of a stay not over
    EXPECT_EQ(lastPage().at(28), QString());
    EXPECT_EQ(lastPage().at(133), admitted.toString(QStringLiteral("MM-dd-yyyy")));
    EXPECT_EQ(lastPage().at(151), QStringLiteral("03-15-2017"));
    EXPECT_EQ(lastPage().at(150), QString());

    // A print the days check refuses stores nothing and prints nothing.
    const std::size_t pages = clerk_.pages.size();
    const QString footer =
        one("SELECT ifnull(FooterRemarks, '') FROM Medicare.tbMedFooterRemarks WHERE IDNum = ?", {id});
    auto refused = openEntry(id);
    refused->txtDays->clear();
    refused->txtFooter->setText("NOT STORED");
    refused->cmdPrintClaim_Click();
    EXPECT_EQ(clerk_.pages.size(), pages);
    EXPECT_TRUE(clerk_.messages.contains("Unable to save. Please check (Confinement Days)!"));
    EXPECT_EQ(one("SELECT ifnull(FooterRemarks, '') FROM Medicare.tbMedFooterRemarks WHERE IDNum = ?", {id}),
              footer);
    EXPECT_EQ(storedDischarge(), saved);
}

// The shares a computation saved, by row (room and board, drugs, others, operating room).
struct Shares {
    std::array<double, 4> insurer{}, patient{};
};

class ComputedRoad : public EntryRoad {
  protected:
    // Saves the claim's computation in its window, choosing the first case rate when the claim
    // has none yet.
    void compute(const QString& id) {
        const bool outPatient = id.endsWith(QLatin1Char('B'));
        clerk_.messages.clear();
        if (outPatient) {
            auto& w = computation::frmMedComputationOPACR::instance();
            w.setIdNum(id);
            ASSERT_TRUE(w.Open()) << clerk_.messages.join('\n').toStdString();
            w.show();
            // Without a case rate the first one the window lets the clerk save with.
            for (int k = 1; !w.cmdSave->isEnabled() && k < w.cmbPackage[0]->count(); ++k) {
                w.cmbPackage[0]->setCurrentIndex(k);
                w.cmbPackage_Click(0);
                findByCode(w, 0);
            }
            ASSERT_TRUE(w.cmdSave->isEnabled()) << id.toStdString();
            w.cmdSave->click();
            ASSERT_TRUE(w.SavedEntry()) << clerk_.messages.join('\n').toStdString();
        } else {
            auto& w = computation::frmMedComputationACR::instance();
            w.setIdNum(id);
            ASSERT_TRUE(w.Open()) << clerk_.messages.join('\n').toStdString();
            w.show();
            // The case rate the claim has, or the first one; chosen again so that its hospital share
            // is spread over the rows, as the clerk does.
            if (w.geCompute->TextMatrix(5, 2).remove(',').toDouble() == 0) {
                if (w.cmbpackage[0]->currentIndex() < 1) w.cmbpackage[0]->setCurrentIndex(1);
                w.cmbpackage_Click(0);
        findByCode(w, 0);
                findByCode(w, 0);
            }
            ASSERT_TRUE(w.cmdSave->isEnabled()) << id.toStdString();
            w.cmdSave->click();
            ASSERT_TRUE(w.SavedEntry()) << clerk_.messages.join('\n').toStdString();
        }
    }
    // Enters the claim as the entry window starts it, with a case rate and something bought
    // outside the hospital, and saves it.
    void enter(const QString& id) {
        auto w = openEntry(id);
        if (w->cmbpackage[0]->currentIndex() < 0) {
            w->cmbpackage[0]->setCurrentIndex(1);
            w->cmbpackage_Click(0);
        }
        if (w->txtDays->text().isEmpty()) w->txtDays->setText("0");  // a visit's stay is typed
        w->geCharges->setTextMatrix(5, 1, "500.00");
        w->geCharges->setTextMatrix(5, 2, "300.00");
        w->geCharges->setTextMatrix(5, 3, "200.00");
        w->cmdSave_Click();
        ASSERT_TRUE(w->blnEntrySaved) << clerk_.messages.join('\n').toStdString();
    }
    Shares computed(const QString& id) {
        const db::Recordset rs = db().query(
            "SELECT MedRoomBoard, MedDrug, MedOthers, MedOR, PatRoomBoard, PatDrug, PatOthers, PatOR "
            "FROM Medicare.tbMedActual WHERE IDNum = ?",
            {id});
        Shares s;
        if (rs.isEmpty()) return s;
        for (int i = 0; i < 4; ++i) {
            s.insurer[static_cast<std::size_t>(i)] = rs.at(0, i).toDouble();
            s.patient[static_cast<std::size_t>(i)] = rs.at(0, 4 + i).toDouble();
        }
        return s;
    }
    // The entry window and Form II show the computed shares, with what was bought outside as the
    // entry kept it.
    void expectComputedSharesShown(const QString& id) {
        const Shares s = computed(id);
        double insurerTotal = 0, patientTotal = 0;
        for (int i = 0; i < 4; ++i) {
            insurerTotal += s.insurer[static_cast<std::size_t>(i)];
            patientTotal += s.patient[static_cast<std::size_t>(i)];
        }
        EXPECT_GT(insurerTotal, 0) << id.toStdString();
        const double outside[2] = {300.0, 200.0};
        const auto plain = [](double v) { return QString::number(v, 'f', 2); };
        const auto money = [](double v) { return QLocale(QLocale::English).toString(v, 'f', 2); };

        auto w = openEntry(id);
        for (int r = 1; r <= 4; ++r) {
            EXPECT_EQ(w->geCharges->TextMatrix(r, 2), plain(s.insurer[static_cast<std::size_t>(r - 1)]))
                << id.toStdString() << " row " << r;
            EXPECT_EQ(w->geCharges->TextMatrix(r, 3), plain(s.patient[static_cast<std::size_t>(r - 1)]))
                << id.toStdString() << " row " << r;
        }
        EXPECT_EQ(w->geCharges->TextMatrix(5, 2), plain(outside[0])) << id.toStdString();
        EXPECT_DOUBLE_EQ(w->geCharges->TextMatrix(6, 2).remove(',').toDouble(), insurerTotal + outside[0]);

        w->cmdPrintClaim_Click();
        ASSERT_FALSE(clerk_.pages.empty()) << clerk_.messages.join('\n').toStdString();
        const auto& page = lastPage();
        for (int r = 0; r < 4; ++r) {
            EXPECT_EQ(page.at(35 + r), money(s.insurer[static_cast<std::size_t>(r)])) << id.toStdString();
            EXPECT_EQ(page.at(40 + r), money(s.patient[static_cast<std::size_t>(r)])) << id.toStdString();
        }
        EXPECT_EQ(page.at(39), money(outside[0]));
        EXPECT_EQ(page.at(44), money(outside[1]));
        EXPECT_EQ(page.at(47), money(patientTotal + outside[1]));
        // The total is what the claim asks for: without a case rate its hospital-claim lines,
        // what was bought outside included; with one its packages (both case
        // rates with their repetitions), never less for what the computation spread of them.
        const db::Recordset package =
            db().query(QStringLiteral("SELECT ifnull(A.PackageID, 1) > 1, %1 FROM Medicare.tbMedActual A "
                                      "WHERE A.IDNum = ?")
                           .arg(shared::caseRatePackagesSql(QStringLiteral("A"))),
                       {id});
        const bool caseRate = package.at(0, 0).toInt() != 0;
        EXPECT_EQ(page.at(46), money(caseRate ? package.at(0, 1).toDouble() : insurerTotal + outside[0]));
    }
};

// Whichever comes first, the claim's entry or its computation, the entry window and Form II
// carry the shares the computation saved, for an admission and an out-patient visit.
TEST_F(ComputedRoad, TheEntryAndFormTwoCarryTheComputedShares) {
    const QString billed = QStringLiteral(
        "ifnull(A.InvoiceNumber, '') = '' AND EXISTS (SELECT 1 FROM Billing.%1 B WHERE B.IDNum = A.IDNum "
        "AND B.RevenueID <> 'FD')");
    const QString inPatient = QStringLiteral("A.DcrDate IS NOT NULL AND ") + billed.arg("tbBillDailyBill");
    const QString outPatient = billed.arg("tbBillOPDailyOut");
    const struct {
        const char* name;
        QString id;
        bool enterFirst;
    } orders[] = {
        {"admission entered, then computed", freshClaim("tbPatient", inPatient, 0), true},
        {"admission computed, then entered", freshClaim("tbPatient", inPatient, 1), false},
        {"visit entered, then computed", freshClaim("tbOutPatient", outPatient, 0), true},
        {"visit computed, then entered", freshClaim("tbOutPatient", outPatient, 1), false},
    };
    for (const auto& o : orders) {
        SCOPED_TRACE(std::string(o.name) + " " + o.id.toStdString());
        clerk_.pdfName = QStringLiteral("form2-computed-%1").arg(o.id);
        ASSERT_NE(o.id, "<none>");
        ASSERT_FALSE(o.id.trimmed().isEmpty());  // a blank number would be no claim at all
        if (o.enterFirst) {
            enter(o.id);
            compute(o.id);
        } else {
            compute(o.id);
            enter(o.id);
        }
        expectComputedSharesShown(o.id);
        // Computed again after both: the entry follows the newer computation.
        compute(o.id);
        expectComputedSharesShown(o.id);
    }
}

// A claim entered as an ordinary case and computed as an intensive one is the computation's case
// from then on: the entry shows it, an untouched save and print go through, and Form II prints the
// case the claim was computed under. Another case chosen in the entry is refused.
TEST_F(ComputedRoad, TheEntryShowsAndPrintsTheCaseTheClaimWasComputedUnder) {
    const QString id =
        freshClaim("tbPatient",
                   "A.DcrDate IS NOT NULL AND ifnull(A.InvoiceNumber, '') = '' AND EXISTS (SELECT 1 "
                   "FROM Billing.tbBillDailyBill B WHERE B.IDNum = A.IDNum AND B.RevenueID <> 'FD')",
                   3);
    ASSERT_NE(id, "<none>");
    {
        auto w = openEntry(id);
        w->optCase[0]->setChecked(true);
        w->cmdSave_Click();
        ASSERT_TRUE(w->blnEntrySaved) << clerk_.messages.join('\n').toStdString();
    }
    auto& c = computation::frmMedComputationACR::instance();
    c.setIdNum(id);
    ASSERT_TRUE(c.Open()) << clerk_.messages.join('\n').toStdString();
    c.show();
    if (c.cmbpackage[0]->currentIndex() < 1) c.cmbpackage[0]->setCurrentIndex(1);
    c.cmbpackage_Click(0);
    findByCode(c, 0);
    // Saved under an intensive case (the computation's own record of the case).
    c.optIntensive->setChecked(true);
    ASSERT_TRUE(c.cmdSave->isEnabled());
    c.cmdSave->click();
    ASSERT_TRUE(c.SavedEntry()) << clerk_.messages.join('\n').toStdString();
    ASSERT_EQ(one("SELECT CaseType FROM Medicare.tbMedActual WHERE IDNum = ?", {id}), "I");

    clerk_.messages.clear();
    auto w = openEntry(id);
    EXPECT_TRUE(w->optCase[1]->isChecked());
    w->cmdPrintClaim_Click();
    ASSERT_FALSE(clerk_.pages.empty()) << clerk_.messages.join('\n').toStdString();
    EXPECT_EQ(lastPage().at(52), "I");
    EXPECT_EQ(one("SELECT CaseType FROM Medicare.tbMedPatient WHERE IDNum = ?", {id}), "I");

    const std::size_t pages = clerk_.pages.size();
    auto changed = openEntry(id);
    changed->optCase[0]->setChecked(true);
    changed->cmdSave_Click();
    EXPECT_FALSE(changed->blnEntrySaved);
    changed->cmdPrintClaim_Click();
    EXPECT_EQ(clerk_.pages.size(), pages);
    EXPECT_TRUE(clerk_.messages.join('\n').contains("the Case (A in place of the computed B)"))
        << clerk_.messages.join('\n').toStdString();
    EXPECT_EQ(one("SELECT CaseType FROM Medicare.tbMedPatient WHERE IDNum = ?", {id}), "I");
}

// A claim entered with a case rate and never computed opens its computation with that case rate's
// hospital share already spread over the rows: saved without another pick, the insurer is asked
// for the share, not for nothing.
TEST_F(ComputedRoad, TheEntrysCaseRateIsSpreadWhenTheComputationOpens) {
    const QString id =
        freshClaim("tbPatient",
                   "A.DcrDate IS NOT NULL AND ifnull(A.InvoiceNumber, '') = '' AND EXISTS (SELECT 1 "
                   "FROM Billing.tbBillDailyBill B WHERE B.IDNum = A.IDNum AND B.RevenueID <> 'FD')",
                   2);
    ASSERT_NE(id, "<none>");
    enter(id);
    auto& w = computation::frmMedComputationACR::instance();
    w.setIdNum(id);
    ASSERT_TRUE(w.Open()) << clerk_.messages.join('\n').toStdString();
    ASSERT_NE(w.cmbPackageID[0]->currentText(), "1");
    const double shown = w.geCompute->TextMatrix(5, 2).remove(',').toDouble();
    EXPECT_GT(shown, 0);
    ASSERT_TRUE(w.cmdSave->isEnabled());
    w.cmdSave->click();
    ASSERT_TRUE(w.SavedEntry()) << clerk_.messages.join('\n').toStdString();
    const Shares s = computed(id);
    EXPECT_NEAR(s.insurer[0] + s.insurer[1] + s.insurer[2] + s.insurer[3], shown, 0.005);
}

// A claim entered with a case rate and the code it was found by, not yet computed, prints that code
// on Form II; once a computation chose another case rate by its own code, the form prints the
// computation's code, whatever the entry still holds.
TEST_F(ComputedRoad, FormTwoPrintsTheEntrysCaseRateCodeUntilAComputationChoosesOne) {
    const QString id =
        freshClaim("tbPatient",
                   "A.DcrDate IS NOT NULL AND ifnull(A.InvoiceNumber, '') = '' AND EXISTS (SELECT 1 "
                   "FROM Billing.tbBillDailyBill B WHERE B.IDNum = A.IDNum AND B.RevenueID <> 'FD')",
                   4);
    ASSERT_NE(id, "<none>");
    const auto codeOf = [&](const QString& packageId) {
        return one(
            "SELECT ICDCode FROM Medicare.tbMed_MedicalCaseRates WHERE PackageID = ?1 UNION ALL "
            "SELECT RVSCode FROM Medicare.tbMed_Procedures WHERE PackageID = ?1 LIMIT 1",
            {packageId});
    };
    QString entered, enteredCode;
    {
        auto w = openEntry(id);
        // The first case rate the list offers that the catalogue finds by a code.
        for (int k = 1; k < w->cmbpackage[0]->count() && enteredCode.isEmpty(); ++k) {
            w->cmbpackage[0]->setCurrentIndex(k);
            w->cmbpackage_Click(0);
            const QString code = codeOf(w->cmbPackageID[0]->currentText().trimmed());
            if (code == QLatin1String("<none>")) continue;
            entered = w->cmbPackageID[0]->currentText().trimmed();
            enteredCode = code;
        }
        ASSERT_FALSE(enteredCode.isEmpty());
        w->txtICDFirst->setText(enteredCode);
        w->cmdSave_Click();
        ASSERT_TRUE(w->blnEntrySaved) << clerk_.messages.join('\n').toStdString();
    }
    ASSERT_EQ(one("SELECT count(*) FROM Medicare.tbMedActual WHERE IDNum = ?", {id}), "0");
    ASSERT_EQ(one("SELECT FirstICDRVS FROM Medicare.tbMedPatient WHERE IDNum = ?", {id}), enteredCode);
    openEntry(id)->cmdPrintClaim_Click();
    ASSERT_FALSE(clerk_.pages.empty()) << clerk_.messages.join('\n').toStdString();
    EXPECT_EQ(lastPage().at(194), enteredCode);
    EXPECT_EQ(lastPage().at(195), QString());

    // Computed under another case rate, found by its own code.
    auto& c = computation::frmMedComputationACR::instance();
    c.setIdNum(id);
    ASSERT_TRUE(c.Open()) << clerk_.messages.join('\n').toStdString();
    c.show();
    QString computedCode;
    for (int k = 1; k < c.cmbpackage[0]->count() && computedCode.isEmpty(); ++k) {
        c.cmbpackage[0]->setCurrentIndex(k);
        c.cmbpackage_Click(0);
        const QString picked = c.cmbPackageID[0]->currentText().trimmed();
        if (picked == entered || codeOf(picked) == QLatin1String("<none>")) continue;
        findByCode(c, 0);
        computedCode = c.FirstICDRVS();
    }
    ASSERT_FALSE(computedCode.isEmpty());
    ASSERT_NE(computedCode, enteredCode);
    ASSERT_TRUE(c.cmdSave->isEnabled());
    c.cmdSave->click();
    ASSERT_TRUE(c.SavedEntry()) << clerk_.messages.join('\n').toStdString();
    if (c.isVisible()) {
        c.blnCloseWithoutPrompt = true;
        c.close();
    }
    const std::size_t printed = clerk_.pages.size();
    openEntry(id)->cmdPrintClaim_Click();
    ASSERT_GT(clerk_.pages.size(), printed) << clerk_.messages.join('\n').toStdString();
    EXPECT_EQ(lastPage().at(194), computedCode);
    EXPECT_EQ(lastPage().at(195), QString());
}

// A case-rate claim never asks more than its case rates, at every site whose computation differs:
// computed under a case rate with a large fee part, then again under a smaller one, its doctors
// ask the new fee part; Form II, the payment entry's total and the lists' one amount stay within the
// packages; a fee above the part is refused by the computation's save, a changed fee by the entry's,
// each leaving every table as it was; an untouched entry save goes through.
TEST_F(ComputedRoad, ACaseRateClaimNeverAsksMoreThanItsCaseRates) {
    const QString billed = QStringLiteral(
        "A.DcrDate IS NOT NULL AND ifnull(A.InvoiceNumber, '') = '' AND EXISTS (SELECT 1 FROM "
        "Billing.tbBillDailyBill B WHERE B.IDNum = A.IDNum AND B.RevenueID <> 'FD')");
    const auto money = [](double v) { return QLocale(QLocale::English).toString(v, 'f', 2); };
    const auto amount = [](const QString& text) { return QString(text).remove(',').toDouble(); };
    const auto stored = [&](const QString& id) {
        QString all;
        for (const char* table : {"Medicare.tbMedActual", "Medicare.tbMedDoctors", "Medicare.tbMedPatient"}) {
            const db::Recordset rs = db().query(
                QStringLiteral("SELECT * FROM %1 WHERE IDNum = ? ORDER BY rowid").arg(table), {id});
            for (int r = 0; r < rs.recordCount(); ++r)
                for (int k = 0; k < rs.columnCount(); ++k) all += rs.at(r, k).toText() + QLatin1Char('|');
        }
        return all;
    };
    const auto fees = [&](const QString& id) {
        return amount(
            one("SELECT ifnull(sum(MedicarePF), 0) FROM Medicare.tbMedDoctors WHERE IDNum = ?", {id}));
    };
    // Opens the computation and picks the package in the first case-rate list, as the clerk does.
    const auto choose = [&](const QString& id, const QString& package) -> computation::frmMedComputationACR& {
        auto& w = computation::frmMedComputationACR::instance();
        w.setIdNum(id);
        EXPECT_TRUE(w.Open()) << clerk_.messages.join('\n').toStdString();
        w.show();
        const int k = w.cmbPackageID[0]->findText(package);
        EXPECT_GT(k, 0) << package.toStdString();
        w.cmbpackage[0]->setCurrentIndex(k);
        w.cmbpackage_Click(0);
        findByCode(w, 0);
        return w;
    };
    const char* sites[] = {"", "ZURB", "GWA", "ZQ"};
    for (int s = 0; s < 4; ++s) {
        shared::app().settings.SiteCode = QLatin1String(sites[s]);
        const QString id = freshClaim("tbPatient", billed, 4 + s);
        SCOPED_TRACE(QStringLiteral("site '%1' claim %2").arg(QLatin1String(sites[s]), id).toStdString());
        ASSERT_NE(id, "<none>");
        enter(id);

        // CHOLECYSTECTOMY (30,000.00, fee 9,300.00) with a surgeon who billed 12,000.00.
        {
            auto& w = choose(id, "14");
            int row = 1;
            while (row < w.geDoctor->Rows() && !w.geDoctor->TextMatrix(row, 0).trimmed().isEmpty()) ++row;
            if (row == w.geDoctor->Rows()) w.geDoctor->setRows(row + 1);
            const QString surgeon =
                one("SELECT DoctorID FROM Build_File.tbcoDoctor ORDER BY DoctorID LIMIT 1");
            w.geDoctor->setTextMatrix(row, 0, surgeon);
            w.geDoctor->setTextMatrix(row, 1, "SURGEON");
            w.geDoctor->setTextMatrix(row, 2, "12000.00");
            w.geDoctor->setTextMatrix(row, 3, "0.00");
            w.geDoctor->setTextMatrix(row, 4, "S2");
            w.cmbpackage_Click(0);  // picked again with the surgeon on the grid
            findByCode(w, 0);
            w.cmdSave_Click();
            ASSERT_TRUE(w.SavedEntry()) << clerk_.messages.join('\n').toStdString();
        }
        EXPECT_NEAR(fees(id), 9300, 0.005);

        // Computed again under URINARY TRACT INFECTION (8,000.00, fee 2,400.00): the doctors follow.
        {
            auto& w = choose(id, "5");
            w.cmdSave_Click();
            ASSERT_TRUE(w.SavedEntry()) << clerk_.messages.join('\n').toStdString();
        }
        EXPECT_NEAR(fees(id), 2400, 0.005);
        const double share = amount(one(
            "SELECT ifnull(MedRoomBoard, 0) + ifnull(MedDrug, 0) + ifnull(MedOthers, 0) + ifnull(MedOR, 0) "
            "FROM Medicare.tbMedActual WHERE IDNum = ?",
            {id}));
        EXPECT_LE(share, 5600.005);

        // A fee typed above the fee part is refused by the save: nothing of it is stored.
        {
            const QString before = stored(id);
            auto& w = choose(id, "5");
            w.geDoctor->setTextMatrix(1, 3, "9999.00");
            clerk_.messages.clear();
            w.cmdSave_Click();
            EXPECT_FALSE(w.SavedEntry());
            EXPECT_TRUE(
                clerk_.messages.join('\n').contains("more than the professional fee of the claim's "
                                                    "case rates, 2,400.00"))
                << clerk_.messages.join('\n').toStdString();
            EXPECT_EQ(stored(id), before);
            w.close();
        }

        // The entry: a doctor's changed Medicare fee is refused and named; the untouched save goes on.
        {
            const QString before = stored(id);
            auto w = openEntry(id);
            int row = 1;
            while (row < w->geDoctors->Rows() && amount(w->geDoctors->TextMatrix(row, 4)) == 0) ++row;
            ASSERT_LT(row, w->geDoctors->Rows());
            const QString code = w->geDoctors->TextMatrix(row, 1).trimmed();
            const QString was = w->geDoctors->TextMatrix(row, 4);
            // (Within his bill: a fee above it is refused as such.)
            w->geDoctors->setTextMatrix(row, 4, "1.00");
            clerk_.messages.clear();
            w->cmdSave_Click();
            EXPECT_FALSE(w->blnEntrySaved);
            EXPECT_TRUE(clerk_.messages.join('\n').contains(
                QStringLiteral("the Medicare fee of doctor %1 (1.00 in place of the computed %2)")
                    .arg(code, money(amount(was)))))
                << clerk_.messages.join('\n').toStdString();
            EXPECT_EQ(stored(id), before);
        }
        {
            auto w = openEntry(id);
            w->cmdSave_Click();
            ASSERT_TRUE(w->blnEntrySaved) << clerk_.messages.join('\n').toStdString();
        }

        // Form II and the payment entry's total ask for the package; the lists never more.
        clerk_.pdfName = QStringLiteral("form2-case-rate-%1").arg(id);
        auto w = openEntry(id);
        w->cmdPrintClaim_Click();
        ASSERT_FALSE(clerk_.pages.empty()) << clerk_.messages.join('\n').toStdString();
        EXPECT_EQ(lastPage().at(46), money(8000));
        EXPECT_EQ(shared::GetClaimedPackageAmount(id), 8000.0);
        const double oneAmount =
            amount(one(QStringLiteral("SELECT %1 / 100.0 FROM Medicare.tbMedPatient H WHERE H.IDNum = ?")
                           .arg(shared::claimAmountCentavosSql()),
                       {id}));
        EXPECT_NEAR(oneAmount, share + 2400, 0.005);
        EXPECT_LE(oneAmount, 8000.005);
    }
}

// The first generation's road: the claim with five doctors of each kind opened, saved, opened
// again, saved and printed on Form II through the print options; every doctor stays where he was.
TEST_F(EntryRoad, AFirstGenerationClaimIsSavedTwiceAndPrinted) {
    const QString id = one(
        "SELECT D.IDNum FROM Medicare.tbMedDoctors D JOIN Patient_Data.tbPatient A ON A.IDNum = D.IDNum "
        "WHERE "
        "A.AdmDate < (SELECT FormsImplementationDate FROM Medicare.tbMedHospital) GROUP BY D.IDNum HAVING "
        "count(*) = 15");
    ASSERT_NE(id, "<none>");
    const QString doctors =
        "SELECT group_concat(DocCode || DocType) FROM (SELECT * FROM Medicare.tbMedDoctors "
        "WHERE IDNum = ? ORDER BY DocType, DocCode)";
    const QString before = one(doctors, {id});
    auto open = [&] {
        auto w = std::make_unique<entry::frmOldEntry>();
        w->setIdNum(id);
        w->resize(884, 702);
        w->Form_Load();
        return w;
    };
    for (int round = 1; round <= 2; ++round) {
        auto w = open();
        w->cmdSave_Click();
        ASSERT_TRUE(w->blnEntrySaved) << round << clerk_.messages.join('\n').toStdString();
        EXPECT_EQ(one(doctors, {id}), before) << round;
    }
    // Several doctors of a kind print through the page chooser.
    auto w = open();
    w->cmdPrintClaim_Click();
    w->cmdPrint_Click();
    EXPECT_EQ(one(doctors, {id}), before);
    EXPECT_TRUE(clerk_.shown.contains(QStringLiteral("frmForm2"))) << clerk_.shown.join(',').toStdString();

    // A claim of one doctor of each kind prints its page at once.
    const QString single =
        one("SELECT P.IDNum FROM Medicare.tbMedPatient P JOIN Patient_Data.tbPatient A ON A.IDNum = P.IDNum "
            "WHERE "
            "A.AdmDate < (SELECT FormsImplementationDate FROM Medicare.tbMedHospital) AND NOT EXISTS (SELECT "
            "1 FROM "
            "Medicare.tbMedDoctors D WHERE D.IDNum = P.IDNum AND D.DocType NOT IN ('P', 'S', 'A')) ORDER BY "
            "A.AdmDate DESC LIMIT 1");
    ASSERT_NE(single, "<none>");
    clerk_.pdfName = QStringLiteral("form2-first-generation");
    auto printing = std::make_unique<entry::frmOldEntry>();
    printing->setIdNum(single);
    printing->Form_Load();
    printing->cmdPrintClaim_Click();
    printing->OptPrint[0]->setChecked(true);
    printing->cmdPrint_Click();
    EXPECT_EQ(clerk_.pages.size(), 1u) << clerk_.messages.join('\n').toStdString();
}

// A cardiologist's shares come back as the clerk typed them, a negative patient's share too:
// saved, opened again, saved untouched and printed, nothing moves.
TEST_F(EntryRoad, ACardiologistsSharesAreKeptAsTyped) {
    const QString id =
        one("SELECT A.IDNum FROM Patient_Data.tbPatient A JOIN Medicare.tbMedPatient P ON P.IDNum = A.IDNum, "
            "Medicare.tbMedHospital H WHERE A.AdmDate >= H.FormsImplementationDate AND A.AdmDate < "
            "H.ACRFormsImplementationDate AND A.DcrDate IS NOT NULL AND NOT EXISTS (SELECT 1 FROM "
            "Medicare.tbMedDoctors D WHERE D.IDNum = A.IDNum GROUP BY substr(D.DocType, 1, 1) HAVING "
            "count(*) > 1) "
            "ORDER BY A.AdmDate LIMIT 1");  // one page of Form II: no kind of doctor twice
    ASSERT_NE(id, "<none>");
    const QString free =
        "SELECT DoctorID FROM Build_File.tbcoDoctor WHERE DoctorID NOT IN (SELECT DocCode FROM "
        "Medicare.tbMedDoctors WHERE IDNum = ?) ORDER BY DoctorID LIMIT 1 OFFSET %1";
    const QString first = one(free.arg(0), {id}), second = one(free.arg(1), {id});
    ASSERT_NE(second, "<none>");
    const auto open = [&] {
        auto w = std::make_unique<entry::frmEntry>();
        w->setIdNum(id);
        w->Form_Load();
        return w;
    };
    const QString shares =
        "SELECT group_concat(ActualPF || '/' || MedicarePF || '/' || PatientPF, ' ') FROM (SELECT * FROM "
        "Medicare.tbMedDoctors WHERE IDNum = ? AND DocType IN ('C', 'C2') ORDER BY DocType)";

    auto w = open();
    // Cardiologist 1 in row 3, cardiologist 2 in row 7 (a Medicare fee within the bill: one above it
    // is held to it, or refused).
    const char* typed[2][3] = {{"700.00", "500.00", "150.00"}, {"1,000.00", "600.00", "100.00"}};
    for (int k = 0; k < 2; ++k) {
        const int row = k == 0 ? 3 : 7;
        w->geDoctors->setTextMatrix(row, 1, k == 0 ? first : second);
        for (int c = 0; c < 3; ++c) w->geDoctors->setTextMatrix(row, 3 + c, typed[k][c]);
    }
    if (w->txtDays->text().isEmpty()) w->txtDays->setText("1");
    w->cmdSave_Click();
    ASSERT_TRUE(w->blnEntrySaved) << clerk_.messages.join('\n').toStdString();
    EXPECT_EQ(one(shares, {id}), "700.0/500.0/150.0 1000.0/600.0/100.0");

    auto again = open();
    EXPECT_EQ(again->geDoctors->TextMatrix(3, 5), "150.00");
    EXPECT_EQ(again->geDoctors->TextMatrix(7, 3), "1000.00");
    EXPECT_EQ(again->geDoctors->TextMatrix(7, 5), "100.00");
    again->cmdSave_Click();
    ASSERT_TRUE(again->blnEntrySaved) << clerk_.messages.join('\n').toStdString();
    EXPECT_EQ(one(shares, {id}), "700.0/500.0/150.0 1000.0/600.0/100.0");

    clerk_.pdfName = QStringLiteral("form2-cardiologist");
    auto printing = open();
    printing->cmdPrintClaim_Click();
    ASSERT_FALSE(clerk_.pages.empty()) << clerk_.messages.join('\n').toStdString();
    EXPECT_EQ(lastPage().at(104), "700.00");
    EXPECT_EQ(lastPage().at(105), "500.00");
    EXPECT_EQ(lastPage().at(106), "150.00");
}

}  // namespace

// A claim the hospital discharged at a time of day keeps that time: the entry shows and stores it,
// a reopened save keeps it, Form II prints it beside the admission's and the eClaims file sends it.
TEST_F(EntryRoad, ADischargeKeepsTheTimeTheHospitalRecorded) {
    QString id =
        freshClaim(QStringLiteral("tbPatient"), QStringLiteral("strftime('%H:%M', A.DcrDate) = '08:00'"));
    if (id == QLatin1String("<none>"))
        id = freshClaim(QStringLiteral("tbPatient"),
                        QStringLiteral("A.DcrDate IS NOT NULL AND strftime('%H:%M', A.DcrDate) <> '00:00'"));
    ASSERT_NE(id, "<none>");
    const QDateTime discharged =
        db::parseDateTime(one("SELECT DcrDate FROM Patient_Data.tbPatient WHERE IDNum = ?", {id}));
    const QDateTime admitted =
        db::parseDateTime(one("SELECT AdmDate FROM Patient_Data.tbPatient WHERE IDNum = ?", {id}));
    const auto stored = [&] {
        return db::parseDateTime(one("SELECT DcrDate FROM Medicare.tbMedPatient WHERE IDNum = ?", {id}));
    };
    for (int round = 1; round <= 2; ++round) {
        auto w = openEntry(id);
        EXPECT_EQ(w->dpDcrTime->time(), discharged.time()) << round;
        w->cmdSave_Click();
        ASSERT_TRUE(w->blnEntrySaved) << round << clerk_.messages.join('\n').toStdString();
        EXPECT_EQ(stored(), discharged) << round;
    }
    clerk_.pdfName = QStringLiteral("form2-discharge-time");
    openEntry(id)->cmdPrintClaim_Click();
    ASSERT_FALSE(clerk_.pages.empty()) << clerk_.messages.join('\n').toStdString();
    const auto time = [](const QDateTime& t) { return QLocale::c().toString(t.time(), "hh:mm AP"); };
    EXPECT_EQ(lastPage().at(25), mdy(discharged.date()));
    EXPECT_EQ(lastPage().at(27), time(discharged));
    if (admitted.time() != QTime(0, 0)) {
        EXPECT_EQ(lastPage().at(26), time(admitted));
    }

    db().execute(
        "UPDATE Medicare.tbMedPatient SET TransmittalNum = 'T71', TagTransmittal = 1, TransDate = getdate(), "
        "MemberNumber = coalesce(nullif(MemberNumber, ''), 'M-' || IDNum) WHERE IDNum = ?",
        {id});
    transmittal::registerTransmittalProcedures(db().procedures());
    QTemporaryDir folder;
    QFile file(transmittal::writeEClaimsFile(folder.path(), QStringLiteral("T71")).path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray xml = file.readAll();
    QStringList sent;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement &&
            reader.attributes().hasAttribute(QStringLiteral("pDischargeTime")))
            sent << reader.attributes().value(QStringLiteral("pDischargeTime")).toString();
    ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(sent, QStringList{discharged.time().toString(QStringLiteral("HH:mm"))})
        << xml.left(3000).toStdString();
}
