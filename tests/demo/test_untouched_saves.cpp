// Every claim of the demo hospital, at its own site, at ZEK and at GWA, opened after another claim
// in each window that saves it (its generation's entry window or the direct filer's window, and the
// payment list's refund block) and saved untouched, stores nothing new: every stored row of the
// claim stays as it was, but for the columns named below, each with why.

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "demo/DemoHospital.h"
#include "directfiling/frmDirect.h"
#include "directfiling/procedures.h"
#include "entry/acr/frmEntryACR.h"
#include "entry/common/procedures.h"
#include "entry/first/frmOldEntry.h"
#include "entry/second/frmEntry.h"
#include "payments/frmPaymentList.h"
#include "payments/procedures.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"
#include "reference/procedures.h"
#include "reportviewer/procedures.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"
#include "shared/HospitalSettings.h"
#include "shared/procedures.h"
#include "support/ClaimSnapshot.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>

namespace {

// Answers every question as a clerk saving would (Yes, Ok), keeps what was said, and runs what a
// test asks inside a modal window.
class Clerk : public ui::Responder {
  public:
    QStringList messages;
    std::function<void(QDialog&)> inModal;
    ui::Answer message(const ui::MessageRequest& r) override {
        messages << r.text;
        return r.buttons == ui::Buttons::YesNo ? ui::Answer::Yes : ui::Answer::Ok;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    int showModal(QDialog& d) override {
        d.show();  // a window loads its claim as it is shown
        if (inModal) {
            auto run = std::exchange(inModal, {});
            run(d);
        }
        d.hide();
        return QDialog::Rejected;
    }
};

// The demo hospital as scripts/demo.sh makes it, at a site, its billing clerk signed in.
class SweptDemo {
  public:
    explicit SweptDemo(const QString& site) {
        demo::DemoOptions options;
        options.site = site;
        demo::makeDemoHospital(dir_.path(), options);
        ok_ = testing_support::signInOver(scope_.context(), db::Connection::open(dir_.path()),
                                          QStringLiteral("CLERK1"), QStringLiteral("clerk1"));
        db::Connection& c = db();
        shared::registerProcedures(c.procedures());
        reportviewer::registerProcedures(c.procedures());
        entry::registerEntryProcedures(c.procedures());
        reference::registerReferenceProcedures(c.procedures());
        directfiling::registerAllDirectFilingProcedures(c.procedures());
        payments::registerPaymentProcedures(c.procedures());
        shared::LoadHospitalOptions();
        shared::LoadHospitalInfo();
        shared::connectHospitalComponents(c.connectionString());
        // The supervisor's sign-off has tests of its own.
        scope_.context().settings.isAllowUserVerification = false;
        responder_.emplace(clerk);
    }
    bool signedIn() const { return ok_; }
    db::Connection& db() { return scope_.context().db(); }
    shared::AppContext& context() { return scope_.context(); }
    Clerk clerk;

