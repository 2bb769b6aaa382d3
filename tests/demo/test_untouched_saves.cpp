// Every claim of the demo hospital, at its own site, at ZEK and at GWA, opened after another claim
// in each window that saves it (its generation's entry window or the direct filer's window, and the
// payment list's refund block) and saved untouched, stores nothing new: every stored row of the
// claim stays as it was, but for the columns named below, each with why; and every transmittal's
// eClaims file is written the same after its claims' untouched saves as before, but for its own number.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QXmlStreamReader>
#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "claimprint/Form2Print.h"
#include "claimprint/procedures.h"
#include "demo/DemoHospital.h"
#include "directfiling/frmDirect.h"
#include "directfiling/frmForm1Entry.h"
#include "directfiling/procedures.h"
#include "entry/acr/frmEntryACR.h"
#include "entry/common/EntryRules.h"
#include "entry/common/OptionCodes.h"
#include "entry/common/procedures.h"
#include "entry/first/frmOldEntry.h"
#include "entry/second/frmEntry.h"
#include "payments/frmDeferredClaims.h"
#include "payments/frmPaymentList.h"
#include "payments/procedures.h"
#include "platform/db/ClaimStamp.h"
#include "platform/db/ClaimTables.h"
#include "platform/hospital/AdmissionNumber.h"
#include "platform/hospital/PickListDialog.h"
#include "platform/db/Connection.h"
#include "platform/hospital/ClaimRecordComputedInputs.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryGrid.h"
#include "reference/PurgeCategories.h"
#include "reference/frmPurging.h"
#include "reference/procedures.h"
#include "reportviewer/ReportGlobals.h"
#include "reportviewer/procedures.h"
#include "shared/AppContext.h"
#include "shared/ClaimDates.h"
#include "shared/HospitalComponents.h"
#include "shared/HospitalSettings.h"
#include "shared/PickWidgets.h"
#include "shared/frmSearch.h"
#include "shared/pick_test_support.h"
#include "shared/procedures.h"
#include "shell/ListModel.h"
#include "shell/frmMedicare.h"
#include "shell/procedures.h"
#include "support/ClaimSnapshot.h"
#include "support/ClerkSteps.h"
#include "support/DemoSignedIn.h"
#include "support/FolderAsMade.h"
#include "support/ProgramAsStarted.h"
#include "support/Property.h"
#include "support/SignedIn.h"
#include "transmittal/eclaims_store.h"
#include "transmittal/frmForTransmittal.h"
#include "transmittal/frmTransmittalReport.h"
#include "transmittal/procedures.h"
#include "transmittal/transmittal_store.h"
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/state.h>

namespace {

using testing_support::typeIntoCell;
using testing_support::typeOver;

bool isClaimWindow(QDialog& d);

// Answers every question as a clerk saving would (Yes, Ok), keeps what was said, and runs what a
// test asks inside a modal window: once, in the next window shown, or in every claim window the
// main window opens while `claimWindow` is set. A window is answered as it was left (accepted
// with OK, say).
class Clerk : public ui::Responder {
  public:
    QStringList messages;
    std::function<void(QDialog&)> inModal;
    std::function<void(QDialog&)> claimWindow;
    ui::Answer message(const ui::MessageRequest& r) override {
        messages << r.text;
        return r.buttons == ui::Buttons::YesNo ? ui::Answer::Yes : ui::Answer::Ok;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    int showModal(QDialog& d) override {
        d.setResult(QDialog::Rejected);
        d.show();  // a window loads its claim as it is shown
        if (inModal) {
            auto run = std::exchange(inModal, {});
            run(d);
        } else if (claimWindow && isClaimWindow(d)) {
            // A copy: a window opened from inside this one sets a hook of its own meanwhile.
            const auto run = claimWindow;
            run(d);
        }
        d.hide();
        return d.result();
    }
};

// The demo hospital at a site, its billing clerk signed in, with what the entry, direct and
// payment windows read loaded.
class SweptDemo : public testing_support::DemoSignedIn {
  public:
    explicit SweptDemo(const QString& site) : DemoSignedIn(site) {
        db::Connection& c = db();
        entry::registerEntryProcedures(c.procedures());
        reference::registerReferenceProcedures(c.procedures());
        directfiling::registerAllDirectFilingProcedures(c.procedures());
        payments::registerPaymentProcedures(c.procedures());
        // The supervisor's sign-off has tests of its own.
        context().settings.isAllowUserVerification = false;
        context().settings.isUserVerified = true;  // as start-up leaves it with the sign-off off
        responder_.emplace(clerk);
    }
    Clerk clerk;

