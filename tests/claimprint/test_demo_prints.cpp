#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <optional>

#include "claimprint/Form2Print.h"
#include "claimprint/procedures.h"
#include "computation/frmLookUp.h"
#include "computation/frmMedComputationACR.h"
#include "computation/procedures.h"
#include "demo/DemoHospital.h"
#include "entry/acr/frmEntryACR.h"
#include "entry/common/EntryLinks.h"
#include "entry/common/procedures.h"
#include "entry/first/frmOldEntry.h"
#include "entry/second/frmEntry.h"
#include "payments/frmPaymentList.h"
#include "payments/payment_store.h"
#include "payments/procedures.h"
#include "platform/db/ClaimPeople.h"
#include "platform/db/Connection.h"
#include "platform/report/PrintOutput.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryGrid.h"
#include "reference/procedures.h"
#include "reportviewer/ReportGlobals.h"
#include "reportviewer/frmViewForm2.h"
#include "reportviewer/procedures.h"
#include "shared/AppContext.h"
#include "shared/BillingLookups.h"
#include "shared/CaseRateAmounts.h"
#include "shared/ClaimCaseRates.h"
#include "shared/HospitalComponents.h"
#include "shared/HospitalSettings.h"
#include "shared/procedures.h"
#include "support/DemoCache.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>

namespace {

// Answers every question Yes and closes every window it is shown, keeping the Form II pages.
class ClerkWhoPrints : public ui::Responder {
  public:
    int pages = 0;
    QStringList windows;
    QStringList messages;
    std::map<int, QString> lastPage;  // the parameter values of the last Form II page shown
    ui::Answer message(const ui::MessageRequest& r) override {
        messages << r.text;
        return r.buttons == ui::Buttons::YesNo ? ui::Answer::Yes : ui::Answer::Ok;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    // Works a modal window the clerk is shown (the case-rate look-up), where set.
    std::function<void(QDialog&)> work;
    int showModal(QDialog& d) override {
        windows << d.objectName();
        if (work && d.objectName() == QLatin1String("frmLookUp")) {
            d.setResult(QDialog::Rejected);
            d.show();
            QApplication::processEvents();
            work(d);
            if (d.isVisible()) d.hide();
            return d.result();
        }
        d.show();  // loads the report windows, which tell their failures
        if (d.objectName() == QLatin1String("frmViewForm2") && reportviewer::Form2Report()) {
            ++pages;
            const auto& fields = reportviewer::Form2Report()->ParameterFields();
            lastPage.clear();
            for (int p = 1; p <= static_cast<int>(fields.size()); ++p)
                lastPage[p] = fields.at(p - 1).value().toString();
            const QString folder = qEnvironmentVariable("MEDICARE_SCREENSHOTS");
            if (!folder.isEmpty())
                reportviewer::Form2Report()->writePdf(
                    QDir(folder).filePath(QStringLiteral("demo-%1.pdf").arg(pages)));
        }
        d.hide();
        return QDialog::Rejected;
    }
};

}  // namespace

// The demo hospital, its billing clerk signed in, the report templates in the program's folder and
// prints going to a folder.
struct PrintingDemo {
    testing_support::TestDatabase database;
    shared::ContextScope context;
    QTemporaryDir program;
    ClerkWhoPrints clerk;
    std::optional<ui::ResponderScope> scope;
    bool signedIn = false;

