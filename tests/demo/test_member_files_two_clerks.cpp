// Two clerks, each at his own workstation on the demo's one data folder, change one member named by
// two claims: the second clerk through his window on one claim, the first through his window on the
// other, opened before. A field both changed is refused at the first clerk's save with words naming
// the member (or employer) and the field, nothing stored and his entries kept for him to save again;
// fields they changed apart both stand; an untouched save stores nothing over the second clerk's
// change. So too where both enter one member not on file yet, each on his own claim, and where the
// first names another employer by a number typed without its look-up; a member entered names the
// claim's relationship to him. In the entry window of every generation, the direct filer's window
// and Form 1.

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

#include "demo/DemoHospital.h"
#include "directfiling/frmDirect.h"
#include "directfiling/frmForm1Entry.h"
#include "directfiling/procedures.h"
#include "entry/acr/frmEntryACR.h"
#include "entry/common/procedures.h"
#include "entry/first/frmOldEntry.h"
#include "entry/second/frmEntry.h"
#include "payments/procedures.h"
#include "platform/db/ClaimStamp.h"
#include "platform/ui/Dialogs.h"
#include "reference/procedures.h"
#include "reportviewer/procedures.h"
#include "shared/AppContext.h"
#include "support/ClaimSnapshot.h"
#include "support/ClerkSteps.h"
#include "support/DemoSignedIn.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>

// Named, as the test programs build their files together.
namespace member_files {

using testing_support::typeOver;

// Answers every question Yes (or Ok) and keeps what was said.
class Said : public ui::Responder {
  public:
    QStringList said;
    ui::Answer message(const ui::MessageRequest& r) override {
        said << r.text;
        return r.buttons == ui::Buttons::Ok ? ui::Answer::Ok : ui::Answer::Yes;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    int showModal(QDialog&) override { return QDialog::Rejected; }
};

enum class Kind { OldEntry, Entry, CaseRateEntry, Direct, Form1 };

const char* kindName(Kind k) {
    switch (k) {
        case Kind::OldEntry:
            return "first generation's entry";
        case Kind::Entry:
            return "second generation's entry";
        case Kind::CaseRateEntry:
            return "case-rate entry";
        case Kind::Direct:
            return "direct filer's window";
        case Kind::Form1:
            return "Form 1";
    }
    return "";
}

void registerClerksProcedures(db::ProcedureRegistry& r) {
    reportviewer::registerProcedures(r);
    entry::registerEntryProcedures(r);
    reference::registerReferenceProcedures(r);
    directfiling::registerAllDirectFilingProcedures(r);
    payments::registerPaymentProcedures(r);
}

// A member's or employer's box, as every claim window shows it; then the numbers: the round's
// member not on file typed in and Enter pressed (the look-up finds nobody), the same once the
// second clerk filed him (the look-up shows him), the number of an employer on file other than the
// one the window shows typed in without Enter (no look-up).
enum class Box {
    LastName,
    Street,
    EmployerName,
    EmployerAddress,
    NewMemberNumber,
    FiledMemberNumber,
    OtherEmployerNumber
};

// A workstation's windows, one of each kind, as the program keeps them from one claim to the next.
struct Windows {
    entry::frmOldEntry old;
    entry::frmEntry second;
    entry::frmEntryACR caseRate;
    directfiling::frmDirect direct;
    std::unique_ptr<directfiling::frmForm1Entry> form1;