  private:
    std::optional<ui::ResponderScope> responder_;
};

// A stored value's exact text back to what it holds: quotes taken off a text.
QString unquoted(const QString& exact) {
    return exact.size() >= 2 && exact.startsWith(QLatin1Char('\'')) && exact.endsWith(QLatin1Char('\''))
               ? exact.mid(1, exact.size() - 2)
               : exact;
}

// What the claims held before the sweep that tells a change the save is asked to make from a loss:
// which claims are computed, their cases, discharges and who files them.
struct ClaimFacts {
    std::set<QString> computed;  // the claims with a saved computation
    // IDNum -> the discharge a claim stored without one is saved with: the one the hospital
    // recorded for the stay, or, for a visit without one, its admission
    std::map<QString, QDateTime> stayDischarge;
    // IDNum -> the discharge the program's lists and reports read for a claim stored without one
    std::map<QString, QDateTime> listedDischarge;
    std::map<QString, QString> claimCase;  // IDNum -> tbMedPatient.CaseType, empty for none
    std::map<QString, bool> memberFiles;   // IDNum -> who files as the claim's computation says
    explicit ClaimFacts(db::Connection& c) {
        const db::Recordset claims = c.query(QStringLiteral("SELECT IDNum, CaseType FROM Medicare.tbMedPatient"));
        for (int r = 0; r < claims.recordCount(); ++r) {
            const QString id = claims.at(r, 0).toText();
            claimCase[id] = claims.at(r, 1).toText().trimmed();
            const auto inputs = hospital::savedComputationInputs(c, id);
            if (inputs && inputs->memberFiles) memberFiles[id] = *inputs->memberFiles;
        }
        const db::Recordset stays = c.query(QStringLiteral(
            "SELECT P.IDNum, P.AdmDate, coalesce(A.DcrDate, O.DcrDate), O.IDNum IS NOT NULL "
            "FROM Medicare.tbMedPatient P LEFT JOIN Patient_Data.tbPatient A ON A.IDNum = P.IDNum "
            "LEFT JOIN Patient_Data.tbOutPatient O ON O.IDNum = P.IDNum WHERE P.DcrDate IS NULL"));
        for (int r = 0; r < stays.recordCount(); ++r) {
            const QDateTime recorded = stays.at(r, 2).toDateTime();
            if (stays.at(r, 3).toInt() == 1)
                stayDischarge[stays.at(r, 0).toText()] =
                    shared::visitDischarge({}, recorded, stays.at(r, 1).toDateTime());
            else if (recorded.isValid())
                stayDischarge[stays.at(r, 0).toText()] = recorded;
        }
        const db::Recordset listed = c.query(
            QStringLiteral("SELECT P.IDNum, %1 FROM Medicare.tbMedPatient P WHERE P.DcrDate IS NULL")
                .arg(shared::claimDischargeSql(QStringLiteral("P"))));
        for (int r = 0; r < listed.recordCount(); ++r)
            if (!listed.at(r, 1).isNull()) listedDischarge[listed.at(r, 0).toText()] = listed.at(r, 1).toDateTime();
        const db::Recordset computations = c.query(QStringLiteral("SELECT IDNum FROM Medicare.tbMedActual"));
        for (int r = 0; r < computations.recordCount(); ++r) computed.insert(computations.at(r, 0).toText());
    }
};

bool isNoneOrZero(const QString& exact) {
    return exact == QLatin1String("NULL") || exact == QLatin1String("''") || exact == QLatin1String("0") ||
           exact == QLatin1String("'0'") || exact == QLatin1String("0.0");
}

// What an untouched save may write over, each with why; nothing else of the claim may change.
void nameWhatASaveMayWrite(testing_support::ClaimSnapshots& s, const ClaimFacts& facts) {
    s.ignore("tbMedPatient.UserID", "who saved the claim");
    s.ignore("tbMedPatient.UpdateUserID", "who saved the claim");
    s.ignore("tbMedPatient.DateSaved", "when the claim was saved");
    s.ignore("tbMedQualityObjective.*", "the quality objective's stage of a saved entry: who saved it and when");
    s.ignore("tbMedFooterRemarks.UpdateDate", "when the footer was saved");
    s.ignore("tbMedChargesWork.*", "the user's work rows of the claim's charges, emptied and gathered again from the bill at each opening");
    // Columns the demo leaves none (NULL) where the window shows and its save stores its none (the
    // empty text or zero), which every reader takes as none.
    const char* const emptyForNone[] = {"tbMedPatient.FirstICDRVS",
                                        "tbMedPatient.SecondICDRVS",
                                        "tbMedPatient.HospNum",
                                        "tbMedPatient.IllnessCode",
                                        "tbMedPatient.MemberNumber",
                                        "tbMedPatient.RVS",
                                        "tbMedPatient.isCashMeds",
                                        "tbMedPatient.isFiled",
                                        "tbMedPatient.isTBDotsPatient",
                                        "tbMedDiagnosis.ICDCode",
                                        "tbMedDiagnosis.RVSCode",
                                        "tbMedDiagnosis.RelatedOperation",
                                        "tbMedDiagnosis.DateOfOperation",
                                        "tbMedDoctors.ServicePerformed",
                                        "tbMedDoctors.MedicarePF",
                                        "tbMedActual.PackageID",
                                        "tbMedActual.PackageIDSecondary",
                                        "tbMedActual.DrugsOutside",
                                        "tbMedActual.LabOutside"};
    for (const char* column : emptyForNone)
        s.letNoneBeFilled(QLatin1String(column),
                          QStringLiteral("the window's empty value for none, which every reader takes as none"));
    for (const char* part : {"RoomBoard", "Drug", "Others", "OR", "Outside"})
        for (const char* kind : {"Actual", "HospitalClaim", "PatientClaim"})
            s.letNoneBeFilled(QStringLiteral("tbMedClaim.%1%2").arg(QLatin1String(kind), QLatin1String(part)),
                              QStringLiteral("an amount stored as none is saved as the zero shown"));
    // What the window shows for a value the claim does not hold, from the claim's own records: a
    // NULL filled with it, and nothing else.
    const auto fillsNone = [&s](const char* column, const char* reason,
                                std::function<bool(const QString& now)> shown) {
        s.allowChange(QLatin1String(column), QLatin1String(reason),
                      [shown](const QString&, const QString& was, const QString& now) {
                          return was == QLatin1String("NULL") && shown(unquoted(now));
                      });
    };
    fillsNone("tbMedDoctors.DatePerformed",
              "a doctor without a date is stored with the date every reader takes as none (01/01/1900)",
              [](const QString& now) { return now.startsWith(QLatin1String("1900-01-01")); });
    // Values a save fills in over a NULL from what the window shows for the claim, not its none.
    // The admitting diagnosis shown for an admission stored without one is the hospital's.
    s.letNoneBeFilled(QStringLiteral("tbMedPatient.AdmittingDiagnosis"),
                      QStringLiteral("a claim filed without an admitting diagnosis shows and keeps none"));
    fillsNone("tbMedPatient.Age", "the patient's age at admission as the window counts it",
              [](const QString& now) { return now.isEmpty() || now.toInt() >= 0; });
    fillsNone("tbMedDoctors.PatientPF", "the doctor's fee to the patient as the window computes it",
              [](const QString& now) { bool ok = false; now.toDouble(&ok); return now.isEmpty() || ok; });
    for (const char* column : {"tbMedDoctors.IdentityText1", "tbMedDoctors.IdentityText2"})
        fillsNone(column, "the doctor's identity text as the doctors' file gives it",
                  [](const QString&) { return true; });
    for (const char* column : {"tbMedPatient.Street", "tbMedPatient.Barangay", "tbMedPatient.ZipCode"})
        fillsNone(column, "the patient's address as the hospital's record of the visit gives it",
                  [](const QString&) { return true; });
    for (const char* column : {"tbMedActual.PaidBy", "tbMedActual.DocPaidBy"})
        fillsNone(column, "nothing ticked, as the window stores it (ABC)",
                  [](const QString& now) { return now.isEmpty() || now == QLatin1String("ABC"); });
    fillsNone("tbMedPatient.Sex", "the patient's sex as the hospital's record of the visit gives it",
              [](const QString& now) { return now == QLatin1String("M") || now == QLatin1String("F"); });
    fillsNone("tbMedPatient.Condition", "the condition on discharge as the hospital's record of the visit gives it",
              [](const QString& now) { return !now.isEmpty(); });
    // A claim filed without an employer shows none and is saved with none: the member's employer
    // now never goes onto it.
    s.allowChange(QStringLiteral("tbMedPatient.EmployerNum"), QStringLiteral("none saved as the empty text shown"),
                  [](const QString&, const QString& was, const QString& now) {
                      return was == QLatin1String("NULL") && unquoted(now).isEmpty();
                  });
    // Who files: a claim stored without it is saved as its computation says, or as the window's
    // No where it has no computation that says.
    s.allowChange(QStringLiteral("tbMedPatient.IsPTB"),
                  QStringLiteral("who files as the claim's computation says, or No"),
                  [&facts](const QString& id, const QString& was, const QString& now) {
                      if (was != QLatin1String("NULL")) return false;
                      const auto files = facts.memberFiles.find(id);
                      const bool yes = unquoted(now) == QLatin1String("1");
                      return files != facts.memberFiles.end() ? yes == files->second : !yes;
                  });
    // The entry's save writes its case onto the claim's computation: a computation kept without a
    // case takes the claim's own (none, the empty text, where the claim has none).
    s.allowChange(QStringLiteral("tbMedActual.CaseType"),
                  QStringLiteral("the entry's save writes the claim's case onto a computation kept without one"),
                  [&facts](const QString& id, const QString& was, const QString& now) {
                      if (was != QLatin1String("NULL")) return false;
                      const auto own = facts.claimCase.find(id);
                      const QString claim = own == facts.claimCase.end() ? QString() : own->second;
                      return entry::codes::caseOption(unquoted(now)) == entry::codes::caseOption(claim);
                  });
    // A claim stored without a discharge takes its stay's: the hospital's recorded discharge, or,
    // for a visit without one, its admission (the visit ends on the day it began). A stay the
    // hospital has not ended keeps none. Only the very discharge the lists and reports already
    // read for it: what they show does not move.
    s.allowChange(QStringLiteral("tbMedPatient.DcrDate"),
                  QStringLiteral("a claim stored without a discharge is saved with the one every reader "
                                 "already took from its stay: the hospital's recorded discharge, or a visit's "
                                 "admission"),
                  [&facts](const QString& id, const QString& was, const QString& now) {
                      const auto stay = facts.stayDischarge.find(id);
                      const auto listed = facts.listedDischarge.find(id);
                      const QDateTime saved = db::parseDateTime(unquoted(now));
                      return was == QLatin1String("NULL") && stay != facts.stayDischarge.end() &&
                             saved == stay->second && listed != facts.listedDischarge.end() &&
                             saved == listed->second;
                  });

    // Amounts the demo stored with more than centavos: the save stores the centavos shown.
    for (const char* part : {"RoomBoard", "Drug", "Others", "OR", "Outside"})
        for (const char* kind : {"Actual", "HospitalClaim", "PatientClaim"})
            s.allowChange(QStringLiteral("tbMedClaim.%1%2").arg(QLatin1String(kind), QLatin1String(part)),
                          QStringLiteral("amounts rounded to centavos on save"),
                          [](const QString&, const QString& was, const QString& now) {
                              const double a = was.toDouble(), b = now.toDouble();
                              return std::abs(a - b) < 0.005 && std::llround(a * 100) == std::llround(b * 100);
                          });
    // A doctor stored without a name is saved with the look-up's for his code; a stored name stays.
    s.allowChange(QStringLiteral("tbMedDoctors.DoctorName"),
                  QStringLiteral("a doctor stored without a name takes the doctors' look-up's for his code"),
                  [](const QString&, const QString& was, const QString& now) {
                      return (was == QLatin1String("NULL") || unquoted(was).trimmed().isEmpty()) &&
                             !unquoted(now).trimmed().isEmpty();
                  });
    // A relationship code the window does not know has no box to show it in.
    s.allowChange(QStringLiteral("tbMedRelationship.Relationship"),
                  QStringLiteral("a relationship code the window has no box for is saved as none"),
                  [](const QString&, const QString& was, const QString& now) {
                      return unquoted(now).isEmpty() &&
                             !QStringList{"", "M", "S", "C", "P"}.contains(unquoted(was).trimmed());
                  });

    // Rows every entry save stores, where the claim had none: they hold only what the window shows
    // for a claim without them, so nothing stored is replaced.
    s.allowAddedRow(QStringLiteral("tbMedFooterRemarks"), QStringLiteral("the footer remarks, empty, every save stores"),
                    [](const QString&, const std::map<QString, QString>& row) {
                        return isNoneOrZero(row.at(QStringLiteral("FooterRemarks")));
                    });
    s.allowAddedRow(QStringLiteral("tbMedClaim"),
                    QStringLiteral("the claim's amounts, zero where it has none, every save stores"),
                    [](const QString&, const std::map<QString, QString>& row) {
                        for (const auto& [column, value] : row)
                            if (column != QLatin1String("IDNum") && !isNoneOrZero(value)) return false;
                        return true;
                    });
    s.allowAddedRow(QStringLiteral("tbMedClaimEntry"),
                    QStringLiteral("the entry's choices of a claim not yet computed (no case, no package, "
                                   "nothing ticked), which its first computation takes over"),
                    [&facts](const QString& id, const std::map<QString, QString>& row) {
                        if (facts.computed.count(id)) return false;
                        for (const auto& [column, value] : row) {
                            if (column == QLatin1String("IDNum")) continue;
                            if (column.startsWith(QLatin1String("PackageID")) && (value == "1" || isNoneOrZero(value)))
                                continue;
                            if (column.contains(QLatin1String("PaidBy")) && value == QLatin1String("'ABC'")) continue;
                            if (!isNoneOrZero(value)) return false;
                        }
                        return true;
                    });
    s.allowAddedRow(QStringLiteral("tbMedConfinementInfo"),
                    QStringLiteral("a case-rate record of nones only (nothing chosen, ticked, typed or dated)"),
                    [](const QString&, const std::map<QString, QString>& row) {
                        for (const auto& [column, value] : row) {
                            if (column == QLatin1String("IDNum")) continue;
                            if (column == QLatin1String("NewbornCarePackge") && value == QLatin1String("'ABC'")) continue;
                            if (!isNoneOrZero(value)) return false;
                        }
                        return true;
                    });
}

// The eClaims file of every transmittal of the demo, as the program writes it, each file's own
// number (drawn afresh at each writing) left out; a transmittal the file refuses holds its error.
std::map<QString, QString> eClaimsFiles(SweptDemo& demo) {
    if (!demo.db().procedures().contains(QStringLiteral("Medicare.MedicRep_PatientXML")))
        transmittal::registerTransmittalProcedures(demo.db().procedures());
    std::map<QString, QString> files;
    const db::Recordset sent = demo.db().query(QStringLiteral(
        "SELECT DISTINCT TransmittalNum FROM Medicare.tbMedPatient WHERE trim(ifnull(TransmittalNum, '')) <> ''"));
    static const QRegularExpression number(QStringLiteral("pHospitalTransmittalNo=\"[^\"]*\""));
    for (int r = 0; r < sent.recordCount(); ++r) {
        const QString transmittal = sent.at(r, 0).toText();
        try {
            // What its file would hold, read as the file is written, without taking a number.
            files[transmittal] =
                QString::fromUtf8(transmittal::eClaimsDocument(transmittal::TransmittalPick{transmittal, {}},
                                                               QStringLiteral("000000000000000000")))
                    .remove(number);
        } catch (const std::exception& e) {
            files[transmittal] = QStringLiteral("refused: ") + QString::fromUtf8(e.what());
        }
    }
    return files;
}

// The first element two writings of a file differ in, each side as written.
QString firstDifference(const QString& before, const QString& after) {
    const QStringList a = before.split(QLatin1Char('<')), b = after.split(QLatin1Char('<'));
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QString x = i < a.size() ? a.at(i) : QString(), y = i < b.size() ? b.at(i) : QString();
        if (x != y) return QStringLiteral("<%1 -> <%2").arg(x.trimmed(), y.trimmed());
    }
    return {};
}

enum class Window { OldEntry, Entry, CaseRateEntry, Direct };

// One entry window of each generation, as the program keeps them from one claim to the next.
struct EntryWindows {
    entry::frmOldEntry old;
    entry::frmEntry second;
    entry::frmEntryACR caseRate;
    entry::EntryWindow& of(Window kind) {
        return kind == Window::OldEntry ? static_cast<entry::EntryWindow&>(old)
               : kind == Window::Entry  ? static_cast<entry::EntryWindow&>(second)
                                        : caseRate;
    }
};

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

TEST(UntouchedSaves, EveryDemoClaimSavedUntouchedInItsEntryAndRefundBlockStoresNothingNew) {
    for (const QString& site : {QString(), QStringLiteral("ZEK"), QStringLiteral("GWA")}) {
        SCOPED_TRACE(site.isEmpty() ? "the demo's own site" : site.toStdString());
        SweptDemo demo(site);
        ASSERT_TRUE(demo.signedIn());
        testing_support::ClaimSnapshots snapshots(demo.db());
        const ClaimFacts facts(demo.db());
        nameWhatASaveMayWrite(snapshots, facts);
        const auto claims = claimsByWindow(demo);
        ASSERT_GT(claims.size(), 100u);

        // One window of each kind, as the program keeps them, opened claim after claim.
        EntryWindows entries;
        directfiling::frmDirect direct;
        std::map<Window, QString> shownBefore;
        for (auto it = claims.rbegin(); it != claims.rend(); ++it)
            if (!shownBefore.count(it->second)) shownBefore[it->second] = it->first;

        // What every transmittal sent: the same before and after its claims' untouched saves.
        const std::map<QString, QString> sentBefore = eClaimsFiles(demo);
        ASSERT_GT(std::count_if(sentBefore.begin(), sentBefore.end(),
                                [](const auto& f) { return f.second.contains(QLatin1String("<CF2")); }),
                  100);

        QStringList changed;
        for (const auto& [id, kind] : claims) {
            // The window holds another claim first.
            const auto open = [&](const QString& which) {
                demo.clerk.messages.clear();
                switch (kind) {
                    case Window::OldEntry:
                    case Window::Entry:
                    case Window::CaseRateEntry: {
                        entry::EntryWindow& w = entries.of(kind);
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
                        entry::EntryWindow& w = entries.of(kind);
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
            // The claim as the save left it: what the refund block starts from too.
            const testing_support::ClaimSnapshot beforeRefund = snapshots.take(id);
            changed << snapshots.differences(before, beforeRefund);

            // The payment list's refund block, opened after the claim before, saved as it opens.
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
        for (const auto& [transmittal, file] : eClaimsFiles(demo))
            if (file != sentBefore.at(transmittal))
                changed << QStringLiteral("eClaims file of %1: %2")
                               .arg(transmittal, firstDifference(sentBefore.at(transmittal), file));
        EXPECT_EQ(changed.join('\n').toStdString(), std::string())
            << changed.size()
            << " differences; let through: " << snapshots.ignored().join("; ").toStdString();
    }
}

namespace {

// The transmittal categories whose lists hold each claim at QEL: the picker's lists of the claims
// ready for a transmittal, and the lists of the claims transmitted (or refiled) on a day, each
// asked of every category of its member type as the transmittal window asks it. `only` limits the
// transmitted lists to the days of those claims.
std::map<QString, QStringList> categoriesListing(db::Connection& c, const QStringList& only = {}) {
    std::map<QString, QStringList> held;
    const char* const types[] = {"SSS", "GSIS"};
    for (int t = 0; t < 2; ++t) {
        for (int option = 0; option < 3; ++option) {
            transmittal::TransmittalKind kind;
            kind.site = QStringLiteral("QEL");
            kind.typeIndex = t;
            kind.typeText = QLatin1String(types[t]);
            kind.subTypeOption = option;
            const QString category = transmittal::memberSubType(kind);
            transmittal::PickerRequest picker;
            picker.site = kind.site;
            picker.memberType = transmittal::memberTypeNumber(kind);
            picker.memberSubType = category;
            const db::Recordset ready = transmittal::claimsForTransmittal(picker);
            for (int r = 0; r < ready.recordCount(); ++r)
                held[ready.at(r, QStringLiteral("IdNum")).toText()] << QStringLiteral("ready ") + category;
        }
    }
    // Each day and kind the claims were transmitted (or refiled) under.
    const QString sql = QStringLiteral(
        "SELECT DISTINCT date(%1), ifnull(%2, 1), ifnull(BatchType, 'O'), claimMemberType(MemberType) FROM "
        "Medicare.tbMedPatient WHERE %3 = 1 AND claimMemberType(MemberType) IN ('1', '2')");
    for (const bool refiled : {false, true}) {
        QString days = sql.arg(QLatin1String(refiled ? "RefiledDate" : "TransDate"),
                               QLatin1String(refiled ? "RefiledBatch" : "TransBatch"),
                               QLatin1String(refiled ? "TagRefiled" : "TagTransmittal"));
        db::Params params;
        if (!only.isEmpty()) {
            days += QStringLiteral(" AND IDNum IN (%1)").arg(QStringList(only.size(), QStringLiteral("?")).join(','));
            for (const QString& id : only) params.push_back(id);
        }
        const db::Recordset groups = c.query(days, params);
        for (int g = 0; g < groups.recordCount(); ++g) {
            transmittal::TransmittalKind kind;
            kind.site = QStringLiteral("QEL");
            kind.refiled = refiled;
            kind.patientOption = groups.at(g, 1).toInt() - 1;
            const QString letter = groups.at(g, 2).toText();
            kind.direct = letter == QLatin1String("D");
            kind.batchOption = QStringLiteral("HCROT").indexOf(letter);
            kind.typeIndex = groups.at(g, 3).toInt() - 1;
            kind.typeText = QLatin1String(types[kind.typeIndex]);
            const QDate day = QDate::fromString(groups.at(g, 0).toText(), Qt::ISODate);
            for (int option = 0; option < 3; ++option) {
                kind.subTypeOption = option;
                const QString category = transmittal::memberSubType(kind);
                const db::Recordset listed = transmittal::transmittedList(kind, day, true);
                for (int r = 0; r < listed.recordCount(); ++r)
                    held[listed.at(r, 0).toText()]
                        << (refiled ? QStringLiteral("refiled ") : QStringLiteral("sent ")) + category;
            }
        }
    }
    return held;
}

}  // namespace

// At QEL a claim of an SSS or GSIS member is in the one transmittal category its window shows, a
// claim stored without one in Employed: every computed claim waiting for a transmittal is in one
// category's list, every transmitted claim in one category's list of its day, and a claim of each
// window and stored category, opened after another claim, shows that category and saved untouched
// stores nothing new and stays in that list.
TEST(UntouchedSaves, AtQelEveryClaimIsInTheOneTransmittalCategoryItsWindowShows) {
    SweptDemo demo(QStringLiteral("QEL"));
    ASSERT_TRUE(demo.signedIn());
    transmittal::registerTransmittalProcedures(demo.db().procedures());
    const std::map<QString, QStringList> held = categoriesListing(demo.db());

    const db::Recordset claims = demo.db().query(QStringLiteral(
        "SELECT P.IDNum, ifnull(P.TransMemberType, ''), ifnull(P.TagTransmittal, 0) = 1 OR ifnull(P.TagRefiled, 0) "
        "= 1 OR EXISTS (SELECT 1 FROM Medicare.tbMedActual A WHERE A.IDNum = P.IDNum) FROM Medicare.tbMedPatient P "
        "WHERE claimMemberType(P.MemberType) IN ('1', '2') ORDER BY P.IDNum"));
    QStringList wrong;
    int listedClaims = 0, storedWithout = 0;
    for (int r = 0; r < claims.recordCount(); ++r) {
        const QString id = claims.at(r, 0).toText();
        if (!claims.at(r, 2).toBool()) continue;  // neither computed nor transmitted: in no list yet
        ++listedClaims;
        if (claims.at(r, 1).toText().isEmpty()) ++storedWithout;
        const auto it = held.find(id);
        QStringList categories;
        if (it != held.end())
            for (const QString& in : it->second) categories << in.section(QLatin1Char(' '), 1);
        categories.removeDuplicates();
        if (categories.size() != 1) wrong << id + QStringLiteral(": ") + (it == held.end() ? QString() : it->second.join(','));
    }
    EXPECT_GT(storedWithout, 100);
    EXPECT_GT(listedClaims, 150);
    EXPECT_EQ(wrong.join('\n').toStdString(), std::string());

    // A claim of each window and each stored category, in the window that saves it.
    std::map<std::pair<Window, QString>, QString> sample;
    for (const auto& [id, kind] : claimsByWindow(demo)) {
        const auto it = held.find(id);
        if (it == held.end()) continue;
        const QString stored =
            demo.db().query(QStringLiteral("SELECT ifnull(TransMemberType, '') FROM Medicare.tbMedPatient WHERE IDNum = ?"), {id})
                .at(0, 0)
                .toText();
        sample.emplace(std::make_pair(kind, stored), id);
    }
    // The entry windows' claims; a direct filer is in no transmittal list, no computation window
    // listing it (its own window keeps its category: the direct filers' clerks-changes tests).
    ASSERT_GE(sample.size(), 3u);
    EntryWindows entries;
    directfiling::frmDirect direct;
    std::map<Window, QString> shownBefore;
    for (const auto& [id, kind] : claimsByWindow(demo)) shownBefore[kind] = id;
    testing_support::ClaimSnapshots snapshots(demo.db());
    const ClaimFacts facts(demo.db());
    nameWhatASaveMayWrite(snapshots, facts);
    QStringList sampled, changed;
    for (const auto& [key, id] : sample) {
        const Window kind = key.first;
        SCOPED_TRACE(id.toStdString());
        sampled << id;
        const testing_support::ClaimSnapshot before = snapshots.take(id);
        entry::MemberFrameControls* boxes = nullptr;
        bool saved = false;
        if (kind == Window::Direct) {
            direct.setIdNum(shownBefore[kind]);
            direct.Form_Load();
            direct.setIdNum(id);
            direct.Form_Load();
            boxes = &direct;
        } else {
            entry::EntryWindow& w = entries.of(kind);
            w.setIdNum(shownBefore[kind]);
            w.Form_Load();
            w.setIdNum(id);
            w.Form_Load();
            boxes = &w;
        }
        shownBefore[kind] = id;
        int shown = -1;
        for (int o = 0; o < 3; ++o)
            if (boxes->optOptions[static_cast<std::size_t>(o)]->isChecked()) shown = o;
        const QString category = held.at(id).front().section(QLatin1Char(' '), 1);
        EXPECT_EQ(shown, QStringLiteral("EPS").indexOf(category == QLatin1String("I") ? QStringLiteral("S") : category))
            << "stored '" << key.second.toStdString() << "', listed " << category.toStdString();
        if (kind == Window::Direct) {
            direct.cmdSave_Click();
            saved = direct.isSaved;
        } else {
            entries.of(kind).cmdSave_Click();
            saved = entries.of(kind).blnEntrySaved;
        }
        EXPECT_TRUE(saved) << demo.clerk.messages.join('\n').toStdString();
        changed << snapshots.differences(before, snapshots.take(id));
    }
    EXPECT_EQ(changed.join('\n').toStdString(), std::string());
    // Saved untouched, each stays in the list that held it.
    const std::map<QString, QStringList> after = categoriesListing(demo.db(), sampled);
    for (const QString& id : sampled) {
        const auto it = after.find(id);
        ASSERT_NE(it, after.end()) << id.toStdString();
        EXPECT_EQ(it->second.join(',').toStdString(), held.at(id).join(',').toStdString()) << id.toStdString();
    }
}

namespace {

// Opens a claim in its entry window after the last claim of that window and saves it untouched;
// answers whether the window saved it.
bool saveUntouchedAfterAnother(SweptDemo& demo, const QString& id) {
    const auto claims = claimsByWindow(demo);
    const auto it = std::find_if(claims.begin(), claims.end(), [&](const auto& c) { return c.first == id; });
    if (it == claims.end() || it->second == Window::Direct) return false;
    QString before;
    for (const auto& [other, kind] : claims)
        if (kind == it->second && other != id) before = other;
    EntryWindows entries;
    entry::EntryWindow& w = entries.of(it->second);
    w.setIdNum(before);
    w.Form_Load();
    w.setIdNum(id);
    w.Form_Load();
    w.cmdSave_Click();
    return w.blnEntrySaved;
}

// The stay a claim is sent with in an eClaims file: its CF2's admission and discharge, each as the
// file writes them ("MM-dd-yyyy HH:mm"), and whether the file holds the claim's CF2 at all.
struct SentStay {
    QString admitted, discharged;
    bool sent = false;
};

SentStay sentStay(const QString& path, const QString& id) {
    SentStay stay;
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) return stay;
    QXmlStreamReader reader(&in);
    bool inClaim = false;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) continue;
        const auto a = reader.attributes();
        if (reader.name() == QLatin1String("CLAIM")) inClaim = a.value("pClaimNumber") == id;
        if (!inClaim || reader.name() != QLatin1String("CF2")) continue;
        const auto at = [&](const char* date, const char* time) {
            return (a.value(QLatin1String(date)).toString() + u' ' + a.value(QLatin1String(time)).toString())
                .trimmed();
        };
        stay.admitted = at("pAdmissionDate", "pAdmissionTime");
        stay.discharged = at("pDischargeDate", "pDischargeTime");
        stay.sent = !reader.hasError();
    }
    if (reader.hasError()) stay.sent = false;
    return stay;
}

}  // namespace

// A visit of the demo whose claim and hospital record hold no discharge is sent in its
// transmittal's eClaims file with the discharge its entry window shows and saves, not before its
// admission: the file is the same before and after the claim is opened after another claim and
// saved untouched, and sends what the claim then stores. At the demo's own site and at GWA, whose
// clerks set the times.
TEST(UntouchedSaves, AVisitWithoutADischargeIsSentDischargedNoEarlierThanAdmitted) {
    for (const QString& site : {QString(), QStringLiteral("GWA")}) {
        SCOPED_TRACE(site.isEmpty() ? "the demo's own site" : site.toStdString());
        SweptDemo demo(site);
        ASSERT_TRUE(demo.signedIn());
        transmittal::registerTransmittalProcedures(demo.db().procedures());
        const db::Recordset visits = demo.db().query(QStringLiteral(
            "SELECT P.IDNum, P.TransmittalNum FROM Medicare.tbMedPatient P JOIN Patient_Data.tbOutPatient O "
            "ON O.IDNum = P.IDNum WHERE O.DcrDate IS NULL AND (P.DcrDate IS NULL OR P.DcrDate < '1901') "
            "AND ifnull(P.TransmittalNum, '') <> '' ORDER BY P.IDNum"));
        ASSERT_GT(visits.recordCount(), 0);
        for (int v = 0; v < visits.recordCount(); ++v) {
            const QString id = visits.at(v, 0).toText();
            SCOPED_TRACE(id.toStdString());
            QTemporaryDir before;
            const SentStay unsaved =
                sentStay(transmittal::writeEClaimsFile(before.path(), visits.at(v, 1).toText()).path, id);
            ASSERT_TRUE(saveUntouchedAfterAnother(demo, id)) << demo.clerk.messages.join('\n').toStdString();

            QTemporaryDir program;
            const transmittal::EClaimsFile file =
                transmittal::writeEClaimsFile(program.path(), visits.at(v, 1).toText());
            const SentStay stay = sentStay(file.path, id);
            ASSERT_TRUE(stay.sent);
            EXPECT_EQ(stay.discharged, unsaved.discharged);
            EXPECT_EQ(
                stay.discharged,
                demo.db()
                    .query(QStringLiteral("SELECT DcrDate FROM Medicare.tbMedPatient WHERE IDNum = ?"), {id})
                    .at(0, 0)
                    .toDateTime()
                    .toString(QStringLiteral("MM-dd-yyyy HH:mm")));
            const auto read = [](const QString& t) {
                return QDateTime::fromString(t, QStringLiteral("MM-dd-yyyy HH:mm"));
            };
            ASSERT_TRUE(read(stay.admitted).isValid());
            ASSERT_TRUE(read(stay.discharged).isValid());
            EXPECT_GE(read(stay.discharged), read(stay.admitted));
        }
    }
}

// The demo's transmitted visit 5000017B, stored with no discharge, ends alike wherever it is read:
// its Form II and its eClaims file print the discharge its entry window shows and saves, before
// and after an untouched save. At YARC, whose transmittal rows read the discharge the same way.
TEST(UntouchedSaves, AVisitsDischargeReadsTheSameOnFormTwoAndInTheFile) {
    SweptDemo demo(QStringLiteral("YARC"));
    ASSERT_TRUE(demo.signedIn());
    transmittal::registerTransmittalProcedures(demo.db().procedures());
    shell::registerProcedures(demo.db().procedures());
    claimprint::registerClaimPrintProcedures(demo.db().procedures());
    QTemporaryDir program;
    demo.context().programFolder = program.path();
    QDir(program.path()).mkpath(QStringLiteral("Reports"));
    for (const QString& f : QDir(QStringLiteral(MEDICARE_REPORTS_DIR)).entryList({QStringLiteral("*.rpt")}))
        QFile::copy(QDir(QStringLiteral(MEDICARE_REPORTS_DIR)).filePath(f),
                    QDir(program.path()).filePath(QStringLiteral("Reports/") + f));
    const QString id = QStringLiteral("5000017B");
    const db::Recordset claim = demo.db().query(
        QStringLiteral("SELECT TransmittalNum, DcrDate FROM Medicare.tbMedPatient WHERE IDNum = ?"), {id});
    ASSERT_EQ(claim.recordCount(), 1);
    ASSERT_FALSE(claim.at(0, 0).toText().isEmpty());
    ASSERT_TRUE(claim.at(0, 1).isNull() || claim.at(0, 1).toText() < QStringLiteral("1901"));

    // The discharge as each reader prints it, "MM/dd/yyyy hh:mm AP".
    struct Readings {
        QString formTwo, file;
    };
    const auto read = [&] {
        Readings r;
        demo.clerk.messages.clear();
        demo.clerk.inModal = [&](QDialog& d) {
            ASSERT_EQ(d.objectName(), QStringLiteral("frmViewForm2"));
            ASSERT_TRUE(reportviewer::Form2Report());
            const auto& fields = reportviewer::Form2Report()->ParameterFields();
            r.formTwo =
                (fields.at(24).value().toString() + u' ' + fields.at(26).value().toString()).trimmed();
        };
        claimprint::PrintClaimForm2(id, 3, 0);
        EXPECT_FALSE(r.formTwo.isEmpty()) << demo.clerk.messages.join('\n').toStdString();

        QTemporaryDir folder;
        const SentStay sent =
            sentStay(transmittal::writeEClaimsFile(folder.path(), claim.at(0, 0).toText()).path, id);
        EXPECT_TRUE(sent.sent);
        r.file = QDateTime::fromString(sent.discharged, QStringLiteral("MM-dd-yyyy HH:mm"))
                     .toString(QStringLiteral("MM/dd/yyyy hh:mm AP"));
        return r;
    };
    const Readings before = read();
    EXPECT_EQ(before.formTwo, before.file);

    ASSERT_TRUE(saveUntouchedAfterAnother(demo, id)) << demo.clerk.messages.join('\n').toStdString();
    const Readings after = read();
    EXPECT_EQ(after.formTwo, before.formTwo);
    EXPECT_EQ(after.file, before.file);
    EXPECT_EQ(demo.db()
                  .query(QStringLiteral("SELECT DcrDate FROM Medicare.tbMedPatient WHERE IDNum = ?"), {id})
                  .at(0, 0)
                  .toDateTime()
                  .toString(QStringLiteral("MM/dd/yyyy hh:mm AP")),
              before.file);
}

// The discharge a window made new for the claim shows in its generation's entry window.
QDate entryShownDischarge(SweptDemo& demo, const QString& id) {
    const auto claims = claimsByWindow(demo);
    const auto it = std::find_if(claims.begin(), claims.end(), [&](const auto& c) { return c.first == id; });
    if (it == claims.end() || it->second == Window::Direct) return {};
    EntryWindows entries;
    entry::EntryWindow& w = entries.of(it->second);
    w.setIdNum(id);
    w.Form_Load();
    return w.dtpDcr->date();
}

// At YARC the transmittal window lists each claim with its confinement ("admission - discharge"):
// the demo's visit 5000017B, stored with no discharge, returned by the insurer and picked for its
// refiling in the transmittal window, is listed ending on the day its entry window shows and its
// eClaims file sends, before and after an untouched save.
TEST(UntouchedSaves, TheYarcTransmittalListsAVisitEndingOnTheDayItsEntryShows) {
    SweptDemo demo(QStringLiteral("YARC"));
    ASSERT_TRUE(demo.signedIn());
    transmittal::registerTransmittalProcedures(demo.db().procedures());
    shell::registerProcedures(demo.db().procedures());
    const QString id = QStringLiteral("5000017B");
    const db::Recordset claim = demo.db().query(
        QStringLiteral("SELECT TransmittalNum, DcrDate FROM Medicare.tbMedPatient WHERE IDNum = ?"), {id});
    ASSERT_EQ(claim.recordCount(), 1);
    ASSERT_TRUE(claim.at(0, 1).isNull() || claim.at(0, 1).toText() < QStringLiteral("1901"));
    const auto sentDischarge = [&] {
        QTemporaryDir folder;
        const SentStay sent =
            sentStay(transmittal::writeEClaimsFile(folder.path(), claim.at(0, 0).toText()).path, id);
        EXPECT_TRUE(sent.sent);
        return QDateTime::fromString(sent.discharged, QStringLiteral("MM-dd-yyyy HH:mm")).date();
    };
    const QDate shown = entryShownDischarge(demo, id);
    ASSERT_TRUE(shown.isValid());
    EXPECT_EQ(sentDischarge(), shown);
    ASSERT_TRUE(saveUntouchedAfterAnother(demo, id)) << demo.clerk.messages.join('\n').toStdString();
    EXPECT_EQ(entryShownDischarge(demo, id), shown);
    EXPECT_EQ(sentDischarge(), shown);

    // The insurer returns the claim: tagged in the return window, "&Save" pressed.
    payments::followup::frmDeferredClaims& returned = payments::followup::frmDeferredClaims::instance();
    returned.setIdNum(id);
    demo.clerk.inModal = [&](QDialog&) { returned.cmdSave->click(); };
    ui::showModal(returned);
    // The demo sent the visit through eClaims; a claim with an eClaims tracking number is refused at
    // the transmittal's add, as no work list shows it waiting. Refiled on paper here: without one.
    demo.db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET TrackingNumber = NULL WHERE IDNum = ?"),
                      {id});
    // Its refiling: "Refiled" ticked, the claim's member type picked, "For Transmittal" pressed and
    // the claim's row clicked in the list of claims to refile.
    transmittal::frmTransmittalReport& w = transmittal::frmTransmittalReport::instance();
    w.Form_Load();
    if (!w.chkRefiled->isChecked()) w.chkRefiled->click();
    const int type =
        demo.db()
            .query(QStringLiteral("SELECT CAST(ifnull(MemberType, '1') AS INTEGER) FROM Medicare.tbMedPatient "
                                  "WHERE IDNum = ?"),
                   {id})
            .at(0, 0)
            .toInt();
    ASSERT_TRUE(type >= 1 && type <= w.cmbType->count());
    w.cmbType->setCurrentIndex(type - 1);
    emit w.cmbType->activated(type - 1);
    // The row the clerk's click puts in the transmittal's list, as he sees it beside the list.
    bool listed = false;
    QString confinement;
    demo.clerk.inModal = [&](QDialog& d) {
        auto& picker = static_cast<transmittal::frmForTransmittal&>(d);
        QTableWidget* grid = picker.grdForTransmittal;
        for (int r = 0; r < grid->rowCount() && !listed; ++r) {
            if (shared::cellText(*grid, r, 1).trimmed() != id) continue;
            listed = true;
            grid->scrollToItem(grid->item(r, 1));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                              grid->visualItemRect(grid->item(r, 1)).center());
            for (int e = 0; e < w.flexMSHEntry->rowCount(); ++e)
                if (shared::cellText(*w.flexMSHEntry, e, 1).trimmed() == id)
                    confinement = shared::cellText(*w.flexMSHEntry, e, 5);
        }
        picker.cmdExit->click();
    };
    // The lists of claims to refile, one after another (all case rates, medical, procedural), until
    // one lists the claim.
    demo.clerk.messages.clear();
    for (const int mode : {3, 0, 1}) {
        if (listed) break;
        w.OptCaseType[static_cast<std::size_t>(mode)]->click();
        ASSERT_TRUE(w.cmdForTransmittal->isEnabled());
        const auto pick = demo.clerk.inModal;
        w.cmdForTransmittal->click();
        demo.clerk.inModal = pick;
    }
    demo.clerk.inModal = {};
    ASSERT_TRUE(listed) << demo.clerk.messages.join('\n').toStdString();
    const QStringList days = confinement.split(QStringLiteral(" - "));
    ASSERT_EQ(days.size(), 2) << confinement.toStdString() << demo.clerk.messages.join('\n').toStdString();
    EXPECT_EQ(QDate::fromString(days.at(1), QStringLiteral("MM/dd/yyyy")), shown);
    w.hide();
}