  private:
    QTemporaryDir dir_;
    shared::ContextScope scope_;
    bool ok_ = false;
    std::optional<ui::ResponderScope> responder_;
};

// What an untouched save may write over, each with why; nothing else of the claim may change.
void nameWhatASaveMayWrite(testing_support::ClaimSnapshots& s) {
    s.ignore("tbMedPatient.UserID", "who saved the claim");
    s.ignore("tbMedPatient.UpdateUserID", "who saved the claim");
    s.ignore("tbMedPatient.DateSaved", "when the claim was saved");
    s.ignore("tbMedFooterRemarks.UpdateDate", "when the footer was saved");
    s.ignore("tbMedPaymentAudit.*", "the log of who changed a claim's payments and refund");
    s.ignore("tbMedChargesWork.*", "the window's work table of the claim's charges, made again at each opening");
    s.letNoneBeFilled(
        "the demo maker leaves columns none (NULL) where the window's save stores its empty text, zero or "
        "shown default; to be stored by the demo as the save stores them");
}

enum class Window { OldEntry, Entry, CaseRateEntry, Direct };

// The claims of the demo, each with the window its clerk saves it in.
std::vector<std::pair<QString, Window>> claimsByWindow(SweptDemo& demo) {
    const auto& s = demo.context().settings;
    const QDate forms = s.FormsImplementationDate.date();
    const QDate caseRates = s.ACRFormsImplementationDate.date();
    const db::Recordset rs = demo.db().query(QStringLiteral(
        "SELECT P.IDNum, coalesce(A.AdmDate, O.AdmDate, P.AdmDate) FROM Medicare.tbMedPatient P LEFT JOIN "
        "Patient_Data.tbPatient A ON A.IDNum = P.IDNum LEFT JOIN Patient_Data.tbOutPatient O ON "
        "O.IDNum = P.IDNum ORDER BY P.IDNum"));
    std::vector<std::pair<QString, Window>> claims;
    for (int r = 0; r < rs.recordCount(); ++r) {
        const QString id = rs.at(r, 0).toText();
        const QDate admitted = rs.at(r, 1).toDateTime().date();
        const Window w = id.endsWith(QLatin1Char('D')) ? Window::Direct
                         : admitted < forms            ? Window::OldEntry
                         : admitted < caseRates        ? Window::Entry
                                                       : Window::CaseRateEntry;
        claims.emplace_back(id, w);
    }
    return claims;
}

}  // namespace

// Not yet held: the saves still write over what the demo stores (who files, PaidBy 'MBC' -> 'MHC';
// member type; case type; amounts the demo stores unrounded) and add rows the demo leaves out
// (footer, confinement, claim-entry, relationship rows). Enable once those are mended.
TEST(UntouchedSaves, DISABLED_EveryDemoClaimSavedUntouchedInItsEntryAndRefundBlockStoresNothingNew) {
    for (const QString& site : {QString(), QStringLiteral("ZEK"), QStringLiteral("GWA")}) {
        SCOPED_TRACE(site.isEmpty() ? "the demo's own site" : site.toStdString());
        SweptDemo demo(site);
        ASSERT_TRUE(demo.signedIn());
        testing_support::ClaimSnapshots snapshots(demo.db());
        nameWhatASaveMayWrite(snapshots);
        const auto claims = claimsByWindow(demo);
        ASSERT_GT(claims.size(), 100u);

        // One window of each kind, as the program keeps them, opened claim after claim.
        entry::frmOldEntry oldEntry;
        entry::frmEntry entry;
        entry::frmEntryACR caseRateEntry;
        directfiling::frmDirect direct;
        std::map<Window, QString> shownBefore;
        for (auto it = claims.rbegin(); it != claims.rend(); ++it)
            if (!shownBefore.count(it->second)) shownBefore[it->second] = it->first;

        QStringList changed;
        for (const auto& [id, kind] : claims) {
            // The window holds another claim first.
            const auto open = [&](const QString& which) {
                demo.clerk.messages.clear();
                switch (kind) {
                    case Window::OldEntry:
                    case Window::Entry:
                    case Window::CaseRateEntry: {
                        entry::EntryWindow& w =
                            kind == Window::OldEntry ? static_cast<entry::EntryWindow&>(oldEntry)
                            : kind == Window::Entry  ? static_cast<entry::EntryWindow&>(entry)
                                                     : caseRateEntry;
                        w.setIdNum(which);
                        w.Form_Load();
                        return;
                    }
                    case Window::Direct:
                        direct.setIdNum(which);
                        direct.Form_Load();
                        return;
                }
            };
            const auto save = [&]() -> bool {
                switch (kind) {
                    case Window::Direct:
                        direct.cmdSave_Click();
                        return direct.isSaved;
                    default: {
                        entry::EntryWindow& w =
                            kind == Window::OldEntry ? static_cast<entry::EntryWindow&>(oldEntry)
                            : kind == Window::Entry  ? static_cast<entry::EntryWindow&>(entry)
                                                     : caseRateEntry;
                        w.cmdSave_Click();
                        return w.blnEntrySaved;
                    }
                }
            };
            const testing_support::ClaimSnapshot before = snapshots.take(id);
            open(shownBefore[kind]);
            open(id);
            EXPECT_TRUE(save()) << id.toStdString() << ": " << demo.clerk.messages.join('\n').toStdString();
            shownBefore[kind] = id;
            changed << snapshots.differences(before, snapshots.take(id));

            // The payment list's refund block, opened after the claim before, saved as it opens.
            const testing_support::ClaimSnapshot beforeRefund = snapshots.take(id);
            payments::frmPaymentList& list = payments::frmPaymentList::instance();
            list.setIdNum(id);
            demo.clerk.inModal = [&](QDialog&) {
                list.cmdActivate->click();
                list.cmdSaveRefunded->click();
            };
            ui::showModal(list);
            for (const QString& line : snapshots.differences(beforeRefund, snapshots.take(id)))
                changed << QStringLiteral("refund block: ") + line;
        }
        EXPECT_EQ(changed.join('\n').toStdString(), std::string())
            << changed.size()
            << " differences; let through: " << snapshots.ignored().join("; ").toStdString();
    }
}