    entry::EntryWindow& entryOf(Kind kind) {
        return kind == Kind::OldEntry ? static_cast<entry::EntryWindow&>(old)
               : kind == Kind::Entry  ? static_cast<entry::EntryWindow&>(second)
                                      : caseRate;
    }
    void open(Kind kind, const QString& id, const QString& hospNum) {
        if (kind == Kind::Form1) {
            // As the main window opens it on the admission its list shows.
            shared::app().state.Form1HospNum = hospNum;
            shared::app().state.Form1IdNum = id;
            form1 = std::make_unique<directfiling::frmForm1Entry>();
            form1->setAttribute(Qt::WA_DeleteOnClose, false);
            form1->Form_Load();
            form1->show();
            return;
        }
        if (kind == Kind::Direct) {
            direct.setIdNum(id);
            direct.Form_Load();
            direct.show();
            return;
        }
        entry::EntryWindow& w = entryOf(kind);
        w.setIdNum(id);
        w.Form_Load();
    }
    QLineEdit* box(Kind kind, Box which) {
        if (which == Box::NewMemberNumber || which == Box::FiledMemberNumber)
            return kind == Kind::Form1    ? form1->txtMemNumber
                   : kind == Kind::Direct ? direct.txtMemNumber
                                          : entryOf(kind).txtMemNumber;
        if (which == Box::OtherEmployerNumber)
            return kind == Kind::Form1    ? form1->txtEmplrNumber
                   : kind == Kind::Direct ? direct.txtEmplrNumber
                                          : entryOf(kind).txtEmplrNumber;
        if (kind == Kind::Form1) {
            static constexpr int form1Boxes[] = {12, 11, 14, 13};
            return form1->txtMember[form1Boxes[static_cast<int>(which)]];
        }
        static constexpr int boxes[] = {0, 1, 5, 6};
        auto& member = kind == Kind::Direct ? direct.txtMember : entryOf(kind).txtMember;
        return member[boxes[static_cast<int>(which)]];
    }
    // Types over a box the window has enabled; a member number is looked up with Enter.
    void type(Kind kind, Box which, const QString& text) {
        QLineEdit* b = box(kind, which);
        ASSERT_TRUE(b->isEnabled());
        typeOver(*b, text);
        if (which == Box::NewMemberNumber || which == Box::FiledMemberNumber)
            QTest::keyClick(b, Qt::Key_Return);
    }
    // Presses what saves (Form 1: "Save/Check MDR"), enabled.
    void save(Kind kind) {
        QPushButton* button = kind == Kind::Form1    ? form1->cmdCheckMDR
                              : kind == Kind::Direct ? direct.cmdSave
                                                     : entryOf(kind).cmdSave;
        ASSERT_TRUE(button->isEnabled());
        button->click();
    }
};

// The demo's claims by the window their clerk works them in, with the hospital numbers.
struct DemoClaim {
    QString id, hospNum, member, employer;
    Kind kind;
};
std::vector<DemoClaim> claimsNamingSharedMembers(testing_support::DemoSignedIn& demo) {
    const auto& s = demo.context().settings;
    const QDate forms = s.FormsImplementationDate.date();
    const QDate caseRates = s.ACRFormsImplementationDate.date();
    // Claims filed under the member's employer as the members' file holds him.
    const db::Recordset rs = demo.db().query(
        QStringLiteral("SELECT P.IDNum, coalesce(A.AdmDate, O.AdmDate, P.AdmDate), "
                       "coalesce(A.HospNum, O.HospNum, P.HospNum), "
                       "M.MemberNumber, M.EmployerNum FROM Medicare.tbMedPatient P "
                       "JOIN Medicare.tbMedMember M ON M.MemberNumber = trim(P.MemberNumber) "
                       "JOIN Medicare.tbMedEmployer E ON E.EmployerNum = M.EmployerNum "
                       "LEFT JOIN Patient_Data.tbPatient A ON A.IDNum = P.IDNum "
                       "LEFT JOIN Patient_Data.tbOutPatient O ON O.IDNum = P.IDNum "
                       "WHERE trim(ifnull(P.EmployerNum, '')) = M.EmployerNum ORDER BY P.IDNum"));
    std::vector<DemoClaim> claims;
    for (int r = 0; r < rs.recordCount(); ++r) {
        const QString id = rs.at(r, 0).toText();
        const QDate admitted = rs.at(r, 1).toDateTime().date();
        claims.push_back({id, rs.at(r, 2).toText(), rs.at(r, 3).toText(), rs.at(r, 4).toText(),
                          id.endsWith(QLatin1Char('D')) ? Kind::Direct
                          : admitted < forms            ? Kind::OldEntry
                          : admitted < caseRates        ? Kind::Entry
                                                        : Kind::CaseRateEntry});
    }
    return claims;
}

// One race: what the second clerk types and saves meanwhile, what the first then types and saves
// (a number box's text is the round's own).
struct Race {
    const char* name;
    std::vector<std::pair<Box, const char*>> second, first;
    // The field the first clerk is told of, as the words name it, or empty where his save is stored.
    const char* refusal;
};

// The member's names and address and the employer's name and address, as "|"-joined text (empty
// where not on file): the employer numbered `employer`, or the member's.
QString memberRow(db::Connection& db, const QString& member, const QString& employer) {
    return db
        .query(
            QStringLiteral(
                "SELECT ifnull((SELECT ifnull(LastName, '') || '|' || ifnull(Street, '') FROM "
                "Medicare.tbMedMember WHERE MemberNumber = ?1), '|') || '|' || ifnull((SELECT "
                "ifnull(EmployerName, '') || '|' || ifnull(EmployerAddress, '') FROM Medicare.tbMedEmployer "
                "WHERE EmployerNum = coalesce(nullif(?2, ''), (SELECT EmployerNum FROM Medicare.tbMedMember "
                "WHERE MemberNumber = ?1))), '|')"),
            {member, employer})
        .at(0, 0)
        .toText();
}

TEST(MemberFilesAtTwoWorkstations, NothingTheSecondClerkStoredOfTheMemberIsLost) {
    testing_support::DemoSignedIn demo{QString()};
    ASSERT_TRUE(demo.signedIn());
    // The demo's own workstation has the report procedures already.
    entry::registerEntryProcedures(demo.db().procedures());
    reference::registerReferenceProcedures(demo.db().procedures());
    directfiling::registerAllDirectFilingProcedures(demo.db().procedures());
    payments::registerPaymentProcedures(demo.db().procedures());
    testing_support::SecondWorkstation other(demo.context(), demo.folder(), QStringLiteral("CLERK2"),
                                             registerClerksProcedures);
    for (shared::AppContext* c : {&demo.context(), &other.context()}) {
        c->settings.isAllowUserVerification = false;
        c->settings.isUserVerified = true;
        c->settings.ActivatePhase1 = false;
    }
    const std::vector<DemoClaim> claims = claimsNamingSharedMembers(demo);
    // The member: claims 1000227 and 1000359 name him.
    const auto named = [&](const QString& id) {
        return std::any_of(claims.begin(), claims.end(), [&](const DemoClaim& c) { return c.id == id; });
    };
    EXPECT_TRUE(named("1000227") && named("1000359"));
    // The first clerk's claim of each kind (Form 1 on the first case-rate admission), and another claim
    // of its member that the second clerk works in its own window; where no other claim names him (the
    // direct filers' members), the second clerk works the same claim in the same kind of window: a
    // change to the member is no change of the claim.
    // With them, the claim the second clerk enters a member not on file for: his own, or another of
    // its kind where he works the first clerk's claim (the claim's own change would refuse it).
    struct Sibling {
        DemoClaim mine, his, spare;
    };
    std::vector<Sibling> siblings;
    for (Kind kind : {Kind::OldEntry, Kind::Entry, Kind::CaseRateEntry, Kind::Direct, Kind::Form1}) {
        const Kind of = kind == Kind::Form1 ? Kind::CaseRateEntry : kind;
        const auto sharesHisMember = [&](const DemoClaim& c) {
            return std::any_of(claims.begin(), claims.end(),
                               [&](const DemoClaim& o) { return o.member == c.member && o.id != c.id; });
        };
        auto mine = std::find_if(claims.begin(), claims.end(), [&](const DemoClaim& c) {
            return c.kind == of && (kind != Kind::CaseRateEntry || c.id == QLatin1String("1000227")) &&
                   sharesHisMember(c);
        });
        if (mine == claims.end())
            mine =
                std::find_if(claims.begin(), claims.end(), [&](const DemoClaim& c) { return c.kind == of; });
        if (mine == claims.end()) {
            ADD_FAILURE() << "no demo claim of the " << kindName(kind) << " names a member on file";
            continue;
        }
        const auto another = std::find_if(claims.begin(), claims.end(), [&](const DemoClaim& c) {
            return c.member == mine->member && c.id != mine->id;
        });
        const DemoClaim his = another != claims.end() ? *another : *mine;
        const auto spare = std::find_if(claims.begin(), claims.end(), [&](const DemoClaim& c) {
            return c.kind == his.kind && c.id != mine->id;
        });
        if (spare == claims.end()) {
            ADD_FAILURE() << "no second demo claim of the " << kindName(his.kind);
            continue;
        }
        DemoClaim first = *mine;
        first.kind = kind;
        siblings.push_back({first, his, his.id != mine->id ? his : *spare});
    }

    // The rows that enter a member or name another employer come last: each round runs a row over
    // every sibling, and they leave the claims naming others.
    const std::vector<Race> races = {
        {"street, both", {{Box::Street, "3 LUNA ST"}}, {{Box::Street, "7 BONIFACIO ST"}}, "street"},
        {"last name, both", {{Box::LastName, "SANTOS-CRUZ"}}, {{Box::LastName, "DELOS SANTOS"}}, "last name"},
        {"employer's address, both",
         {{Box::EmployerAddress, "CONCEPCION, TARLAC 2316"}},
         {{Box::EmployerAddress, "CAPAS, TARLAC 2315"}},
         "address"},
        {"street and last name apart", {{Box::Street, "3 LUNA ST"}}, {{Box::LastName, "DELOS SANTOS"}}, ""},
        {"employer's address and name apart",
         {{Box::EmployerAddress, "CONCEPCION, TARLAC 2316"}},
         {{Box::EmployerName, "TARLAC AGRI CORP."}},
         ""},
        {"untouched",
         {{Box::Street, "3 LUNA ST"}, {Box::EmployerAddress, "CONCEPCION, TARLAC 2316"}},
         {},
         ""},
        // The window never showed that employer: a name the clerk changed is not written over his
        // unseen, while the other clerk's street stands.
        {"employer number typed without Enter, name changed",
         {{Box::Street, "3 LUNA ST"}},
         {{Box::OtherEmployerNumber, nullptr}, {Box::EmployerName, "TARLAC AGRI CORP."}},
         "name"},
        {"member not on file, last name by both",
         {{Box::NewMemberNumber, nullptr}, {Box::LastName, "DELA PAZ"}},
         {{Box::NewMemberNumber, nullptr}, {Box::LastName, "DELA CRUZ"}},
         "last name"},
        // The street the second clerk filed him without is the first's; the last name both typed
        // is one.
        {"member not on file, street apart and last name alike",
         {{Box::NewMemberNumber, nullptr}, {Box::LastName, "DELA PAZ"}, {Box::Street, ""}},
         {{Box::NewMemberNumber, nullptr}, {Box::LastName, "DELA PAZ"}, {Box::Street, "9 RIZAL AVE"}},
         ""},
        // Looked up once the second clerk filed him, the member is shown as filed: the first clerk's
        // change is made over what he saw.
        {"member filed by the other before the look-up",
         {{Box::NewMemberNumber, nullptr}, {Box::LastName, "DELA PAZ"}},
         {{Box::FiledMemberNumber, nullptr}, {Box::Street, "9 RIZAL AVE"}},
         ""},
    };

    Windows first;
    std::unique_ptr<Windows> second(other.at([] { return std::make_unique<Windows>(); }));
    testing_support::ClaimSnapshots snapshots(demo.db());
    int round = 0;
    for (const Race& race : races) {
        const auto uses = [](const std::vector<std::pair<Box, const char*>>& steps, Box b) {
            return std::any_of(steps.begin(), steps.end(), [b](const auto& s) { return s.first == b; });
        };
        const bool newMember = uses(race.second, Box::NewMemberNumber);
        const bool otherEmployer = uses(race.first, Box::OtherEmployerNumber);
        for (const auto& [mine, hisOwn, spare] : siblings) {
            ++round;
            SCOPED_TRACE(std::string(kindName(mine.kind)) + " on " + mine.id.toStdString() + ", " +
                         race.name);
            const DemoClaim& his = newMember ? spare : hisOwn;
            // Each round types values of its own, so that each is a change of what is stored, and
            // enters a member of its own.
            const QString newNumber = QStringLiteral("7700000000%1").arg(round, 2, 10, QLatin1Char('0'));
            const auto value = [&](Box box, const char* text) {
                return box == Box::NewMemberNumber || box == Box::FiledMemberNumber ? newNumber
                       : !*text                                                     ? QString()
                                : QStringLiteral("%1 %2").arg(text).arg(round);
            };
            Said r;
            ui::ResponderScope scope(r);
            first.open(mine.kind, mine.id, mine.hospNum);
            QString employer;
            if (otherEmployer) {
                employer =
                    demo.db()
                        .query(QStringLiteral("SELECT min(EmployerNum) FROM Medicare.tbMedEmployer WHERE "
                                              "EmployerNum <> ?"),
                               {first.box(mine.kind, Box::OtherEmployerNumber)->text().trimmed()})
                        .at(0, 0)
                        .toText();
                ASSERT_FALSE(employer.isEmpty());
            }
            const QString member = newMember ? newNumber : mine.member;
            const auto memberNow = [&] { return memberRow(demo.db(), member, employer); };
            const auto typed = [&](Box box, const char* text) {
                return box == Box::OtherEmployerNumber ? employer : value(box, text);
            };
            const QString before = memberNow();
            // Entering the same member at once, the first clerk looks his number up before the
            // second files him.
            if (uses(race.first, Box::NewMemberNumber))
                first.type(mine.kind, Box::NewMemberNumber, newNumber);
            other.at([&] {
                Said hisSaid;
                ui::ResponderScope hisScope(hisSaid);
                second->open(his.kind, his.id, his.hospNum);
                for (const auto& [box, text] : race.second) second->type(his.kind, box, typed(box, text));
                second->save(his.kind);
                EXPECT_TRUE(hisSaid.said.isEmpty()) << hisSaid.said.join(" | ").toStdString();
            });
            const QString hisRow = memberNow();
            ASSERT_NE(hisRow, before);
            const testing_support::ClaimSnapshot claimBefore = snapshots.take(mine.id);
            for (const auto& [box, text] : race.first)
                if (box != Box::NewMemberNumber) first.type(mine.kind, box, typed(box, text));
            r.said.clear();
            first.save(mine.kind);
            QStringList expected = hisRow.split(u'|');
            const auto fieldBoxes = [&] {
                std::vector<std::pair<Box, QString>> boxes;
                for (const auto& [box, text] : race.first)
                    if (box <= Box::EmployerAddress) boxes.push_back({box, typed(box, text)});
                return boxes;
            };
            if (*race.refusal) {
                // Refused, naming the member or employer and the field with what it holds now: nothing
                // stored of the claim or the member, the clerk's entries still in the boxes.
                const Box refused = fieldBoxes().front().first;
                const bool ofEmployer = refused >= Box::EmployerName;
                const QString words =
                    QStringLiteral("%1 %2's %3 (now \"%4\")")
                        .arg(ofEmployer ? QStringLiteral("employer") : QStringLiteral("member"),
                             ofEmployer ? (otherEmployer ? employer : mine.employer) : member,
                             QString::fromUtf8(race.refusal), expected[static_cast<int>(refused)]);
                ASSERT_EQ(r.said.size(), 1);
                EXPECT_TRUE(r.said[0].contains(words)) << r.said[0].toStdString() << "\n"
                                                       << words.toStdString();
                EXPECT_TRUE(r.said[0].contains(QStringLiteral("nothing was saved")));
                EXPECT_EQ(memberNow(), hisRow);
                EXPECT_TRUE(snapshots.differences(claimBefore, snapshots.take(mine.id)).isEmpty());
                for (const auto& [box, text] : race.first)
                    EXPECT_EQ(first.box(mine.kind, box)->text(), typed(box, text));
                // Told, the clerk saves again: his entries are stored in place of the other clerk's.
                r.said.clear();
                first.save(mine.kind);
            }
            // Different fields: both stand. Untouched: nothing over the second clerk's change.
            EXPECT_TRUE(r.said.isEmpty()) << r.said.join(" | ").toStdString();
            for (const auto& [box, text] : fieldBoxes()) expected[static_cast<int>(box)] = text;
            EXPECT_EQ(memberNow(), expected.join(u'|'));
            // The claim's relationship names the member entered, as the window showed another before.
            if (newMember) {
                EXPECT_EQ(demo.db()
                              .query(QStringLiteral("SELECT ifnull(trim(MemberNumber), '') FROM "
                                                    "Medicare.tbMedRelationship WHERE IDNum = ?"),
                                     {mine.id})
                              .at(0, 0)
                              .toText(),
                          newNumber);
            }
        }
    }
    EXPECT_EQ(siblings.size(), 5u);
}

}  // namespace member_files