// An admission of the demo neither its claim nor the hospital records as discharged, opened after
// another claim in its entry window and saved untouched, keeps no discharge, and its eClaims file
// sends its admission and no discharge: a stay not over has none to send. At the demo's own site
// and at GWA.
TEST(UntouchedSaves, AnAdmissionNotYetDischargedIsSentWithoutADischarge) {
    for (const QString& site : {QString(), QStringLiteral("GWA")}) {
        SCOPED_TRACE(site.isEmpty() ? "the demo's own site" : site.toStdString());
        SweptDemo demo(site);
        ASSERT_TRUE(demo.signedIn());
        transmittal::registerTransmittalProcedures(demo.db().procedures());
        const db::Recordset stays = demo.db().query(QStringLiteral(
            "SELECT P.IDNum FROM Medicare.tbMedPatient P JOIN Patient_Data.tbPatient A ON A.IDNum = P.IDNum "
            "WHERE A.DcrDate IS NULL AND P.DcrDate IS NULL AND ifnull(P.MemberNumber, '') <> '' ORDER BY "
            "P.IDNum"));
        ASSERT_GT(stays.recordCount(), 0);
        // A transmittal of the demo, to put the claims on.
        const db::Recordset sent =
            demo.db().query(QStringLiteral("SELECT TransmittalNum, TransDate FROM Medicare.tbMedPatient "
                                           "WHERE ifnull(TransmittalNum, '') <> '' "
                                           "ORDER BY IDNum LIMIT 1"));
        ASSERT_EQ(sent.recordCount(), 1);
        const QString number = sent.at(0, 0).toText();
        for (int s = 0; s < stays.recordCount(); ++s) {
            const QString id = stays.at(s, 0).toText();
            SCOPED_TRACE(id.toStdString());
            ASSERT_TRUE(saveUntouchedAfterAnother(demo, id)) << demo.clerk.messages.join('\n').toStdString();
            EXPECT_TRUE(
                demo.db()
                    .query(QStringLiteral("SELECT DcrDate FROM Medicare.tbMedPatient WHERE IDNum = ?"), {id})
                    .at(0, 0)
                    .isNull());
            demo.db().execute(
                QStringLiteral(
                    "UPDATE Medicare.tbMedPatient SET TransmittalNum = ?, TransDate = ?, TagTransmittal = 1 "
                    "WHERE IDNum = ?"),
                {number, sent.at(0, 1), id});
        }
        // The file names a doctor without an accreditation number before anything is written: the
        // hospital enters one for each such doctor of the demo first, as it asks, in his file and on
        // the claims that keep his number empty.
        demo.db().execute(
            QStringLiteral("UPDATE Build_File.tbcoDoctor SET DodaRuzudeNum = '1101-0000000-' || "
                           "DoctorID WHERE trim(ifnull(DodaRuzudeNum, '')) = ''"));
        demo.db().execute(
            QStringLiteral("UPDATE Medicare.tbMedDoctors SET IdentityText1 = (SELECT B.DodaRuzudeNum FROM "
                           "Build_File.tbcoDoctor B "
                           "WHERE B.DoctorID = tbMedDoctors.DocCode) WHERE IdentityText1 IS NOT NULL AND "
                           "trim(IdentityText1) = ''"));
        QTemporaryDir program;
        const transmittal::EClaimsFile file = transmittal::writeEClaimsFile(program.path(), number);
        for (int s = 0; s < stays.recordCount(); ++s) {
            const QString id = stays.at(s, 0).toText();
            SCOPED_TRACE(id.toStdString());
            const SentStay stay = sentStay(file.path, id);
            ASSERT_TRUE(stay.sent);
            EXPECT_TRUE(QDateTime::fromString(stay.admitted, QStringLiteral("MM-dd-yyyy HH:mm")).isValid())
                << stay.admitted.toStdString();
            EXPECT_EQ(stay.discharged, QString());
        }
    }
}

