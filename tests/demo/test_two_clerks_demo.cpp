// Two clerks on the demo hospital's claims, each at his own workstation on the one data folder.
// Nobody changing anything, both clerks' untouched saves go through, the first of them on the claim as
// the demo made it. Then the first clerk's window
// is open on a claim when the second opens the same claim, types over
// its admitting diagnosis, a diagnosis row and (in the entry windows) its footer and saves. The first clerk's save,
// untouched, is refused with words and stores nothing: the second clerk's values stay. In the
// window of every generation and the direct filers', on the claims of every kind.

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <memory>
#include <set>

#include "demo/DemoHospital.h"
#include "directfiling/frmDirect.h"
#include "directfiling/procedures.h"
#include "entry/acr/frmEntryACR.h"
#include "entry/common/procedures.h"
#include "entry/first/frmOldEntry.h"
#include "entry/second/frmEntry.h"
#include "payments/procedures.h"
#include "platform/db/ClaimStamp.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryGrid.h"
#include "reference/procedures.h"
#include "reportviewer/procedures.h"
#include "shared/AppContext.h"
#include "support/ClaimSnapshot.h"
#include "support/ClerkSteps.h"
#include "support/DemoSignedIn.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>

namespace {

using testing_support::typeIntoCell;
using testing_support::typeOver;

// Answers every question Yes (or Ok) and keeps what was said.
class SaidClerk : public ui::Responder {
  public:
    QStringList said;
    ui::Answer message(const ui::MessageRequest& r) override {
        said << r.text;
        return r.buttons == ui::Buttons::Ok ? ui::Answer::Ok : ui::Answer::Yes;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    int showModal(QDialog&) override { return QDialog::Rejected; }
};

enum class Kind { OldEntry, Entry, CaseRateEntry, Direct };

void registerClerksProcedures(db::ProcedureRegistry& r) {
    reportviewer::registerProcedures(r);
    entry::registerEntryProcedures(r);
    reference::registerReferenceProcedures(r);
    directfiling::registerAllDirectFilingProcedures(r);
    payments::registerPaymentProcedures(r);
}

// A workstation's windows, one of each kind, as the program keeps them from one claim to the next.
struct Windows {
    entry::frmOldEntry old;
    entry::frmEntry second;
    entry::frmEntryACR caseRate;
    directfiling::frmDirect direct;
    void open(Kind kind, const QString& id) {
        if (kind == Kind::Direct) {
            direct.setIdNum(id);
            direct.Form_Load();
            direct.show();  // its boxes take the clerk's typing as it shows them
            return;
        }
        entry::EntryWindow& w = entryOf(kind);
        w.setIdNum(id);
        w.Form_Load();
    }
    entry::EntryWindow& entryOf(Kind kind) {
        return kind == Kind::OldEntry ? static_cast<entry::EntryWindow&>(old)
               : kind == Kind::Entry  ? static_cast<entry::EntryWindow&>(second)
                                      : caseRate;
    }
    entry::ClaimPageControls& page(Kind kind) {
        return kind == Kind::Direct ? static_cast<entry::ClaimPageControls&>(direct) : entryOf(kind);
    }
    // Presses Save, enabled; whether the window saved.
    bool save(Kind kind) {
        QPushButton* button = page(kind).cmdSave;
        EXPECT_TRUE(button->isEnabled());
        button->click();
        return kind == Kind::Direct ? direct.isSaved : entryOf(kind).blnEntrySaved;
    }
};

// The demo's claims by the window their clerk works them in.
std::map<QString, Kind> claimsByKind(testing_support::DemoSignedIn& demo) {
    const auto& s = demo.context().settings;
    const QDate forms = s.FormsImplementationDate.date();
    const QDate caseRates = s.ACRFormsImplementationDate.date();
    const db::Recordset rs = demo.db().query(QStringLiteral(
        "SELECT P.IDNum, coalesce(A.AdmDate, O.AdmDate, P.AdmDate) FROM Medicare.tbMedPatient P LEFT JOIN "
        "Patient_Data.tbPatient A ON A.IDNum = P.IDNum LEFT JOIN Patient_Data.tbOutPatient O ON "
        "O.IDNum = P.IDNum ORDER BY P.IDNum"));
    std::map<QString, Kind> claims;
    for (int r = 0; r < rs.recordCount(); ++r) {
        const QString id = rs.at(r, 0).toText();
        const QDate admitted = rs.at(r, 1).toDateTime().date();
        claims[id] = id.endsWith(QLatin1Char('D')) ? Kind::Direct
                     : admitted < forms            ? Kind::OldEntry
                     : admitted < caseRates        ? Kind::Entry
                                                   : Kind::CaseRateEntry;
    }
    return claims;
}

// Of each kind, besides the claims the clerks met it on: the first claim, the first paid one, the
// first out-patient visit and the first computed under a package; a claim whose doctor's share was
// never stored and is shown worked out from his fee to the centavo, one whose patient's sex was
// never stored and is shown from his hospital record, one entered under another case than it was
// computed under (8000001: the computation recorded its case on the claim) and the first computed
// claim that keeps its case in the older letter.
std::set<QString> claimsOfEveryShape(testing_support::DemoSignedIn& demo, const std::map<QString, Kind>& claims) {
    std::set<QString> picked = {QStringLiteral("1000022"), QStringLiteral("1000002"),
                                QStringLiteral("1000066"), QStringLiteral("9000001D"),
                                QStringLiteral("1000103"), QStringLiteral("1000023"),
                                QStringLiteral("8000001")};
    const db::Recordset letter = demo.db().query(QStringLiteral(
        "SELECT min(P.IDNum) FROM Medicare.tbMedPatient P JOIN Medicare.tbMedActual A ON A.IDNum = P.IDNum "
        "WHERE upper(trim(P.CaseType)) IN ('A', 'B') AND upper(trim(ifnull(A.CaseType, ''))) <> ''"));
    if (!letter.isEmpty() && claims.count(letter.at(0, 0).toText())) picked.insert(letter.at(0, 0).toText());
    const std::array<QString, 4> shapes = {
        QStringLiteral("SELECT IDNum FROM Medicare.tbMedPatient"),
        QStringLiteral("SELECT IDNum FROM Medicare.tbMedPayment"),
        QStringLiteral("SELECT IDNum FROM Patient_Data.tbOutPatient"),
        QStringLiteral("SELECT IDNum FROM Medicare.tbMedActual WHERE ifnull(PackageID, '1') NOT IN ('', '0', '1')")};
    // And the first claim stored without what its windows could fill in from the hospital's
    // records: an admission without its admitting diagnosis, a case-rate claim without its
    // confinement record, a visit without diagnoses.
    for (const char* none :
         {"SELECT min(IDNum) FROM Medicare.tbMedPatient WHERE AdmittingDiagnosis IS NULL AND IDNum GLOB '[0-9]*' "
          "AND IDNum NOT GLOB '*[^0-9]*'",
          "SELECT IDNum FROM Medicare.tbMedPatient P WHERE NOT EXISTS (SELECT 1 FROM Medicare.tbMedConfinementInfo "
          "F WHERE F.IDNum = P.IDNum) AND IDNum NOT LIKE '%D' ORDER BY IDNum",
          "SELECT min(IDNum) FROM Medicare.tbMedPatient P WHERE IDNum LIKE '%B' AND NOT EXISTS (SELECT 1 FROM "
          "Medicare.tbMedDiagnosis D WHERE D.IDNum = P.IDNum)"}) {
        const db::Recordset rs = demo.db().query(QString::fromLatin1(none));
        for (int r = 0; r < rs.recordCount(); ++r) {
            const auto it = claims.find(rs.at(r, 0).toText());
            if (it == claims.end() || (QByteArray(none).contains("Confinement") && it->second != Kind::CaseRateEntry))
                continue;
            picked.insert(it->first);
            break;
        }
    }
    for (const QString& shape : shapes) {
        std::set<Kind> found;
        const db::Recordset rs = demo.db().query(shape + QStringLiteral(" ORDER BY IDNum"));
        for (int r = 0; r < rs.recordCount(); ++r) {
            const auto it = claims.find(rs.at(r, 0).toText());
            if (it == claims.end() || found.count(it->second)) continue;
            found.insert(it->second);
            picked.insert(it->first);
        }
    }
    return picked;
}

}  // namespace

TEST(TwoClerksOnTheDemo, AStaleWindowOfAnyDemoClaimIsRefusedAndKeepsTheOtherClerksChange) {
    testing_support::DemoSignedIn demo{QString()};
    ASSERT_TRUE(demo.signedIn());
    // The demo's own workstation has the report procedures already.
    entry::registerEntryProcedures(demo.db().procedures());
    reference::registerReferenceProcedures(demo.db().procedures());
    directfiling::registerAllDirectFilingProcedures(demo.db().procedures());
    payments::registerPaymentProcedures(demo.db().procedures());
    testing_support::SecondWorkstation other(demo.context(), demo.folder(), QStringLiteral("CLERK2"),
                                             registerClerksProcedures);
    // Both workstations as start-up leaves them with the supervisor's sign-off off (it has tests
    // of its own).
    for (shared::AppContext* c : {&demo.context(), &other.context()}) {
        c->settings.isAllowUserVerification = false;
        c->settings.isUserVerified = true;
    }
    const std::map<QString, Kind> claims = claimsByKind(demo);
    EXPECT_EQ(claims.at("1000002"), Kind::OldEntry);
    EXPECT_EQ(claims.at("1000022"), Kind::Entry);
    EXPECT_EQ(claims.at("1000066"), Kind::CaseRateEntry);
    EXPECT_EQ(claims.at("9000001D"), Kind::Direct);
    const std::set<QString> picked = claimsOfEveryShape(demo, claims);
    std::map<Kind, int> perKind;

    Windows first;
    std::unique_ptr<Windows> second(other.at([] { return std::make_unique<Windows>(); }));
    testing_support::ClaimSnapshots snapshots(demo.db());
    // The claim each window of the first workstation held last.
    std::map<Kind, QString> shownBefore;
    for (const auto& [id, kind] : claims)
        if (!shownBefore.count(kind)) shownBefore[kind] = id;

    for (const QString& id : picked) {
        const Kind kind = claims.at(id);
        SCOPED_TRACE(id.toStdString());
        ++perKind[kind];
        SaidClerk r;
        ui::ResponderScope scope(r);
        // The claim as the demo made it, never saved since: the second clerk's window is open on it
        // while the first clerk opens it after the claim before and saves it untouched. Neither
        // changed anything, so the second clerk's untouched save goes through too.
        other.at([&] {
            SaidClerk his;
            ui::ResponderScope hisScope(his);
            second->open(kind, id);
        });
        first.open(kind, shownBefore[kind]);
        first.open(kind, id);
        shownBefore[kind] = id;
        ASSERT_TRUE(first.save(kind)) << r.said.join(" | ").toStdString();
        other.at([&] {
            SaidClerk his;
            ui::ResponderScope hisScope(his);
            EXPECT_TRUE(second->save(kind)) << his.said.join(" | ").toStdString();
        });

        // Nobody changes anything: both clerks' untouched saves go through.
        first.open(kind, id);
        other.at([&] {
            SaidClerk his;
            ui::ResponderScope hisScope(his);
            second->open(kind, id);
        });
        r.said.clear();
        EXPECT_TRUE(first.save(kind)) << r.said.join(" | ").toStdString();
        other.at([&] {
            SaidClerk his;
            ui::ResponderScope hisScope(his);
            EXPECT_TRUE(second->save(kind)) << his.said.join(" | ").toStdString();
        });

        // The first clerk's window open again.
        first.open(kind, id);
        // What the window tells on opening (doctors it has no row for) is no refusal.
        r.said.clear();

        // The second clerk opens the claim, types over what the first clerk's window shows and saves.
        const testing_support::ClaimSnapshot before = snapshots.take(id);
        const int row = kind == Kind::Direct ? 5 : 3;
        other.at([&] {
            SaidClerk his;
            ui::ResponderScope hisScope(his);
            second->open(kind, id);
            entry::ClaimPageControls& page = second->page(kind);
            // The direct window keeps the diagnoses on a tab of their own: the clerk clicks it.
            if (kind == Kind::Direct) page.stMed->setCurrentIndex(1);
            if (kind != Kind::Direct)
                typeOver(*second->entryOf(kind).txtFooter, QStringLiteral("REFILED WITH THE MISSING MDR"));
            typeOver(*page.txtAdmDx, QStringLiteral("DENGUE FEVER"));
            typeIntoCell(*page.geDx, row, 1, QStringLiteral("DEHYDRATION"));
            EXPECT_TRUE(second->save(kind)) << his.said.join(" | ").toStdString();
        });
        const testing_support::ClaimSnapshot his = snapshots.take(id);
        ASSERT_FALSE(snapshots.differences(before, his).isEmpty());

        // The first clerk presses Save, untouched: refused with words, nothing stored.
        EXPECT_FALSE(first.save(kind));
        EXPECT_EQ(r.said, QStringList{db::claimChangedWords()});
        EXPECT_EQ(snapshots.differences(his, snapshots.take(id)).join('\n').toStdString(), std::string());

        // Reopened, his window shows the second clerk's change.
        r.said.clear();
        first.open(kind, id);
        EXPECT_EQ(first.page(kind).txtAdmDx->text().trimmed(), "DENGUE FEVER");
        EXPECT_EQ(first.page(kind).geDx->TextMatrix(row, 1).trimmed(), "DEHYDRATION");
        if (kind != Kind::Direct) {
            EXPECT_EQ(first.entryOf(kind).txtFooter->text().trimmed(), "REFILED WITH THE MISSING MDR");
        }
    }
    // Every kind of claim was met.
    EXPECT_EQ(perKind.size(), 4u);
}