    explicit PrintingDemo(const QString& site = {}) {
        demo::DemoOptions options;
        options.admissions = 400;
        options.today = QDate(2015, 6, 30);
        options.site = site;
        testing_support::buildDemoHospital(database.db(), options);
        context.context().session = testing_support::makeSession(database.take());
        context.context().session->setPasswordDeptCode("8");
        context.context().session->openDatabase();
        signedIn = context.context().session->logIn("CLERK1", "clerk1");
        db::Connection& c = context.context().db();
        shared::registerProcedures(c.procedures());
        reportviewer::registerProcedures(c.procedures());
        entry::registerEntryProcedures(c.procedures());
        claimprint::registerClaimPrintProcedures(c.procedures());
        computation::registerProcedures(c.procedures());
        shared::LoadHospitalOptions();
        context.context().programFolder = program.path();
        QDir(program.path()).mkpath("Reports");
        for (const QString& f : QDir(QStringLiteral(MEDICARE_REPORTS_DIR)).entryList({"*.rpt"}))
            QFile::copy(QDir(QStringLiteral(MEDICARE_REPORTS_DIR)).filePath(f),
                        QDir(program.path()).filePath("Reports/" + f));
        report::setPrintFolder(QDir(program.path()).filePath("printed"));
        scope.emplace(clerk);
    }
    ~PrintingDemo() { report::setPrintFolder({}); }
};

// The demo hospital's claims of the three generations print without a fault.
TEST(DemoPrints, ClaimsOfEveryGenerationPrint) {
    PrintingDemo demo;
    ASSERT_TRUE(demo.signedIn);
    db::Connection& c = demo.context.context().db();
    ClerkWhoPrints& clerk = demo.clerk;
    const auto& s = demo.context.context().settings;
    const db::Value forms = db::isoDateTime(s.FormsImplementationDate);
    const db::Value acr = db::isoDateTime(s.ACRFormsImplementationDate);
    const std::pair<const char*, db::Params> periods[] = {{"a.AdmDate < ?", {forms}},
                                                          {"a.AdmDate >= ? AND a.AdmDate < ?", {forms, acr}},
                                                          {"a.AdmDate >= ?", {acr}}};
    for (const auto& [period, params] : periods) {
        const db::Recordset rs =
            c.query(QStringLiteral(
                        "SELECT a.IDNum FROM Patient_Data.tbPatient a JOIN Medicare.tbMedPatient p ON "
                        "p.IDNum = a.IDNum "
                        "WHERE %1 AND EXISTS (SELECT 1 FROM Medicare.tbMedDoctors d WHERE d.IDNum = a.IDNum) "
                        "ORDER BY EXISTS (SELECT 1 FROM Medicare.tbMedConfinementInfo ci WHERE ci.IDNum = "
                        "a.IDNum) DESC, "
                        "a.rowid LIMIT 3")
                        .arg(QLatin1String(period)),
                    params);
        ASSERT_FALSE(rs.isEmpty()) << period;
        for (int r = 0; r < rs.recordCount(); ++r) {
            const int before = clerk.pages + int(clerk.windows.count("frmForm2"));
            claimprint::PrintClaimForm2(rs.at(r, 0).toText(), 3, 0);
            EXPECT_GT(clerk.pages + int(clerk.windows.count("frmForm2")), before)
                << rs.at(r, 0).toText().toStdString();
        }
    }
    for (int which = 1; which <= 5; ++which) claimprint::PrintBlankForm(which);
    EXPECT_TRUE(clerk.windows.contains("frmView")) << clerk.windows.join(' ').toStdString();
    for (const QString& m : clerk.messages)
        EXPECT_TRUE(m.contains("Hospital Claim") || m.contains("Preprinted Part 5")) << m.toStdString();
}

// A claim between the two forms dates, entered and printed from its entry window: claim Form II of
// the printed form with its doctors hidden, every diagnosis read from the stored claim.
TEST(DemoPrints, TheSecondGenerationsEntryPrintsFormTwo) {
    PrintingDemo demo;
    ASSERT_TRUE(demo.signedIn);
    db::Connection& c = demo.context.context().db();
    const auto& s = demo.context.context().settings;
    const QString id =
        c.query(QStringLiteral("SELECT a.IDNum FROM Patient_Data.tbPatient a JOIN Medicare.tbMedPatient "
                               "p ON p.IDNum = a.IDNum WHERE a.AdmDate >= ? AND a.AdmDate < ? "
                               "ORDER BY a.AdmDate LIMIT 1"),
                {db::isoDateTime(s.FormsImplementationDate), db::isoDateTime(s.ACRFormsImplementationDate)})
            .at(0, 0)
            .toText();
    ASSERT_FALSE(id.isEmpty());
    shared::connectHospitalComponents(c.connectionString());
    entry::links::setForm2Printer([](const QString& idNum, int formType, bool hideDoctor) {
        claimprint::PrintClaimForm2(idNum, formType, hideDoctor ? -1 : 0);
    });
    entry::frmEntry w;
    w.setIdNum(id);
    w.Form_Load();
    w.txtPatInfo[2]->setText("O'BRIEN");
    w.geDx->setRows(22);
    for (int r = 1; r <= 20; ++r) {
        w.geDx->setTextMatrix(r, 1, QStringLiteral("DIAGNOSIS NUMBER %1").arg(r));
        w.geDx->setTextMatrix(r, 2, QStringLiteral("J18.%1").arg(r % 10));
    }
    const int before = demo.clerk.pages;
    w.cmdPrintClaim_Click();
    entry::links::setForm2Printer({});
    EXPECT_TRUE(w.blnEntrySaved);
    EXPECT_GT(demo.clerk.pages, before);
    EXPECT_EQ(c.query(QStringLiteral(
                          "SELECT count(*) FROM Medicare.tbMedDiagnosis WHERE IDNum = ? AND DiagID = '20' "
                          "AND Diagnosis = 'DIAGNOSIS NUMBER 20'"),
                      {id})
                  .at(0, 0)
                  .toInt(),
              1);
}

// Form II of case-rate claims (two case rates, a hemodialysis taken twice, one with its doctors'
// case-rate fees): position 46 prints the packages the claim asks for, both case rates with their
// repetitions, never less for what the computation spread, and a hospital claim's one amount (the
// figure every list judges it by) stays within it; the hospital-claim lines above it keep the
// hospital's share (on the bill).
TEST(DemoPrints, FormTwoOfCaseRateClaimsTotalsWhatTheClaimAsksFor) {
    PrintingDemo demo;
    ASSERT_TRUE(demo.signedIn);
    db::Connection& c = demo.context.context().db();
    const std::pair<const char*, const char*> kinds[] = {
        {"two case rates", "ifnull(A.PackageIDSecondary, 1) > 1"},
        {"hemodialysis taken twice",
         "ifnull(A.FirstMultiplier, 1) > 1 AND EXISTS (SELECT 1 FROM Patient_Data.tbOutPatient O WHERE "
         "O.IDNum = A.IDNum AND O.IsHemodialysis = 1)"},
        {"a case rate the hospital files, with doctors' fees",
         "upper(ifnull(A.isPTB, 'Y')) <> 'N' AND EXISTS (SELECT 1 FROM Medicare.tbMedDoctors D WHERE D.IDNum "
         "= "
         "A.IDNum AND D.MedicarePF > 0)"},
    };
    const auto money = [](double v) { return QLocale(QLocale::English).toString(v, 'f', 2); };
    // Claims admitted on the case-rate forms, which print one page without the page chooser.
    const db::Value caseRateForms =
        db::isoDateTime(demo.context.context().settings.ACRFormsImplementationDate);
    for (const auto& [kind, where] : kinds) {
        SCOPED_TRACE(kind);
        const db::Recordset rs =
            c.query(QStringLiteral(
                        "SELECT A.IDNum, round(ifnull(A.MedRoomBoard, 0) + ifnull(A.MedDrug, 0) + "
                        "ifnull(A.MedOthers, 0) + ifnull(A.MedOR, 0), 2), ifnull(A.isPTB, 'Y'), "
                        "(SELECT ifnull(sum(D.MedicarePF), 0) FROM Medicare.tbMedDoctors D WHERE D.IDNum = "
                        "A.IDNum), %2 / 100.0, %4 "
                        "FROM Medicare.tbMedActual A JOIN Medicare.tbMedPatient M ON M.IDNum = A.IDNum "
                        "WHERE %5 AND %1 AND %3 >= ? ORDER BY A.rowid LIMIT 1")
                        .arg(QLatin1String(where), db::claimAmountCentavosSql(QStringLiteral("M")),
                             db::claimAdmissionSql(QStringLiteral("M")),
                             shared::caseRatePackagesSql(QStringLiteral("A")),
                             shared::caseRateClaimedSql(QStringLiteral("A"), 0)),
                    {caseRateForms});
        ASSERT_FALSE(rs.isEmpty());
        const QString id = rs.at(0, 0).toText();
        const double computed = rs.at(0, 1).toDouble();
        const double doctors = rs.at(0, 3).toDouble();
        demo.clerk.lastPage.clear();
        claimprint::PrintClaimForm2(id, 3, 0);
        ASSERT_FALSE(demo.clerk.lastPage.empty()) << id.toStdString();
        const auto& page = demo.clerk.lastPage;
        double column = 0;
        for (int p = 35; p <= 38; ++p) column += QString(page.at(p)).remove(',').toDouble();
        EXPECT_EQ(money(column), money(computed)) << id.toStdString();
        const double packages = rs.at(0, 5).toDouble();
        EXPECT_EQ(page.at(46), money(packages)) << id.toStdString();
        EXPECT_LE(computed + doctors, packages + 0.005) << id.toStdString();
        // A hospital claim's share is on the bill, and its one amount is within its packages.
        if (rs.at(0, 2).toText() != QLatin1String("N")) {
            EXPECT_DOUBLE_EQ(shared::GetPostedInsurerShare(c, id), computed) << id.toStdString();
            EXPECT_LE(rs.at(0, 4).toDouble(), packages + 0.005) << id.toStdString();
        }
    }
}

// Every direct filer of the demo, at the demo's own site, at QEL (where its payments are posted) and
// at ZURB, asks the insurer one figure wherever a clerk meets it: the total of the hospital-claim
// lines a to e its clerk typed (Form II's positions 35 to 39), not its actual charges, which hold the
// patient's own share too. Each reader is a row; a further reader is one more row.
struct DirectFilerReader {
    const char* name;
    // What the reader says the claim asks, in centavos; nothing where it does not list the claim.
    std::function<std::optional<qint64>(PrintingDemo&, const QString& id)> read;
    // A list of the claims discharged in a period leaves out a patient still confined.
    bool byDischarge = false;
};

qint64 centavosOfText(const QString& text) {
    return std::llround(QString(text).remove(QLatin1Char(',')).trimmed().toDouble() * 100.0);
}

std::optional<qint64> listed(const db::Recordset& rows, const QString& id, const char* column) {
    for (int k = 0; k < rows.recordCount(); ++k)
        if (rows.at(k, "IDNum").toText() == id) return std::llround(rows.at(k, column).toDouble() * 100.0);
    return std::nullopt;
}

const DirectFilerReader kDirectFilerReaders[] = {
    {"Form II position 46",
     [](PrintingDemo& d, const QString& id) -> std::optional<qint64> {
         d.clerk.lastPage.clear();
         claimprint::PrintClaimForm2(id, 3, 0);
         if (d.clerk.lastPage.empty()) return std::nullopt;
         return centavosOfText(d.clerk.lastPage.at(46));
     }},
    {"payment list window",
     [](PrintingDemo&, const QString& id) -> std::optional<qint64> {
         payments::frmPaymentList& w = payments::frmPaymentList::instance();
         w.setIdNum(id);
         w.show();  // the window reads the claim as it opens
         const qint64 claim = centavosOfText(w.lblDetails[0]->text());
         w.hide();
         return claim;
     }},
    {"registers (temp.ClaimFigures)",
     [](PrintingDemo& d, const QString& id) -> std::optional<qint64> {
         const db::Recordset rs = d.context.context().db().query(
             QStringLiteral("SELECT ClaimCentavos FROM temp.ClaimFigures WHERE IDNum = ?"), {id});
         if (rs.isEmpty()) return std::nullopt;
         return rs.at(0, 0).toInt64();
     }},
    {"refund and reason windows (payment store)",
     [](PrintingDemo&, const QString& id) -> std::optional<qint64> {
         return payments::store::claimFigures(id).amount.centavos();
     }},
    {"payment-status lists",
     [](PrintingDemo& d, const QString& id) {
         return listed(d.context.context().db().call(QStringLiteral("Medicare..MedicRep_ClaimBalances"),
                                                     {QStringLiteral("01/01/2000"), QStringLiteral("12/31/2030"),
                                                      QStringLiteral("0"), QStringLiteral("NUFO")}),
                       id, "HospitalClaim");
     },
     true},
    {"aging list (its balance, nothing paid)",
     [](PrintingDemo& d, const QString& id) {
         return listed(d.context.context().db().call(QStringLiteral("Medicare..MedicRep_AgingReportByRange"),
                                                     {QStringLiteral("01/01/2000"), QStringLiteral("12/31/2030"),
                                                      QString()}),
                       id, "Balance");
     },
     true},
};

TEST(DemoPrints, EveryDirectFilerAsksItsHospitalClaimLinesInEveryReader) {
    for (const char* site : {"", "QEL", "ZURB"}) {
        SCOPED_TRACE(site);
        PrintingDemo demo(QString::fromLatin1(site));
        ASSERT_TRUE(demo.signedIn);
        db::Connection& c = demo.context.context().db();
        payments::registerPaymentProcedures(c.procedures());
        // The demo posts no insurer payment for a direct filer: what each reader says it owes is what
        // it asks.
        const db::Recordset rs = c.query(QStringLiteral(
            "SELECT H.IDNum, (SELECT count(*) FROM Medicare.tbMedPayment P WHERE P.IDNum = H.IDNum), "
            "ifnull((SELECT CAST(round((ifnull(ActualRoomBoard, 0) + ifnull(ActualDrug, 0) + ifnull(ActualOthers, "
            "0) + ifnull(ActualOR, 0) + ifnull(ActualOutside, 0)) * 100) AS INTEGER) FROM Medicare.tbMedClaim M "
            "WHERE M.IDNum = H.IDNum), 0) FROM Medicare.tbMedPatient H WHERE substr(H.IDNum, -1) = 'D' "
            "ORDER BY H.IDNum"));
        ASSERT_GE(rs.recordCount(), 5);
        const auto confined = [&c](const QString& id) {
            return c.query(QStringLiteral("SELECT 1 FROM temp.ClaimPeople WHERE IDNum = ? AND DcrDate IS NULL"), {id})
                .recordCount() > 0;
        };
        int patientsShare = 0;
        for (int r = 0; r < rs.recordCount(); ++r) {
            const QString id = rs.at(r, 0).toText();
            SCOPED_TRACE(id.toStdString());
            ASSERT_EQ(rs.at(r, 1).toInt(), 0);
            // The lines the clerk typed, as the form lists them.
            demo.clerk.lastPage.clear();
            claimprint::PrintClaimForm2(id, 3, 0);
            ASSERT_FALSE(demo.clerk.lastPage.empty());
            qint64 lines = 0;
            for (int p = 35; p <= 39; ++p) lines += centavosOfText(demo.clerk.lastPage.at(p));
            ASSERT_GT(lines, 0) << "no hospital claim typed";
            if (lines < rs.at(r, 2).toInt64()) ++patientsShare;
            for (const DirectFilerReader& reader : kDirectFilerReaders) {
                const std::optional<qint64> read = reader.read(demo, id);
                if (reader.byDischarge && !read && confined(id)) continue;
                ASSERT_TRUE(read.has_value()) << reader.name << " does not list it";
                EXPECT_EQ(*read, lines) << reader.name;
            }
        }
        // The demo's direct filers hold a patient's share, so the charges and the lines differ.
        EXPECT_GT(patientsShare, 0);
    }
}

namespace {
// A slot's stored code, as SQL over its package id and code columns, when the slot holds a case
// rate of the catalogue that the catalogue finds by that code; else empty text.
QString tiedCode(const QString& package, const QString& code) {
    return QStringLiteral(
               "CASE WHEN EXISTS (SELECT 1 FROM Medicare.tbMedPackage K WHERE K.PackageID = %1 AND K.isACR = "
               "1 "
               "AND K.PackageID NOT IN (0, 1)) AND (EXISTS (SELECT 1 FROM Medicare.tbMed_MedicalCaseRates I "
               "WHERE I.ICDCode = trim(%2) AND I.PackageID = %1) OR EXISTS (SELECT 1 FROM "
               "Medicare.tbMed_Procedures R WHERE R.RVSCode = trim(%2) AND R.PackageID = %1)) THEN trim(%2) "
               "ELSE '' END")
        .arg(package, code);
}
}  // namespace

// Every claim of the demo hospital, at its own site and at ZEK, opens in its generation's entry
// window (by its admission date), saves untouched and prints its Form II: the demo stores its
// claims as the entry stores them; a case-rate claim's Form II prints the codes of the case rates
// it asks for. A visit's days box, which may open empty, is typed as the clerk types it.
TEST(DemoPrints, EveryClaimOpensInItsEntrySavesUntouchedAndPrintsFormTwo) {
    for (const QString& site : {QString(), QStringLiteral("ZEK")}) {
        SCOPED_TRACE(site.toStdString());
        PrintingDemo demo(site);
        ASSERT_TRUE(demo.signedIn);
        auto& context = demo.context.context();
        db::Connection& c = context.db();
        context.settings.isAllowUserVerification = false;  // the supervisor's check has tests of its own
        reference::registerReferenceProcedures(c.procedures());
        shared::connectHospitalComponents(c.connectionString());
        const QDate forms = context.settings.FormsImplementationDate.date();
        const QDate caseRates = context.settings.ACRFormsImplementationDate.date();
        const db::Recordset claims = c.query(QStringLiteral(
            "SELECT P.IDNum, coalesce(A.AdmDate, O.AdmDate) FROM Medicare.tbMedPatient P LEFT JOIN "
            "Patient_Data.tbPatient A ON A.IDNum = P.IDNum LEFT JOIN Patient_Data.tbOutPatient O ON "
            "O.IDNum = P.IDNum WHERE coalesce(A.AdmDate, O.AdmDate) IS NOT NULL ORDER BY P.IDNum"));
        ASSERT_GT(claims.recordCount(), 100);
        int outPatients = 0, printedCodes = 0;
        for (int r = 0; r < claims.recordCount(); ++r) {
            const QString id = claims.at(r, 0).toText();
            const QDate admitted = claims.at(r, 1).toDateTime().date();
            outPatients += id.endsWith(QLatin1Char('B')) ? 1 : 0;
            std::unique_ptr<entry::EntryWindow> w;
            if (admitted < forms)
                w = std::make_unique<entry::frmOldEntry>();
            else if (admitted < caseRates)
                w = std::make_unique<entry::frmEntry>();
            else
                w = std::make_unique<entry::frmEntryACR>();
            demo.clerk.messages.clear();
            w->setIdNum(id);
            w->Form_Load();
            ASSERT_EQ(w->txtPatInfo[0]->text().trimmed(), id) << demo.clerk.messages.join('\n').toStdString();
            if (w->txtDays->text().trimmed().isEmpty()) w->txtDays->setText(QStringLiteral("0"));
            w->cmdSave_Click();
            EXPECT_TRUE(w->blnEntrySaved)
                << id.toStdString() << ": " << demo.clerk.messages.join('\n').toStdString();
            const int before = demo.clerk.pages + int(demo.clerk.windows.count("frmForm2"));
            demo.clerk.lastPage.clear();
            claimprint::PrintClaimForm2(id, 3, 0);
            EXPECT_GT(demo.clerk.pages + int(demo.clerk.windows.count("frmForm2")), before)
                << id.toStdString() << ": " << demo.clerk.messages.join('\n').toStdString();
            if (admitted < caseRates || demo.clerk.lastPage.empty()) continue;
            // Positions 194 and 195: the code each case rate the claim asks for was found by, as its
            // computation keeps it and the catalogue ties it to that case rate; nothing for a slot
            // without a case rate of the catalogue.
            const db::Recordset codes = c.query(
                QStringLiteral(
                    "SELECT %1, %2, EXISTS (SELECT 1 FROM Medicare.tbMedPackage K WHERE K.PackageID "
                    "= X.PackageID AND K.isACR = 1 AND K.PackageID NOT IN (0, 1)) FROM "
                    "Medicare.tbMedPatient P LEFT JOIN Medicare.tbMedActual X ON X.IDNum = P.IDNum "
                    "WHERE P.IDNum = ?")
                    .arg(tiedCode(QStringLiteral("X.PackageID"), QStringLiteral("X.FirstICDRVS")),
                         tiedCode(QStringLiteral("X.PackageIDSecondary"), QStringLiteral("X.SecondICDRVS"))),
                {id});
            const QString first = codes.at(0, 0).toText();
            EXPECT_EQ(demo.clerk.lastPage.at(194), first) << id.toStdString();
            // A second case rate stands beside a first.
            EXPECT_EQ(demo.clerk.lastPage.at(195),
                      codes.at(0, 2).toBool() ? codes.at(0, 1).toText() : QString())
                << id.toStdString();
            printedCodes += first.isEmpty() ? 0 : 1;
        }
        // The first generation's out-patient claims are among them.
        EXPECT_GT(outPatients, 20);
        EXPECT_GT(printedCodes, 20);
    }
}

// A case rate the clerk looks up by its code in the computation window and saves is what Form II
// asks for and prints beside: positions 194 and 195 print the code it was found by, read by the
// one function the eClaims file reads, and position 46 its package, whatever codes the claim's
// entry holds.
TEST(DemoPrints, FormTwoPrintsTheCodeOfACaseRateTheClerkPickedInTheComputation) {
    PrintingDemo demo;
    ASSERT_TRUE(demo.signedIn);
    auto& context = demo.context.context();
    db::Connection& c = context.db();
    context.settings.isAllowUserVerification = false;
    shared::connectHospitalComponents(c.connectionString());
    shared::ClaimRecord().Connect(c.connectionString());
    // A computed in-patient case-rate claim of one case rate, on the case-rate forms, no memo.
    const db::Recordset rs =
        c.query(QStringLiteral(
                    "SELECT A.IDNum, A.PackageID, ifnull(M.FirstICDRVS, '') FROM Medicare.tbMedActual A JOIN "
                    "Medicare.tbMedPatient M ON M.IDNum = A.IDNum WHERE %3 AND %1 AND "
                    "%4 AND A.IDNum NOT LIKE '%B' AND NOT EXISTS (SELECT 1 "
                    "FROM Medicare.tbMedCM K WHERE K.IdNum = A.IDNum) AND %2 >= ? ORDER BY A.rowid LIMIT 1")
                    .arg(shared::caseRatePackagesSql(QStringLiteral("A")) + QStringLiteral(" > 0"),
                         db::claimAdmissionSql(QStringLiteral("M")),
                         shared::caseRateClaimedSql(QStringLiteral("A"), 0),
                         db::noPackageSql(QStringLiteral("A.PackageIDSecondary"))),
                {db::isoDateTime(context.settings.ACRFormsImplementationDate)});
    ASSERT_FALSE(rs.isEmpty());
    const QString id = rs.at(0, 0).toText();
    const QString before = rs.at(0, 1).toText();
    const QString entered = rs.at(0, 2).toText();

    auto& w = computation::frmMedComputationACR::instance();
    w.setIdNum(id);
    ASSERT_TRUE(w.Open()) << demo.clerk.messages.join('\n').toStdString();
    w.show();
    QApplication::processEvents();
    // In the look-up, the first row with a code of another case rate than the claim's and the
    // entry's code.
    QString pickedId, pickedCode;
    demo.clerk.work = [&](QDialog& d) {
        auto& look = static_cast<computation::frmLookUp&>(d);
        for (int r = 0; r < look.flxPackage->rowCount() && pickedId.isEmpty(); ++r) {
            const auto text = [&](int col) {
                return look.flxPackage->item(r, col) ? look.flxPackage->item(r, col)->text().trimmed()
                                                     : QString();
            };
            if (!db::holdsCaseRate(text(0)) || text(0) == before || text(1).isEmpty() || text(1) == entered)
                continue;
            look.flxPackage->setCurrentCell(r, 2);
            look.flxPackage_Click();
            pickedId = text(0);
            pickedCode = text(1);
            look.cmdOptions[1]->click();
        }
        if (look.isVisible()) look.cmdOptions[0]->click();
    };
    ASSERT_TRUE(w.cmdLookPackage[0]->isEnabled());
    w.cmdLookPackage[0]->click();
    demo.clerk.work = nullptr;
    ASSERT_FALSE(pickedId.isEmpty());
    ASSERT_EQ(w.cmbPackageID[0]->currentText().trimmed(), pickedId);
    ASSERT_TRUE(w.cmdSave->isEnabled());
    w.cmdSave->click();
    QApplication::processEvents();
    ASSERT_TRUE(w.SavedEntry()) << demo.clerk.messages.join('\n').toStdString();
    if (w.isVisible()) {
        w.blnCloseWithoutPrompt = true;
        w.close();
    }

    const std::vector<shared::ClaimCaseRate> sent = shared::claimCaseRates(c, id);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code(), pickedCode);
    demo.clerk.lastPage.clear();
    claimprint::PrintClaimForm2(id, 3, 0);
    ASSERT_FALSE(demo.clerk.lastPage.empty()) << demo.clerk.messages.join('\n').toStdString();
    EXPECT_EQ(demo.clerk.lastPage.at(194), pickedCode);
    EXPECT_EQ(demo.clerk.lastPage.at(195), QString());
    const double packages = c.query(QStringLiteral("SELECT %1 FROM Medicare.tbMedActual A WHERE A.IDNum = ?")
                                        .arg(shared::caseRatePackagesSql(QStringLiteral("A"))),
                                    {id})
                                .at(0, 0)
                                .toDouble();
    EXPECT_GT(packages, 0);
    EXPECT_EQ(demo.clerk.lastPage.at(46), QLocale(QLocale::English).toString(packages, 'f', 2));
}