// ---- A clerk's steps in generated orders over the entry windows of the three generations and the
// direct filer's window: open a claim from the main window's posted list, open another, type into a
// member box or clear it, pick a member from the members' list, add and remove a diagnosis or a
// doctor, change the discharge, save, close without saving; the member's Form 1 saved in the Form 1
// window; and, between his opening and his save, a second clerk's work on the claim at his own
// workstation: the member's Form 1 saved, the claim's receipt recorded, its Parts III and IV or
// its batch letter printed, the claim's refiling tagged in the transmittal
// window, the claim purged in the purging window or, a direct filer, deleted from the main window's
// posted list. After every step: a save is refused with words, storing nothing, whenever the
// second clerk changed or removed the claim since the window opened, and says so only then;
// otherwise it goes through (or the window's own checks refuse what was typed); a claim saved and
// opened again from the list shows what is stored, as a window made new for it shows it; no row of
// another claim or of the members' file moves unless the clerk changed it in the window saved, or
// the second clerk did; the members' file takes exactly what was typed in the window saved; an
// untouched save stores nothing new. The second clerk works in a program of his own on the
// demo's folder, and every order starts from the demo as it was made, put back at both
// workstations.

namespace {

// Every row of the members' and employers' files, one line each, by member number.
std::map<QString, QString> membersFile(db::Connection& c) {
    std::map<QString, QString> rows;
    const db::Recordset m = c.query(QStringLiteral(
        "SELECT MemberNumber, ifnull(MemberType, '') || '|' || ifnull(LastName, '') || '|' || "
        "ifnull(FirstName, "
        "'') || '|' || ifnull(MiddleName, '') || '|' || ifnull(Street, '') || '|' || ifnull(Barangay, '') || "
        "'|' || ifnull(ZipCode, '') || '|' || ifnull(BirthDate, '') || '|' || ifnull(EmployerNum, '') FROM "
        "Medicare.tbMedMember"));
    for (int r = 0; r < m.recordCount(); ++r) rows[m.at(r, 0).toText()] = m.at(r, 1).toText();
    const db::Recordset e = c.query(QStringLiteral(
        "SELECT 'employer ' || EmployerNum, ifnull(EmployerName, '') || '|' || ifnull(EmployerAddress, '') "
        "FROM Medicare.tbMedEmployer"));
    for (int r = 0; r < e.recordCount(); ++r) rows[e.at(r, 0).toText()] = e.at(r, 1).toText();
    return rows;
}

// Every stored row of one claim, in every table keyed by the claim's number, as text: what no
// other claim's window may move. The user's work rows of a claim's charges, gathered again at each
// opening, and the payments' audit log are left out.
class ClaimRows {
  public:
    explicit ClaimRows(db::Connection& c) : c_(c) {
        for (const char* file : {"Medicare", "Billing", "Patient_Data"}) {
            const db::Recordset tables =
                c.query(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table'")
                            .arg(QLatin1String(file)));
            for (int t = 0; t < tables.recordCount(); ++t) {
                const QString table =
                    QStringLiteral("%1.%2").arg(QLatin1String(file), tables.at(t, 0).toText());
                const db::Recordset columns =
                    c.query(QStringLiteral("SELECT name FROM pragma_table_info(?, ?)"),
                            {tables.at(t, 0), QString::fromLatin1(file)});
                for (int k = 0; k < columns.recordCount(); ++k)
                    if (columns.at(k, 0).toText().compare(QLatin1String("IDNum"), Qt::CaseInsensitive) == 0 &&
                        !table.endsWith(QLatin1String("tbMedChargesWork")) &&
                        !table.endsWith(QLatin1String("tbMedPaymentAudit")))
                        tables_ << table;
            }
        }
    }
    QStringList take(const QString& id) const {
        QStringList rows;
        for (const QString& table : tables_) {
            const db::Recordset rs =
                c_.query(QStringLiteral("SELECT * FROM %1 WHERE IDNum = ?").arg(table), {id});
            for (int r = 0; r < rs.recordCount(); ++r) {
                QStringList values;
                for (const db::Value& v : rs.row(r))
                    values << (v.isNull() ? QStringLiteral("NULL") : v.toText());
                rows << table + QLatin1Char(' ') + values.join(QLatin1Char('|'));
            }
        }
        rows.sort();
        return rows;
    }

  private:
    db::Connection& c_;
    QStringList tables_;
};

QStringList changedRows(const std::map<QString, QString>& before, const std::map<QString, QString>& after) {
    QStringList changed;
    for (const auto& [key, row] : after) {
        const auto was = before.find(key);
        if (was == before.end() || was->second != row) changed << key;
    }
    for (const auto& [key, row] : before)
        if (!after.count(key)) changed << key;
    return changed;
}

std::string lines(const QStringList& l) { return l.join(QLatin1Char('\n')).toStdString(); }

// The member boxes the clerk types into, of a claim window and of the Form 1 window, in the order
// of the columns membersFile's row keeps them in (1 to 5: last, first, middle name, street,
// barangay).
constexpr std::array<int, 5> kTypedMemberBoxes{0, 7, 8, 1, 2};
constexpr std::array<int, 5> kFormOneMemberBoxes{12, 5, 8, 11, 10};
int memberFileField(const std::array<int, 5>& boxes, int box) {
    return 1 + static_cast<int>(std::find(boxes.begin(), boxes.end(), box) - boxes.begin());
}
// The claim window's employer number and member type, beside its member boxes: columns 8 and 0 of
// membersFile's row.
constexpr int kEmployerBox = 100;
constexpr int kMemberTypeBox = 101;
int claimWindowMemberField(int box) {
    if (box == kEmployerBox) return 8;
    if (box == kMemberTypeBox) return 0;
    return memberFileField(kTypedMemberBoxes, box);
}

// Everything a window shows of its claim, one line per control (its objectName, numbered where
// several share it): the text of each box, the day and time of each picker, each option and tick,
// each list's choice and every cell of each grid. Labels and the editors of cells being edited
// are left out.
QStringList shownValues(const QWidget& window) {
    QStringList values;
    std::map<QString, int> seen;
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) ||
            name == QLatin1String("entryGridEditor"))
            continue;
        const QString key = QStringLiteral("%1#%2").arg(name).arg(seen[name]++);
        if (const auto* grid = qobject_cast<const ui::EntryGrid*>(w)) {
            for (int r = 0; r < grid->Rows(); ++r)
                for (int c = 0; c < grid->Cols(); ++c)
                    values
                        << QStringLiteral("%1[%2,%3] %4").arg(key).arg(r).arg(c).arg(grid->TextMatrix(r, c));
        } else if (const auto* picker = qobject_cast<const QDateTimeEdit*>(w)) {
            values << key + QLatin1Char(' ') + picker->dateTime().toString(Qt::ISODate);
        } else if (const auto* box = qobject_cast<const QLineEdit*>(w)) {
            values << key + QLatin1Char(' ') + box->text();
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w);
                   button && button->isCheckable()) {
            values << key + (button->isChecked() ? QStringLiteral(" on") : QStringLiteral(" off"));
        } else if (const auto* list = qobject_cast<const QComboBox*>(w)) {
            values << key + QLatin1Char(' ') + list->currentText();
        } else if (const auto* spin = qobject_cast<const QSpinBox*>(w)) {
            values << key + QLatin1Char(' ') + QString::number(spin->value());
        }
    }
    return values;
}

// The lines of `shown` that `fresh` shows otherwise, each with what the fresh window shows.
QStringList valueDifferences(const QStringList& shown, const QStringList& fresh) {
    QStringList differences;
    for (qsizetype k = 0; k < std::max(shown.size(), fresh.size()); ++k) {
        const QString a = k < shown.size() ? shown.at(k) : QStringLiteral("(none)");
        const QString b = k < fresh.size() ? fresh.at(k) : QStringLiteral("(none)");
        if (a != b) differences << a + QStringLiteral("  (afresh: ") + b + QLatin1Char(')');
    }
    return differences;
}

// A claim window the main window opens: an entry window of a generation, or the direct filer's.
bool isClaimWindow(QDialog& d) {
    return qobject_cast<entry::EntryWindow*>(&d) || qobject_cast<directfiling::frmDirect*>(&d);
}

struct Model;
struct Desk;
QStringList freshlyShown(Window k, const QString& claim);
using DeskCommand = rc::state::Command<Model, Desk>;
using DeskSteps = std::vector<std::shared_ptr<const DeskCommand>>;

struct Model {
    int claims = 0;
    int open = -1;
    std::set<int> removed;  // claims a second clerk set out to remove: no list shows them again
    std::vector<int> shapes;  // the claims of the shapes the demo holds once, in the order deskClaims names them
};

// The clerk's desk: the demo, the main window he opens each claim from (its posted list, the
// claim's number typed in the search box, its row picked, "DodaRuzude Data Entry"), the claim
// window it opened, the claims he works on, and what was stored when each step began. The main
// window makes the claim window new at each opening and shows it modal: the steps that follow run
// inside it until one of them closes it, or opens another claim, which the clerk does from the
// main window once he has closed this one.
struct Desk {
    SweptDemo& demo;
    testing_support::ClaimSnapshots& snapshots;  // the claim saved, with what a save may write
    const ClaimRows& others;                     // every claim's own rows
    const std::vector<std::pair<QString, Window>>& pool;
    QStringList doctors;
    QStringList poolMembers;  // the members on file of the pool's claims, as the members' list shows them

    QDialog* window = nullptr;   // the claim window open on the claim, while it is open
    int open = -1;               // the pool's claim in the window, -1 for none
    bool touched = false;        // the clerk changed an entry since the opening
    bool memberTouched = false;  // ... a member box among them
    bool raced = false;          // a second clerk stored a change of the claim since the opening
    bool removed = false;        // ... or took the claim off file
    testing_support::SecondWorkstation* second = nullptr;  // the second clerk's program on the folder
    testing_support::ClaimSnapshot atOpening;
    std::map<QString, QStringList> stored;  // every pool claim's rows as last stored
    std::map<QString, QString> members;
    std::map<int, QString> shownMember;  // the member boxes the clerk types into, as the window showed them
    std::map<int, QString> typedMember;  // ... as he left each one he typed into since
    int secondClerksChanges = 0;  // the second clerk's steps that changed or removed the open claim
    int formOneSaves = 0;         // Form 1 saves pressed
    int membersPicked = 0;        // members picked from the members' list
    int daysTyped = 0;            // days typed where the window takes them
    int categoriesPicked = 0;     // transmittal categories clicked where the window shows them
    int reprints = 0;             // Parts III and IV a second clerk reprinted of the claim
    int batchesPrinted = 0;       // letters of the claim's transmittal batch a second clerk printed
    std::map<QString, int> openings;  // the claims opened from the main window, each with how often
    std::map<QString, int> saves, untouchedSaves;  // ... and saved after the clerk's changes, or untouched
    std::map<int, int> shapesWorked;  // each shape, with how often the step that proves it was taken
    QStringList employers;        // employers on file, as the clerk types their numbers

    // The steps of the order being run, the next one to run, and the model as they leave it.
    const DeskSteps* steps = nullptr;
    std::size_t next = 0;
    Model model;

    Desk(SweptDemo& d, testing_support::ClaimSnapshots& s, const ClaimRows& o,
         const std::vector<std::pair<QString, Window>>& p)
        : demo(d), snapshots(s), others(o), pool(p) {
        const db::Recordset rs = demo.db().query(
            QStringLiteral("SELECT DoctorID FROM Build_File.tbcoDoctor ORDER BY DoctorID LIMIT 3"));
        for (int r = 0; r < rs.recordCount(); ++r) doctors << rs.at(r, 0).toText();
        const db::Recordset e = demo.db().query(
            QStringLiteral("SELECT EmployerNum FROM Medicare.tbMedEmployer ORDER BY EmployerNum LIMIT 2"));
        for (int r = 0; r < e.recordCount(); ++r) employers << e.at(r, 0).toText();
        for (const auto& [id, kind] : pool) {
            stored[id] = others.take(id);
            const db::Recordset m = demo.db().query(
                QStringLiteral("SELECT M.MemberNumber FROM Medicare.tbMedPatient P JOIN Medicare.tbMedMember M "
                               "ON M.MemberNumber = trim(P.MemberNumber) WHERE P.IDNum = ?"),
                {id});
            if (!m.isEmpty() && !poolMembers.contains(m.at(0, 0).toText())) poolMembers << m.at(0, 0).toText();
        }
        members = membersFile(demo.db());
        model.claims = static_cast<int>(pool.size());
    }
    ~Desk() { demo.clerk.claimWindow = {}; }
    Window kind() const { return pool[static_cast<std::size_t>(open)].second; }
    QString id() const { return pool[static_cast<std::size_t>(open)].first; }
    entry::EntryWindow* entryWindow() const { return qobject_cast<entry::EntryWindow*>(window); }
    directfiling::frmDirect* directWindow() const { return qobject_cast<directfiling::frmDirect*>(window); }
    entry::MemberFrameControls& member() {
        if (entry::EntryWindow* w = entryWindow()) return *w;
        return *directWindow();
    }
    entry::PatientFrameControls& patient() {
        if (entry::EntryWindow* w = entryWindow()) return *w;
        return *directWindow();
    }
    ui::EntryGrid& diagnoses() {
        if (entry::EntryWindow* w = entryWindow()) return *w->geDx;
        return *directWindow()->geDx;
    }
    ui::EntryGrid& doctorGrid() {
        if (entry::EntryWindow* w = entryWindow()) return *w->geDoctors;
        return *directWindow()->geDoctors;
    }

    // The order's steps, run as the clerk takes them: each at the main window, or inside the
    // claim window a step opened.
    void run(const DeskSteps& order) {
        steps = &order;
        next = 0;
        while (next < order.size()) runNext();
        steps = nullptr;
    }
    void runNext() {
        const auto& step = (*steps)[next++];
        const Model before = model;
        step->checkPreconditions(model);
        step->apply(model);
        if (traceSteps()) {
            std::cout << "[ step ] ";
            step->show(std::cout);
            std::cout << std::endl;
        }
        step->run(before, *this);
        if (traceSteps())
            std::cout << "[ after ] touched " << touched << ", raced " << raced << ", removed " << removed
                      << ", second clerk's changes " << secondClerksChanges << std::endl;
    }
    // MEDICARE_ORDER_TRACE=1 prints each step as it is taken and what it left: two runs of a seed
    // are then told apart line by line.
    static bool traceSteps() {
        static const bool on = qEnvironmentVariableIntValue("MEDICARE_ORDER_TRACE") > 0;
        return on;
    }
    // The steps that follow an opening, inside the window it opened, until one closes it; a step
    // that opens another claim is taken at the main window, once the clerk has closed this one.
    void runInWindow(QDialog& d);
    // An order of steps run within the step being run, which goes on after it.
    void runWithin(const DeskSteps& order) {
        const DeskSteps* const was = steps;
        const std::size_t wasNext = next;
        run(order);
        steps = was;
        next = wasNext;
    }

    // The claim opened from the main window's posted list: the list of its kind of patient, its
    // number typed in the search box with Enter, its row picked, "DodaRuzude Data Entry" pressed.
    // `inWindow` runs while the window is open, then the window is closed where it is still open.
    // Answers whether the main window opened the claim's window; a failed check inside it is
    // raised here, once the window is closed.
    bool openFromList(const QString& claim, Window k, const std::function<void(QDialog&)>& inWindow) {
        shell::frmMedicare& w = shell::frmMedicare::instance();
        w.ssTabMed->setCurrentIndex(4);
        QRadioButton* type = w.optPT[k == Window::Direct ? 2 : hospital::isNumericIdNum(claim) ? 0 : 1];
        if (!type->isChecked()) type->click();
        typeOver(*w.txtSearch[4], claim);
        QTest::keyClick(w.txtSearch[4], Qt::Key_Return);
        const shell::ListModel& list = w.listModel(4);
        int row = -1;
        for (int r = 0; r < list.resultRows() && row < 0; ++r)
            if (list.text(r, 4).trimmed() == claim) row = r;
        if (row < 0) return false;
        w.flexMSHList[4]->setCurrentIndex(list.index(row, 0));
        w.flexMSHList_Click(4);
        QAction* dataEntry = w.action(QStringLiteral("mnuMedicareDataEntry"));
        if (!dataEntry || !dataEntry->isEnabled()) return false;
        bool opened = false;
        std::exception_ptr failed;
        const auto outer = std::exchange(demo.clerk.claimWindow, [&](QDialog& d) {
            opened = true;
            QDialog* const was = std::exchange(window, &d);
            try {
                inWindow(d);
            } catch (...) {
                failed = std::current_exception();
            }
            if (d.isVisible()) {
                // The clerk closes the window (Yes to leaving what he typed).
                d.reject();
                if (d.isVisible()) d.hide();
            }
            window = was;
        });
        dataEntry->trigger();
        demo.clerk.claimWindow = outer;
        if (failed) std::rethrow_exception(failed);
        return opened;
    }

    // Opens the pool's claim and runs the steps that follow inside its window.
    void openClaim(int index) {
        open = index;
        const QString claim = id();
        const Window k = kind();
        const bool opened = openFromList(claim, k, [&](QDialog& d) {
            touched = memberTouched = raced = removed = false;
            atOpening = snapshots.take(claim);
            markMemberShown();
            // The window is the one the claim's generation (or kind) is entered in.
            RC_ASSERT((k == Window::Direct) == (directWindow() != nullptr));
            if (steps) runInWindow(d);
        });
        RC_ASSERT(opened);
        ++openings[claim];
        open = -1;
    }
    // The member boxes the clerk types into as the window shows them now.
    void markMemberShown() {
        shownMember.clear();
        typedMember.clear();
        for (const int box : kTypedMemberBoxes)
            shownMember[box] = member().txtMember[static_cast<std::size_t>(box)]->text();
        shownMember[kEmployerBox] = member().txtEmplrNumber->text();
        shownMember[kMemberTypeBox] = memberTypeShown();
    }
    // The member type the window's list shows, as the members' file keeps it (its position from 1).
    QString memberTypeShown() { return QString::number(patient().cmbType->currentIndex() + 1); }
    // Save pressed: whether the claim was stored; none where the button is off.
    std::optional<bool> save() {
        demo.clerk.messages.clear();
        entry::EntryWindow* w = entryWindow();
        QPushButton* button = w ? w->cmdSave : directWindow()->cmdSave;
        if (!button->isEnabled()) return std::nullopt;
        button->click();
        return w ? w->blnEntrySaved : directWindow()->isSaved;
    }
    // The window closed with its Cancel button (its own close box where Cancel is off).
    void close() {
        entry::EntryWindow* w = entryWindow();
        QPushButton* cancel = w ? w->cmdCancel : directWindow()->cmdCancel;
        if (cancel->isEnabled())
            cancel->click();
        else
            window->reject();
        open = -1;
    }
    bool said(const QString& words) const {
        return std::any_of(demo.clerk.messages.begin(), demo.clerk.messages.end(),
                           [&](const QString& m) { return m.contains(words); });
    }

    // What holds after every step: no row of a claim not open moved.
    void check() {
        for (const auto& [other, kind] : pool) {
            if (open >= 0 && other == id()) continue;
            RC_ASSERT(lines(others.take(other)) == lines(stored[other]));
        }
    }
    // A second clerk's step in his own program on the same folder, the first clerk's window left
    // as it is: what it stored is the hospital's from now on, and whether it changed or removed the
    // open claim (its rows as stored, in the tables a clerk enters) is what the first clerk's save
    // is judged by.
    template <class Step>
    void secondClerk(Step&& step) {
        const QStringList said = std::exchange(demo.clerk.messages, {});
        const QStringList was = open >= 0 ? enteredRows(id()) : QStringList();
        second->at(step);
        demo.clerk.messages = said;
        for (const auto& [id, kind] : pool) stored[id] = others.take(id);
        members = membersFile(demo.db());
        if (open < 0) return;
        const QStringList now = enteredRows(id());
        if (now == was) {
            atOpening = snapshots.take(id());  // his work rows are no save's of the open window
            return;
        }
        raced = true;
        const auto onFile = [](const QStringList& rows) {
            return std::any_of(rows.begin(), rows.end(),
                               [](const QString& r) { return r.startsWith(QLatin1String("Medicare.tbMedPatient ")); });
        };
        if (onFile(was) && !onFile(now)) removed = true;
        ++secondClerksChanges;
    }
    // The claim's stored rows in the tables a clerk's window enters.
    QStringList enteredRows(const QString& claim) const {
        QStringList rows;
        for (const QString& row : others.take(claim)) {
            const QString table = row.section(QLatin1Char(' '), 0, 0).section(QLatin1Char('.'), 1);
            for (const db::ClaimTable& t : db::claimTables())
                if (t.entered && table.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0) rows << row;
        }
        return rows;
    }
    // The members' file as a save of the member numbered `number` leaves it: what the clerk typed
    // into a member box and left other than the window showed it, trimmed, in its own column, and
    // nothing else; a member not on file is added whole (from every box), and no number writes
    // nothing.
    std::map<QString, QString> membersAfterSave(const QString& number,
                                                const std::map<QString, QString>& now) const {
        std::map<QString, QString> expected = members;
        if (!memberTouched || number.isEmpty()) return expected;
        const auto row = expected.find(number);
        if (row == expected.end()) {
            if (const auto added = now.find(number); added != now.end()) expected[number] = added->second;
            return expected;
        }
        QStringList fields = row->second.split(QLatin1Char('|'));
        // An emptied box empties the file only where the file held what the box showed.
        for (const auto& [box, text] : typedMember) {
            const QString was = shownMember.at(box).trimmed();
            QString& field = fields[claimWindowMemberField(box)];
            if (text.trimmed() == was) continue;
            if (text.trimmed().isEmpty() && box != kMemberTypeBox && field.trimmed() != was) continue;
            field = text.trimmed();
        }
        row->second = fields.join(QLatin1Char('|'));
        return expected;
    }
    // A save took place: the members' file took exactly what the clerk changed of the member, an
    // untouched save stored nothing new, and the claim opened again from the main window shows
    // what is stored: what a window opened on it afresh shows, box by box and cell by cell.
    void checkSaved(const QString& claim, Window k, const QString& memberNumber) {
        const std::map<QString, QString> now = membersFile(demo.db());
        const std::map<QString, QString> expected = membersAfterSave(memberNumber, now);
        RC_ASSERT(changedRows(expected, now).join(", ").toStdString() == std::string());
        members = now;
        if (!touched) RC_ASSERT(lines(snapshots.differences(atOpening, snapshots.take(claim))) == std::string());
        stored[claim] = others.take(claim);
        close();
        reopenedAt = QTime::currentTime();
        const bool reopened = openFromList(claim, k, [&](QDialog& d) { checkShown(d, claim, k); });
        RC_ASSERT(reopened);
    }
    // The window opened on a claim shows the diagnoses, the employer, the days and the member as
    // stored, and every box as a window made new for the claim shows it.
    void checkShown(QDialog& d, const QString& claim, Window k) {
        const db::Recordset dx = demo.db().query(
            QStringLiteral(
                "SELECT CAST(DiagID AS INTEGER), ifnull(Diagnosis, '') FROM Medicare.tbMedDiagnosis "
                "WHERE IDNum = ? AND trim(ifnull(Diagnosis, '') || ifnull(ICDCode, '')) <> ''"),
            {claim});
        ui::EntryGrid& grid = diagnoses();
        for (int r = 0; r < dx.recordCount(); ++r) {
            const int row = dx.at(r, 0).toInt();
            if (k == Window::Direct && row > 5) continue;
            RC_ASSERT(row < grid.Rows());
            RC_ASSERT(grid.TextMatrix(row, 1).toStdString() == dx.at(r, 1).toText().toStdString());
        }
        const QString employer =
            demo.db()
                .query(QStringLiteral(
                           "SELECT ifnull(EmployerNum, '') FROM Medicare.tbMedPatient WHERE IDNum = ?"),
                       {claim})
                .at(0, 0)
                .toText();
        if (!employer.trimmed().isEmpty())
            RC_ASSERT(member().txtEmplrNumber->text().trimmed() == employer.trimmed());
        // Days the claim holds are the days shown (none stored, or an older release's 0, shows the
        // stay's own count).
        const QString days =
            demo.db()
                .query(QStringLiteral("SELECT ifnull(PatientDays, 0) FROM Medicare.tbMedPatient WHERE IDNum = ?"),
                       {claim})
                .at(0, 0)
                .toText();
        if (days.toInt() > 0) RC_ASSERT(patient().txtDays->text().trimmed().toStdString() == days.toStdString());
        // The member boxes show the member as the members' file holds him.
        const auto onFile = members.find(member().txtMemNumber->text().trimmed());
        if (onFile != members.end()) {
            const QStringList fields = onFile->second.split(QLatin1Char('|'));
            for (const int box : kTypedMemberBoxes)
                RC_ASSERT(member().txtMember[static_cast<std::size_t>(box)]->text().trimmed().toStdString() ==
                          fields.at(claimWindowMemberField(box)).trimmed().toStdString());
        }
        const QStringList shown = shownValues(d), fresh = freshlyShown(k, claim);
        RC_ASSERT(lines(valueDifferences(timeOfOpening(shown), timeOfOpening(fresh))) == std::string());
    }
    // A stay not over shows the time of day its window opened as the discharge's time: the window
    // reopened and the one made afresh after it each show their own. That time, read between the
    // reopening and now, reads as one.
    QTime reopenedAt;
    QStringList timeOfOpening(QStringList shown) const {
        const QTime from = reopenedAt.addMSecs(-reopenedAt.msec()), to = QTime::currentTime();
        for (QString& line : shown) {
            if (!line.startsWith(QLatin1String("dpDcrTime#"))) continue;
            const QTime t = QDateTime::fromString(line.section(QLatin1Char(' '), 1), Qt::ISODate).time();
            if (t.isValid() && from <= to && t >= from && t <= to)
                line = line.section(QLatin1Char(' '), 0, 0) + QStringLiteral(" (the time it opened)");
        }
        return shown;
    }
};

// What a window made new for the claim shows, loaded as the program loads it when it is shown.
QStringList freshlyShown(Window k, const QString& claim) {
    const auto shown = [&](auto& w) {
        w.setIdNum(claim);
        w.Form_Load();
        return shownValues(w);
    };
    switch (k) {
        case Window::OldEntry: {
            entry::frmOldEntry w;
            return shown(w);
        }
        case Window::Entry: {
            entry::frmEntry w;
            return shown(w);
        }
        case Window::CaseRateEntry: {
            entry::frmEntryACR w;
            return shown(w);
        }
        case Window::Direct:
            break;
    }
    directfiling::frmDirect w;
    return shown(w);
}

struct OpenClaim : DeskCommand {
    int index;
    explicit OpenClaim(const Model& m) : index(*testsupport::pick(0, m.claims)) {}
    explicit OpenClaim(int i) : index(i) {}
    void checkPreconditions(const Model& m) const override { RC_PRE(!m.removed.count(index)); }
    void apply(Model& m) const override { m.open = index; }
    void run(const Model&, Desk& d) const override { d.openClaim(index); }
    void show(std::ostream& os) const override { os << "open claim " << index; }
};

// A shape the demo holds once, opened from the main window, worked as the clerk works that shape,
// and saved: the member whose employer changed since his claim saved untouched; a diagnosis added
// to the visit with seven; the days of the stay not over typed or left as counted, its discharge
// stepped or not; the return stored without a day received by a second clerk while the window is
// open.
struct WorkAShape : DeskCommand {
    int shape;
    std::string days;
    bool discharge;
    explicit WorkAShape(const Model& m)
        : shape(*testsupport::pick(0, static_cast<int>(m.shapes.size()))),
          days(*rc::gen::element(std::string("9"), std::string())),
          discharge(*rc::gen::arbitrary<bool>()) {}
    void checkPreconditions(const Model& m) const override {
        // Taken from the window of another claim, as often as the steps within a window are.
        RC_PRE(m.open >= 0 && shape < static_cast<int>(m.shapes.size()));
        const int claim = m.shapes[static_cast<std::size_t>(shape)];
        RC_PRE(claim >= 0 && !m.removed.count(claim));
    }
    void apply(Model& m) const override { m.open = -1; }
    void run(const Model& m, Desk& d) const override;
    void show(std::ostream& os) const override {
        static const char* const worked[] = {"save the member whose employer changed untouched",
                                             "add a diagnosis to the visit with seven and save",
                                             "type days on the stay not over and save",
                                             "a receipt recorded on the return without a day, then save"};
        os << worked[shape];
        if (shape == 2) os << " (days '" << days << "'" << (discharge ? ", the discharge stepped)" : ")");
    }
};

void Desk::runInWindow(QDialog& d) {
    check();
    while (next < steps->size() && d.isVisible()) {
        const DeskCommand* const step = (*steps)[next].get();
        if (dynamic_cast<const OpenClaim*>(step) || dynamic_cast<const WorkAShape*>(step)) break;
        runNext();
    }
    if (d.isVisible()) close();
    check();
}

// Types into a member box (last, first, middle name, street, barangay), or empties it.
struct TypeMember : DeskCommand {
    int box;
    std::string text;
    explicit TypeMember(const Model&)
        : box(*rc::gen::element(0, 1, 2, 7, 8)),
          text(*rc::gen::element(std::string("7 BONIFACIO ST"), std::string("O'HARA"), std::string())) {}
    TypeMember(int b, std::string t) : box(b), text(std::move(t)) {}
    void checkPreconditions(const Model& m) const override { RC_PRE(m.open >= 0); }
    void run(const Model&, Desk& d) const override {
        QLineEdit* edit = d.member().txtMember[static_cast<std::size_t>(box)];
        if (!edit->isEnabled() || edit->isReadOnly()) return;
        const QString before = edit->text();
        typeOver(*edit, QString::fromStdString(text));
        if (edit->text() == before) return;
        d.typedMember[box] = edit->text();
        d.touched = d.memberTouched = true;
        d.check();
    }
    void show(std::ostream& os) const override { os << "type '" << text << "' into member box " << box; }
};

struct AddDiagnosis : DeskCommand {
    std::string text;
    explicit AddDiagnosis(const Model&)
        : text(*rc::gen::element(std::string("FEVER"), std::string("HYPOKALEMIA"))) {}
    explicit AddDiagnosis(std::string t) : text(std::move(t)) {}
    void checkPreconditions(const Model& m) const override { RC_PRE(m.open >= 0); }
    void run(const Model&, Desk& d) const override {
        ui::EntryGrid& g = d.diagnoses();
        if (!g.isEnabled()) return;  // a grid the window shows for reading only
        const int last = d.kind() == Window::Direct ? 5 : g.Rows() - 1;
        for (int r = 1; r <= last; ++r)
            if (g.TextMatrix(r, 1).trimmed().isEmpty() && g.TextMatrix(r, 2).trimmed().isEmpty()) {
                if (!g.isEditable(r, 1)) break;
                typeIntoCell(g, r, 1, QString::fromStdString(text));
                // A diagnosis the cell did not take leaves what the clerk changed before as changed.
                if (!g.TextMatrix(r, 1).trimmed().isEmpty()) d.touched = true;
                break;
            }
        d.check();
    }
    void show(std::ostream& os) const override { os << "add diagnosis " << text; }
};

struct RemoveDiagnosis : DeskCommand {
    void checkPreconditions(const Model& m) const override { RC_PRE(m.open >= 0); }
    void run(const Model&, Desk& d) const override {
        ui::EntryGrid& g = d.diagnoses();
        if (!g.isEnabled()) return;  // a grid the window shows for reading only
        const int last = d.kind() == Window::Direct ? 5 : g.Rows() - 1;
        for (int r = last; r >= 1; --r)
            if (!g.TextMatrix(r, 1).trimmed().isEmpty() || !g.TextMatrix(r, 2).trimmed().isEmpty()) {
                for (const int col : {1, 2})
                    if (g.isEditable(r, col) && !g.TextMatrix(r, col).isEmpty()) {
                        const QString was = g.TextMatrix(r, col);
                        typeIntoCell(g, r, col, QString());
                        if (g.TextMatrix(r, col) != was) d.touched = true;
                    }
                break;
            }
        d.check();
    }
    void show(std::ostream& os) const override { os << "remove the last diagnosis"; }
};

// A doctor typed into the first physician row left empty, or the last doctor row's code cleared.
struct AddOrRemoveDoctor : DeskCommand {
    bool add;
    int doctor;
    explicit AddOrRemoveDoctor(const Model&)
        : add(*rc::gen::arbitrary<bool>()), doctor(*testsupport::pick(0, 3)) {}
    void checkPreconditions(const Model& m) const override { RC_PRE(m.open >= 0); }
    void run(const Model&, Desk& d) const override {
        ui::EntryGrid& g = d.doctorGrid();
        if (!g.isEnabled()) return;  // a grid the window shows for reading only
        if (add) {
            if (doctor >= d.doctors.size()) return;
            for (int r = 1; r < g.Rows(); ++r)
                if (g.TextMatrix(r, 1).trimmed().isEmpty()) {
                    if (!g.isEditable(r, 1)) break;
                    typeIntoCell(g, r, 1, d.doctors.at(doctor));
                    // A doctor the cell did not take leaves what the clerk changed before as changed.
                    if (!g.TextMatrix(r, 1).trimmed().isEmpty()) d.touched = true;
                    break;
                }
        } else {
            for (int r = g.Rows() - 1; r >= 1; --r)
                if (!g.TextMatrix(r, 1).trimmed().isEmpty()) {
                    if (!g.isEditable(r, 1)) break;
                    const QString was = g.TextMatrix(r, 1);
                    typeIntoCell(g, r, 1, QString());
                    if (g.TextMatrix(r, 1) != was) d.touched = true;
                    break;
                }
        }
        d.check();
    }
    void show(std::ostream& os) const override {
        os << (add ? "add doctor " : "remove the last doctor")
           << (add ? std::to_string(doctor) : std::string());
    }
};

struct ChangeDischarge : DeskCommand {
    int days;
    explicit ChangeDischarge(const Model&) : days(*rc::gen::element(-1, 1)) {}
    explicit ChangeDischarge(int by) : days(by) {}
    void checkPreconditions(const Model& m) const override { RC_PRE(m.open >= 0); }
    void run(const Model&, Desk& d) const override {
        QDateEdit* picker = d.patient().dtpDcr;
        if (!picker->isEnabled() || picker->isReadOnly()) return;
        // The day clicked in the picker and stepped with the arrow keys.
        const QDate before = picker->date();
        picker->setCurrentSection(QDateTimeEdit::DaySection);
        QTest::keyClick(picker, days > 0 ? Qt::Key_Up : Qt::Key_Down);
        if (picker->date() == before) return;
        d.touched = true;
        d.check();
    }
    void show(std::ostream& os) const override { os << "step the discharge's day by " << days; }
};

// An employer's number typed over the employer box (one on file, or none), without its look-up.
struct TypeEmployer : DeskCommand {
    int which;
    explicit TypeEmployer(const Model&) : which(*testsupport::pick(-1, 2)) {}
    void checkPreconditions(const Model& m) const override { RC_PRE(m.open >= 0); }
    void run(const Model&, Desk& d) const override {
        QLineEdit* edit = d.member().txtEmplrNumber;
        if (!edit->isEnabled() || edit->isReadOnly() || which >= static_cast<int>(d.employers.size())) return;
        const QString before = edit->text();
        typeOver(*edit, which < 0 ? QString() : d.employers.at(which));
        if (edit->text() == before) return;
        d.typedMember[kEmployerBox] = edit->text();
        d.touched = d.memberTouched = true;
        d.check();
    }
    void show(std::ostream& os) const override {
        os << "type " << (which < 0 ? std::string("no employer") : "employer " + std::to_string(which));
    }
};

// Another member type picked in the patient's type list, with the arrow keys as the clerk steps it.
struct PickMemberType : DeskCommand {
    bool down;
    explicit PickMemberType(const Model&) : down(*rc::gen::arbitrary<bool>()) {}
    void checkPreconditions(const Model& m) const override { RC_PRE(m.open >= 0); }
    void run(const Model&, Desk& d) const override {
        QComboBox* list = d.patient().cmbType;
        if (!list->isEnabled()) return;
        const int before = list->currentIndex();
        list->setFocus();
        QTest::keyClick(list, down ? Qt::Key_Down : Qt::Key_Up);
        if (list->currentIndex() == before) return;
        d.typedMember[kMemberTypeBox] = d.memberTypeShown();
        d.touched = d.memberTouched = true;
        d.check();
    }
    void show(std::ostream& os) const override { os << "step the member type " << (down ? "down" : "up"); }
};

// Another transmittal category clicked, where the window shows the categories (QEL).
struct PickTransmittalCategory : DeskCommand {
    int option;
    explicit PickTransmittalCategory(const Model&) : option(*testsupport::pick(0, 3)) {}
    void checkPreconditions(const Model& m) const override { RC_PRE(m.open >= 0); }
    void run(const Model&, Desk& d) const override {
        // The frame sits on the member's tab, which the clerk brings up to click it.
        QRadioButton* button = d.member().optOptions[static_cast<std::size_t>(option)];
        QGroupBox* frame = d.member().fraTrans;
        // A click on the category shown is the clerk's choice too.
        if (!button || !frame || frame->isHidden() || button->isHidden() || !button->isEnabled()) return;
        button->click();
        if (!button->isChecked()) return;
        d.touched = true;
        ++d.categoriesPicked;
        d.check();
    }
    void show(std::ostream& os) const override { os << "click transmittal category " << option; }
};

// The days of the stay typed over, where the hospital lets clerks edit them, or emptied.
struct TypeDays : DeskCommand {
    std::string days;
    explicit TypeDays(const Model&) : days(*rc::gen::element(std::string("3"), std::string("12"), std::string())) {}
    explicit TypeDays(std::string typed) : days(std::move(typed)) {}
    void checkPreconditions(const Model& m) const override { RC_PRE(m.open >= 0); }
    void run(const Model&, Desk& d) const override {
        QLineEdit* edit = d.patient().txtDays;
        if (!edit->isEnabled() || edit->isReadOnly()) return;
        const QString before = edit->text();
        typeOver(*edit, QString::fromStdString(days));
        if (edit->text() == before) return;
        d.touched = true;
        ++d.daysTyped;
        d.check();
    }
    void show(std::ostream& os) const override { os << "type '" << days << "' as the days"; }
};

struct Save : DeskCommand {
    void checkPreconditions(const Model& m) const override { RC_PRE(m.open >= 0); }
    void apply(Model& m) const override { m.open = -1; }
    void run(const Model&, Desk& d) const override {
        const QString claim = d.id();
        const Window k = d.kind();
        // Judged by what the second clerk's steps stored since the opening, not by the program's check.
        const bool removed = d.removed;
        const bool raced = d.raced;
        const QStringList before = d.others.take(claim);
        const std::map<QString, QString> members = membersFile(d.demo.db());
        const QString memberNumber = d.member().txtMemNumber->text().trimmed();
        const std::optional<bool> pressed = d.save();
        if (!pressed) {  // Save is off: the clerk closes the window instead
            d.close();
            RC_ASSERT(lines(d.others.take(claim)) == lines(before));
            d.check();
            return;
        }
        const bool saved = *pressed;
        const QString stale = removed ? db::claimRemovedWords() : db::claimChangedWords();
        if (saved) {
            RC_ASSERT(!raced);
            ++(d.touched ? d.saves : d.untouchedSaves)[claim];
            d.checkSaved(claim, k, memberNumber);
        } else {
            // Refused with words: for another clerk's change only when there was one, else by the
            // window's own checks of what was typed (which may also speak first for a raced claim: a
            // doctor typed twice); nothing stored, and the clerk closes the window.
            RC_ASSERT(!d.demo.clerk.messages.isEmpty());
            if (d.said(db::claimRemovedWords()) || d.said(db::claimChangedWords())) RC_ASSERT(raced && d.said(stale));
            RC_ASSERT(lines(d.others.take(claim)) == lines(before));
            RC_ASSERT(changedRows(members, membersFile(d.demo.db())).isEmpty());
            d.close();
        }
        d.check();
    }
    void show(std::ostream& os) const override { os << "save"; }
};

struct CloseWithoutSaving : DeskCommand {
    void checkPreconditions(const Model& m) const override { RC_PRE(m.open >= 0); }
    void apply(Model& m) const override { m.open = -1; }
    void run(const Model&, Desk& d) const override {
        const QString claim = d.id();
        const QStringList before = d.others.take(claim);
        d.close();
        RC_ASSERT(lines(d.others.take(claim)) == lines(before));
        d.check();
    }
    void show(std::ostream& os) const override { os << "close without saving"; }
};

// The Form 1 window as the second clerk reaches the Form 1 of an admission: "DodaRuzude Form 1
// Entry" from the main window's menu (the window opens on the list's selected claim, or empty), then,
// unless it shows that admission, its number typed in the window's search and the admission's row
// double-clicked in the patient search. Null where the menu is off or no search lists the admission.
directfiling::frmForm1Entry* openFormOne(Desk& d, const QString& idNum) {
    QAction* item = shell::frmMedicare::instance().action(QStringLiteral("mnuForm1"));
    if (!item || !item->isEnabled()) return nullptr;
    item->trigger();
    directfiling::frmForm1Entry* form = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<directfiling::frmForm1Entry*>(w); f && f->isVisible()) form = f;
    if (!form) return nullptr;
    if (form->txtPatInfo[0]->text().trimmed() == idNum) return form;
    typeOver(*form->TextSearch, idNum);
    d.demo.clerk.inModal = [&idNum](QDialog& dialog) {
        auto& search = static_cast<shared::frmSearch&>(dialog);
        search.cmbSearch->setCurrentIndex(search.cmbSearch->findText(QStringLiteral("IDNum")));
        typeOver(*search.txtSearch, idNum);
        search.cmdSearch->click();
        for (int r = 0; r < search.grdList->rowCount(); ++r) {
            if (shared::cellText(*search.grdList, r, 2).trimmed() != idNum) continue;
            search.grdList->scrollToItem(search.grdList->item(r, 1));
            pick_test::doubleClickCell(search.grdList, r, 1);
            return;
        }
    };
    form->cmdSearch->click();
    d.demo.clerk.inModal = {};
    return form->txtPatInfo[0]->text().trimmed() == idNum ? form : nullptr;
}

// The member's Form 1 saved in the Form 1 window, by a second clerk while the first has a claim
// open, or by the clerk himself between his claims: the Form 1 of a claim's admission opened, (for an
// admission without a Form 1, the member's number as the claim names him typed, with Enter), a member
// box typed over, "&Save/Check MDR" pressed, the window closed. The members' file takes exactly what
// was typed, in its own column, and nothing else; a Form 1 that refuses the save says why and
// stores nothing of the member.
struct FormOneMemberSave : DeskCommand {
    int index;
    int box;
    std::string text;
    explicit FormOneMemberSave(const Model& m)
        : index(*testsupport::pick(0, m.claims)),
          box(*rc::gen::element(12, 5, 8, 11, 10)),
          text(*rc::gen::element(std::string("12 FORM ONE ST"), std::string(" DELA CRUZ "), std::string())) {}
    FormOneMemberSave(int i, int b, std::string t) : index(i), box(b), text(std::move(t)) {}
    void checkPreconditions(const Model& m) const override { RC_PRE(!m.removed.count(index)); }
    void run(const Model&, Desk& d) const override {
        const QString claim = d.pool[static_cast<std::size_t>(index)].first;
        QString wrong;  // what the members' file took other than what was typed
        d.secondClerk([&] {
            db::Connection& c = d.demo.db();
            directfiling::frmForm1Entry* form = openFormOne(d, claim);
            if (form && form->fraMemberInfo->isEnabled() && form->txtMemNumber->isEnabled()) {
                const db::Recordset member = c.query(
                    QStringLiteral(
                        "SELECT trim(ifnull(MemberNumber, '')) FROM Medicare.tbMedPatient WHERE IDNum = ?"),
                    {claim});
                if (form->txtMemNumber->text().trimmed().isEmpty() && !member.isEmpty()) {
                    typeOver(*form->txtMemNumber, member.at(0, 0).toText());
                    QTest::keyClick(form->txtMemNumber, Qt::Key_Return);
                }
                const QString number = form->txtMemNumber->text().trimmed();
                QLineEdit* edit = form->txtMember[static_cast<std::size_t>(box)];
                if (!number.isEmpty() && edit->isEnabled() && !edit->isReadOnly() &&
                    form->cmdCheckMDR->isEnabled()) {
                    const std::map<QString, QString> before = membersFile(c);
                    const QString shown = edit->text();
                    typeOver(*edit, QString::fromStdString(text));
                    const QString typed = edit->text();
                    d.demo.clerk.messages.clear();
                    form->cmdCheckMDR->click();
                    ++d.formOneSaves;
                    const std::map<QString, QString> after = membersFile(c);
                    std::map<QString, QString> expected = before;
                    if (const auto row = expected.find(number); row != expected.end()) {
                        QStringList fields = row->second.split(QLatin1Char('|'));
                        if (typed.trimmed() != shown.trimmed())
                            fields[memberFileField(kFormOneMemberBoxes, box)] = typed.trimmed();
                        row->second = fields.join(QLatin1Char('|'));
                    } else if (const auto added = after.find(number); added != after.end()) {
                        expected[number] = added->second;
                    }
                    const bool refused = changedRows(before, after).isEmpty() && !d.demo.clerk.messages.isEmpty();
                    if (!refused) wrong = changedRows(expected, after).join(QStringLiteral(", "));
                }
            }
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<directfiling::frmForm1Entry*>(w); f && f->isVisible())
                    f->cmdClose->click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });
        RC_ASSERT(wrong.toStdString() == std::string());
        d.check();
    }
    void show(std::ostream& os) const override {
        os << "save the Form 1 of claim " << index << " with '" << text << "' in member box " << box;
    }
};

// The member picked from the members' list beside the member's number: his number typed in the
// list's search box, his row picked, OK. The window shows the member as on file, which is what
// the clerk's typing is measured against from then on.
struct PickMember : DeskCommand {
    int which;
    explicit PickMember(const Model&) : which(*testsupport::pick(0, 6)) {}
    explicit PickMember(int w) : which(w) {}
    void checkPreconditions(const Model& m) const override { RC_PRE(m.open >= 0); }
    void run(const Model&, Desk& d) const override {
        QToolButton* list = d.member().cmdMemberList;
        if (which >= static_cast<int>(d.poolMembers.size()) || !list->isEnabled()) return;
        const QString number = d.poolMembers.at(which);
        const QStringList before = shownValues(*d.window);
        d.demo.clerk.inModal = [&number](QDialog& dialog) {
            auto* pick = qobject_cast<hospital::PickListDialog*>(&dialog);
            if (!pick) return;
            typeOver(*pick->txtSearch, number);
            for (int r = 0; r < pick->grdList->rowCount(); ++r)
                if (pick->grdList->item(r, 0) && pick->grdList->item(r, 0)->text() == number) {
                    pick->grdList->setCurrentCell(r, 0);
                    pick->cmdOK->click();
                    return;
                }
            pick->cmdCancel->click();
        };
        list->click();
        d.demo.clerk.inModal = {};
        if (shownValues(*d.window) != before) {
            d.touched = true;
            d.memberTouched = false;
            d.markMemberShown();
            ++d.membersPicked;
        }
        d.check();
    }
    void show(std::ostream& os) const override { os << "pick member " << which << " from the members' list"; }
};

// A second clerk tags the claim's refiling in the transmittal window: the refiled list, the claim's
// member type, the claim's number typed and added, the transmittal generated.
struct SecondClerkRefiles : DeskCommand {
    void checkPreconditions(const Model& m) const override { RC_PRE(m.open >= 0); }
    void run(const Model&, Desk& d) const override {
        d.secondClerk([&] { testing_support::refileInTransmittalWindow(d.id()); });
        d.check();
    }
    void show(std::ostream& os) const override { os << "a second clerk tags the claim's refiling"; }
};

// A second clerk records the insurer's receipt of the claim in the "PHIC Received" tab.
struct SecondClerkRecordsTheReceipt : DeskCommand {
    void checkPreconditions(const Model& m) const override { RC_PRE(m.open >= 0); }
    void run(const Model&, Desk& d) const override {
        d.secondClerk([&] { testing_support::receiveInTaggingTab(d.id()); });
        d.check();
    }
    void show(std::ostream& os) const override { os << "a second clerk records the claim's receipt"; }
};

// A second clerk reprints the claim's Parts III and IV from one of the two batch reprint windows.
struct SecondClerkReprints : DeskCommand {
    bool filedClaimsWindow = *rc::gen::arbitrary<bool>();
    void checkPreconditions(const Model& m) const override { RC_PRE(m.open >= 0); }
    void run(const Model&, Desk& d) const override {
        d.secondClerk([&] {
            if (testing_support::reprintPartsThreeAndFour(d.id(), filedClaimsWindow)) ++d.reprints;
        });
        d.check();
    }
    void show(std::ostream& os) const override {
        os << "a second clerk reprints Parts III and IV (" << (filedClaimsWindow ? "filed claims" : "batch printing")
           << ")";
    }
};

// A second clerk prints the letter of the transmittal batch that holds the claim.
struct SecondClerkPrintsTheBatch : DeskCommand {
    void checkPreconditions(const Model& m) const override { RC_PRE(m.open >= 0); }
    void run(const Model&, Desk& d) const override {
        d.secondClerk([&] {
            if (testing_support::printTransmittalBatch(d.id())) ++d.batchesPrinted;
        });
        d.check();
    }
    void show(std::ostream& os) const override { os << "a second clerk prints the claim's transmittal batch"; }
};

// A second clerk purges the claim in the purging window: found in the list of a category, marked
// where it is not, and deleted. A claim no category lists cannot be purged.
struct SecondClerkPurges : DeskCommand {
    void checkPreconditions(const Model& m) const override { RC_PRE(m.open >= 0); }
    void apply(Model& m) const override { m.removed.insert(m.open); }
    void run(const Model&, Desk& d) const override {
        d.secondClerk([&] { testing_support::purgeInPurgingWindow(d.id()); });
        d.check();
    }
    void show(std::ostream& os) const override { os << "a second clerk purges the claim"; }
};

// A second clerk deletes the direct filer from the main window's posted list ("Direct Filer",
// the filer's row double-clicked, Yes).
struct SecondClerkDeletesTheFiler : DeskCommand {
    void checkPreconditions(const Model& m) const override { RC_PRE(m.open >= 0); }
    void apply(Model& m) const override { m.removed.insert(m.open); }
    void run(const Model&, Desk& d) const override {
        if (d.kind() != Window::Direct) return;
        d.secondClerk([&] {
            shell::frmMedicare& w = shell::frmMedicare::instance();
            w.ssTabMed->setCurrentIndex(4);
            w.optPT[2]->click();
            w.txtSearch[4]->clear();
            w.cmdSearch_Click(4);
            const shell::ListModel& list = w.listModel(4);
            for (int r = 0; r < list.resultRows(); ++r) {
                if (list.text(r, 4).trimmed() != d.id()) continue;
                w.flexMSHList[4]->setCurrentIndex(list.index(r, 0));
                w.flexMSHList_Click(4);
                w.flexMSHList_DblClick(4);
                return;
            }
        });
        d.check();
    }
    void show(std::ostream& os) const override { os << "a second clerk deletes the direct filer"; }
};

void WorkAShape::run(const Model& m, Desk& d) const {
    const int index = m.shapes[static_cast<std::size_t>(shape)];
    const QString claim = d.pool[static_cast<std::size_t>(index)].first;
    DeskSteps order{std::make_shared<OpenClaim>(index)};
    if (shape == 1) order.push_back(std::make_shared<AddDiagnosis>(std::string("FEVER")));
    if (shape == 2 && !days.empty()) order.push_back(std::make_shared<TypeDays>(days));
    if (shape == 2 && discharge) order.push_back(std::make_shared<ChangeDischarge>(1));
    if (shape == 3) order.push_back(std::make_shared<SecondClerkRecordsTheReceipt>());
    order.push_back(std::make_shared<Save>());
    const int saved = d.saves[claim], untouched = d.untouchedSaves[claim], changes = d.secondClerksChanges;
    d.runWithin(order);
    // The step that proves the shape: the untouched save, the save of the added diagnosis, a save
    // of the stay, the receipt stored under the open window.
    const bool proved = shape == 0   ? d.untouchedSaves[claim] > untouched
                        : shape == 1 ? d.saves[claim] > saved
                        : shape == 2 ? d.saves[claim] + d.untouchedSaves[claim] > saved + untouched
                                     : d.secondClerksChanges > changes;
    if (proved) ++d.shapesWorked[shape];
}

// The claims the clerk works on: two of each window, and the shapes a sweep of the demo sees once:
// a member who changed employer since his claim, a visit with seven diagnoses, a stay not over, a
// return stored without the day it came back; and
// of each window one claim the purging window lists (paid, or returned unpaid).
std::vector<std::pair<QString, Window>> deskClaims(SweptDemo& demo, QStringList* shapesFound = nullptr) {
    const auto all = claimsByWindow(demo);
    QStringList wanted;
    const db::Recordset shapes = demo.db().query(QStringLiteral(
        "SELECT min(P.IDNum) FROM Medicare.tbMedPatient P JOIN Medicare.tbMedMember M ON M.MemberNumber = "
        "trim(P.MemberNumber) WHERE trim(ifnull(P.EmployerNum, '')) <> '' AND trim(P.EmployerNum) <> "
        "ifnull(M.EmployerNum, '') "
        "UNION ALL SELECT min(IDNum) FROM (SELECT IDNum FROM Medicare.tbMedDiagnosis WHERE IDNum LIKE '%B' "
        "GROUP BY IDNum HAVING count(*) >= 7) "
        "UNION ALL SELECT min(P.IDNum) FROM Medicare.tbMedPatient P JOIN Patient_Data.tbPatient A ON A.IDNum "
        "= "
        "P.IDNum WHERE A.DcrDate IS NULL AND P.DcrDate IS NULL "
        "UNION ALL SELECT min(IDNum) FROM Medicare.tbMedPatient WHERE ifnull(isTagRTH, 0) = 1 AND RTHDate IS NULL"));
    for (int r = 0; r < shapes.recordCount(); ++r)
        if (!shapes.at(r, 0).isNull()) wanted << shapes.at(r, 0).toText();
    if (shapesFound) {
        static const char* const names[] = {"employer changed since the claim", "visit with seven diagnoses",
                                            "stay not over", "return without a day"};
        for (int r = 0; r < shapes.recordCount() && r < 4; ++r)
            *shapesFound << QStringLiteral("%1 %2").arg(QLatin1String(names[r]),
                                                         shapes.at(r, 0).isNull() ? QStringLiteral("(none)")
                                                                                  : shapes.at(r, 0).toText());
    }
    QStringList purgeable;
    const db::Recordset listed = demo.db().query(
        QStringLiteral("SELECT IDNum FROM (%1) WHERE Category <> 0").arg(reference::purgeCategoriesSql()));
    for (int r = 0; r < listed.recordCount(); ++r) purgeable << listed.at(r, 0).toText();
    std::map<Window, int> taken, purgeableTaken;
    std::vector<std::pair<QString, Window>> pool;
    for (const auto& [id, kind] : all)
        if (wanted.contains(id) || taken[kind]++ < 2 ||
            (purgeable.contains(id) && purgeableTaken[kind]++ < 1))
            pool.emplace_back(id, kind);
    return pool;
}

}  // namespace

// The demo with its desk's claims, and what a save of each may write.
struct ClerksDesk {
    SweptDemo demo;
    testing_support::ClaimSnapshots snapshots{demo.db()};
    const ClaimFacts facts{demo.db()};
    const ClaimRows others{demo.db()};
    std::vector<std::pair<QString, Window>> pool;
    // The second clerk's own program on the demo's folder, signed in at his workstation.
    testing_support::SecondWorkstation second{demo.context(), demo.folder(), QStringLiteral("CLERK2"),
                                              [](db::ProcedureRegistry& r) {
                                                  reportviewer::registerProcedures(r);
                                                  entry::registerEntryProcedures(r);
                                                  reference::registerReferenceProcedures(r);
                                                  directfiling::registerAllDirectFilingProcedures(r);
                                                  payments::registerPaymentProcedures(r);
                                                  shell::registerProcedures(r);
                                                  transmittal::registerTransmittalProcedures(r);
                                              }};
    explicit ClerksDesk(const QString& site = QString()) : demo(site) {
        shell::registerProcedures(demo.db().procedures());
        transmittal::registerTransmittalProcedures(demo.db().procedures());
        // The rights of the clerk signed in, as the program's start-up hands them to the main window.
        shell::frmMedicare::instance().userChanged();
        // The second clerk holds the first one's rights, as the supervisor set them.
        demo.db().execute(QStringLiteral(
            "INSERT INTO Medicare.tbMedUserSetting (EmployeeID, MenuID, Status) SELECT 'CLERK2', MenuID, Status "
            "FROM Medicare.tbMedUserSetting WHERE EmployeeID = ?"),
            {shared::app().userSession().EmployeeCode()});
        second.at([] {
            shared::app().settings.isAllowUserVerification = false;
            shared::app().settings.isUserVerified = true;
            shell::frmMedicare::instance().userChanged();
        });
        nameWhatASaveMayWrite(snapshots, facts);
        pool = deskClaims(demo, &shapes);
        for (const QString& shape : shapes) {
            const QString id = shape.section(QLatin1Char(' '), -1);
            int place = -1;  // a shape the demo lacks is never worked
            for (std::size_t i = 0; i < pool.size(); ++i)
                if (pool[i].first == id) place = static_cast<int>(i);
            shapeClaims.push_back(place);
        }
    }
    QStringList shapes;  // each shape the demo holds once, with its claim
    std::vector<int> shapeClaims;  // ... the claim's place in the pool
};

// Runs an order of steps named by hand; a check that fails in it fails the test with what it said.
void runOrder(Desk& desk, const DeskSteps& order) {
    try {
        desk.run(order);
    } catch (const rc::detail::CaseResult& failed) {
        ADD_FAILURE() << failed.description;
    }
}

// The generated orders at a site: one clerk's steps in the entry and direct windows, a second
// clerk's between them.
void runClerkOrders(const QString& site) {
    ClerksDesk clerks(site);
    SweptDemo& demo = clerks.demo;
    ASSERT_TRUE(demo.signedIn());
    auto& snapshots = clerks.snapshots;
    const ClaimRows& others = clerks.others;
    const auto& pool = clerks.pool;
    ASSERT_GE(pool.size(), 8u);
    int orders = 0, secondClerksChanges = 0, formOneSaves = 0, membersPicked = 0, daysTyped = 0,
        categoriesPicked = 0, reprints = 0, batchesPrinted = 0;
    std::map<QString, int> openings, saves, untouchedSaves;
    std::map<int, int> shapesWorked;
    testing_support::FolderAsMade asMade(demo.db());
    testing_support::ProgramAsStarted started({&demo.context(), &clerks.second.context()},
                                              [] { shell::frmMedicare::instance().userChanged(); });
    testsupport::checkProperty(40, 30, [&] {
        // Each order starts from the demo as made, and from a program as fresh as its folder at both
        // workstations (no window, claim record or list held over from the order before), so that
        // an order played again alone does what it did in the run.
        asMade.restore();
        started.restart();
        demo.clerk.inModal = {};
        demo.clerk.claimWindow = {};
        demo.clerk.messages.clear();
        Desk desk(demo, snapshots, others, pool);
        desk.second = &clerks.second;
        desk.model.shapes = clerks.shapeClaims;
        // The batch letter is named twice: it prints only where the open claim was transmitted.
        const DeskSteps steps = *rc::state::gen::commands(
            desk.model,
            rc::state::gen::execOneOfWithArgs<OpenClaim, TypeMember, TypeEmployer, PickMemberType,
                                              PickTransmittalCategory, TypeDays,
                                              AddDiagnosis, RemoveDiagnosis, AddOrRemoveDoctor, ChangeDischarge,
                                              PickMember, Save, CloseWithoutSaving, FormOneMemberSave,
                                              SecondClerkRefiles, SecondClerkRecordsTheReceipt, SecondClerkPurges,
                                              SecondClerkDeletesTheFiler, SecondClerkReprints,
                                              SecondClerkPrintsTheBatch, SecondClerkPrintsTheBatch,
                                              WorkAShape>());
        if (Desk::traceSteps()) std::cout << "[ order ] " << orders + 1 << ", " << steps.size() << " steps" << std::endl;
        desk.run(steps);
        ++orders;
        secondClerksChanges += desk.secondClerksChanges;
        formOneSaves += desk.formOneSaves;
        membersPicked += desk.membersPicked;
        daysTyped += desk.daysTyped;
        categoriesPicked += desk.categoriesPicked;
        reprints += desk.reprints;
        batchesPrinted += desk.batchesPrinted;
        for (const auto& [claim, n] : desk.openings) openings[claim] += n;
        for (const auto& [claim, n] : desk.saves) saves[claim] += n;
        for (const auto& [claim, n] : desk.untouchedSaves) untouchedSaves[claim] += n;
        for (const auto& [shape, n] : desk.shapesWorked) shapesWorked[shape] += n;
    });
    testing::Test::RecordProperty("orders", orders);
    testing::Test::RecordProperty("secondClerksChanges", secondClerksChanges);
    testing::Test::RecordProperty("formOneSaves", formOneSaves);
    testing::Test::RecordProperty("membersPicked", membersPicked);
    std::cout << "[ property ] " << (site.isEmpty() ? std::string("DEMO") : site.toStdString()) << ": orders "
              << orders << ", second clerk's changes " << secondClerksChanges << ", Form 1 saves " << formOneSaves
              << ", members picked " << membersPicked << ", days typed " << daysTyped << ", categories picked "
              << categoriesPicked << ", reprints " << reprints << ", batch letters " << batchesPrinted << std::endl;
    // Every claim of the desk was opened: each window, and each shape the demo holds once.
    static const char* const windows[] = {"first generation", "second generation", "case rates", "direct filer"};
    std::cout << "[ property ] shapes: " << clerks.shapes.join(", ").toStdString() << std::endl;
    for (const QString& shape : clerks.shapes) EXPECT_FALSE(shape.endsWith(QLatin1String("(none)"))) << shape.toStdString();
    std::cout << "[ property ] claims opened:";
    for (const auto& [id, kind] : pool)
        std::cout << ' ' << id.toStdString() << " (" << windows[static_cast<int>(kind)] << ") " << openings[id]
                  << " opened, " << saves[id] << " saved changed, " << untouchedSaves[id] << " untouched;";
    std::cout << std::endl;
    for (const auto& [id, kind] : pool) EXPECT_GT(openings[id], 0) << id.toStdString() << " was never opened";
    // Each shape was worked as its own: the step that proves it was taken.
    std::cout << "[ property ] shapes worked:";
    for (std::size_t s = 0; s < clerks.shapeClaims.size(); ++s)
        std::cout << ' ' << clerks.shapes.at(static_cast<qsizetype>(s)).toStdString() << ' '
                  << shapesWorked[static_cast<int>(s)] << ';';
    std::cout << std::endl;
    for (std::size_t s = 0; s < clerks.shapeClaims.size(); ++s)
        EXPECT_GT(shapesWorked[static_cast<int>(s)], 0) << clerks.shapes.at(static_cast<qsizetype>(s)).toStdString();
    // At QEL the clerk clicked the transmittal categories the window shows there.
    if (site == QLatin1String("QEL")) {
        EXPECT_GT(categoriesPicked, 0);
    }
    // The second clerk's steps reached the claims open under the first clerk's windows, his Form 1
    // among them, and the clerk picked members from the members' list.
    EXPECT_GT(secondClerksChanges, 0);
    EXPECT_GT(formOneSaves, 0);
    EXPECT_GT(membersPicked, 0);
    EXPECT_GT(reprints, 0);
    EXPECT_GT(batchesPrinted, 0);
}

TEST(ClerkOrders, OneClerksStepsStoreOnlyWhatHeChanged) { runClerkOrders(QString()); }

// The sites where the entry windows branch: QEL's transmittal category, ZURB's eClaims and
// payee options, QOR's cash medicines and quality objective.
TEST(ClerkOrders, AtQelTheTransmittalCategoryIsStoredOnlyAsTheClerkChangedIt) { runClerkOrders("QEL"); }
TEST(ClerkOrders, AtZurbOneClerksStepsStoreOnlyWhatHeChanged) { runClerkOrders("ZURB"); }
TEST(ClerkOrders, AtQorOneClerksStepsStoreOnlyWhatHeChanged) { runClerkOrders("QOR"); }

// Found by the generated orders (seeds 7, 1001, 31337): the case-rate window opened on a claim
// after a claim with a package, saved and opened again, showed the other claim's package amounts.
TEST(ClerkOrders, AClaimOpenedAfterAPackageClaimShowsNoneOfItsAmounts) {
    ClerksDesk clerks;
    ASSERT_TRUE(clerks.demo.signedIn());
    ASSERT_GT(clerks.pool.size(), 8u);
    const QString claim = clerks.pool[7].first, before = clerks.pool[8].first;
    const Window k = clerks.pool[7].second;
    const bool sameWindow = clerks.pool[8].second == k;
    // One window of the claim's generation, kept from one claim to the next.
    EntryWindows entries;
    directfiling::frmDirect direct;
    const auto load = [&](const QString& id) -> QDialog& {
        if (k == Window::Direct) {
            direct.setIdNum(id);
            direct.Form_Load();
            return direct;
        }
        entry::EntryWindow& w = entries.of(k);
        w.setIdNum(id);
        w.Form_Load();
        return w;
    };
    if (sameWindow) load(before);
    QDialog& w = load(claim);
    auto* entryWindow = qobject_cast<entry::EntryWindow*>(&w);
    if (entryWindow) {
        entryWindow->cmdSave->click();
        ASSERT_TRUE(entryWindow->blnEntrySaved);
    } else {
        direct.cmdSave->click();
        ASSERT_TRUE(direct.isSaved);
    }
    EXPECT_EQ(lines(valueDifferences(shownValues(load(claim)), freshlyShown(k, claim))), std::string());
}

// A second clerk names another member on the claim's Form 1 while the first has the claim open;
// the first opens it again and saves it untouched: the Form 1's member stays on the claim's
// relationship row.
TEST(ClerkOrders, AnUntouchedSaveKeepsTheMemberASecondClerksFormOneNamed) {
    ClerksDesk clerks;
    ASSERT_TRUE(clerks.demo.signedIn());
    ASSERT_FALSE(clerks.pool.empty());
    Desk desk(clerks.demo, clerks.snapshots, clerks.others, clerks.pool);
    desk.second = &clerks.second;
    db::Connection& c = clerks.demo.db();
    const QString id = clerks.pool[0].first;
    const QString other =
        c.query(QStringLiteral("SELECT M.MemberNumber FROM Medicare.tbMedMember M WHERE M.MemberNumber <> "
                               "(SELECT trim(ifnull(MemberNumber, '')) FROM Medicare.tbMedPatient WHERE IDNum = ?) "
                               "ORDER BY M.MemberNumber LIMIT 1"),
                {id})
            .at(0, 0)
            .toText();
    const auto relationshipMember = [&] {
        return c.query(QStringLiteral("SELECT MemberNumber FROM Medicare.tbMedRelationship WHERE IDNum = ?"), {id})
            .at(0, 0)
            .toText();
    };
    struct SecondClerkNamesAnotherMember : DeskCommand {
        QString claim, member;
        SecondClerkNamesAnotherMember(QString c, QString m) : claim(std::move(c)), member(std::move(m)) {}
        void run(const Model&, Desk& d) const override {
            d.secondClerk([&] {
                directfiling::frmForm1Entry* form = openFormOne(d, claim);
                RC_ASSERT(form != nullptr);
                RC_ASSERT(form->txtMemNumber->isEnabled());
                typeOver(*form->txtMemNumber, member);
                QTest::keyClick(form->txtMemNumber, Qt::Key_Return);
                RC_ASSERT(form->cmdCheckMDR->isEnabled());
                form->cmdCheckMDR->click();
                form->cmdClose->click();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            });
        }
    };
    runOrder(desk, {std::make_shared<OpenClaim>(0), std::make_shared<SecondClerkNamesAnotherMember>(id, other),
                    std::make_shared<CloseWithoutSaving>()});
    ASSERT_EQ(relationshipMember(), other);
    runOrder(desk, {std::make_shared<OpenClaim>(0), std::make_shared<Save>()});
    EXPECT_EQ(relationshipMember(), other);
}

// Found by the generated orders (seed 7, shrunk to claim 10 of the desk, a direct filer): the clerk
// has a direct filer open and a second clerk deletes it from the posted list; the clerk's save
// stores nothing of the removed claim and says so. Held for every direct filer of the desk, since
// which one is tenth follows the day the demo is made.
TEST(ClerkOrders, ASaveAfterASecondClerkDeletedTheDirectFilerIsRefused) {
    ClerksDesk clerks;
    ASSERT_TRUE(clerks.demo.signedIn());
    int filers = 0;
    testing_support::FolderAsMade asMade(clerks.demo.db());
    for (std::size_t k = 0; k < clerks.pool.size(); ++k) {
        if (clerks.pool[k].second != Window::Direct) continue;
        ++filers;
        asMade.restore();
        Desk desk(clerks.demo, clerks.snapshots, clerks.others, clerks.pool);
        desk.second = &clerks.second;
        runOrder(desk, {std::make_shared<OpenClaim>(static_cast<int>(k)),
                        std::make_shared<SecondClerkDeletesTheFiler>(), std::make_shared<Save>()});
        EXPECT_TRUE(desk.said(db::claimRemovedWords())) << clerks.pool[k].first.toStdString();
    }
    EXPECT_GT(filers, 0);
}

// Found by the generated orders ten times over (seed 20261214, shrunk): a second clerk's
// transmittal window, asked to refile the claim open at the first clerk's desk, keeps its list's
// work rows of the claim and tags no refiling; the first clerk's untouched save then goes through
// and stores nothing new of the claim.
TEST(ClerkOrders, AnUntouchedSaveAfterAnotherClerksTransmittalWorkGoesThrough) {
    ClerksDesk clerks;
    ASSERT_TRUE(clerks.demo.signedIn());
    ASSERT_FALSE(clerks.pool.empty());
    Desk desk(clerks.demo, clerks.snapshots, clerks.others, clerks.pool);
    desk.second = &clerks.second;
    runOrder(desk, {std::make_shared<OpenClaim>(0), std::make_shared<SecondClerkRefiles>(), std::make_shared<Save>()});
}

// Shrunk from the generated orders: a diagnosis typed where the direct window's cell does not take
// it leaves the member's name typed before it as the clerk's change, saved as he typed it.
TEST(ClerkOrders, AMemberTypedBeforeADiagnosisTheCellDoesNotTakeIsSavedAsTheClerksChange) {
    ClerksDesk clerks;
    ASSERT_TRUE(clerks.demo.signedIn());
    ASSERT_GT(clerks.pool.size(), 13u);
    Desk desk(clerks.demo, clerks.snapshots, clerks.others, clerks.pool);
    desk.second = &clerks.second;
    runOrder(desk, {std::make_shared<OpenClaim>(13), std::make_shared<TypeMember>(0, "7 BONIFACIO ST"),
                    std::make_shared<AddDiagnosis>("FEVER"), std::make_shared<Save>()});
}
