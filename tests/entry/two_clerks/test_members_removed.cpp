// A claim never names a member or an employer another clerk removed, in the entry window or in
// Form 1.

#include "TwoClerks.h"

namespace two_clerks {

// A claim never names a member or an employer another clerk removed. The first clerk looks up a
// member nothing names yet (or picks an employer nobody names) in the entry window or the Form 1
// window; the second clerk deletes him in the delete window at his own workstation; the first
// clerk's save is refused with words and stores nothing, and his next save enters him anew as the
// boxes show him. The other order: the save goes through as before and the delete is refused, the
// member kept. The delete and the save never both succeed.
TEST_F(TwoClerks, AClaimNeverNamesAMemberOrEmployerAnotherClerkRemoved) {
    directfiling::registerForm1Procedures(db().procedures());
    const QString member = QStringLiteral("797979797979");
    const QString employer = QStringLiteral("E-79");
    // The second clerk deletes the member (or the employer) as the delete window shows him;
    // whether he was deleted.
    const auto deletedBySecondClerk = [&](bool members, const QString& key) {
        return second_.at([&] {
            SaidResponder r;
            ui::ResponderScope scope(r);
            auto& w = reference::frmDeleteMember::instance();
            w.setDeleteType(members);
            w.Form_Load();
            w.txtSearch->clear();
            QTest::keyClicks(w.txtSearch, key);
            for (int row = 0; row < w.flexMSHList->rowCount(); ++row)
                if (w.flexMSHList->item(row, 0) && w.flexMSHList->item(row, 0)->text() == key)
                    w.flexMSHList->setCurrentCell(row, 0);
            w.cmdDelete->click();
            return shared::app()
                .db()
                .query(members ? QStringLiteral("SELECT 1 FROM Medicare.tbMedMember WHERE MemberNumber = ?")
                               : QStringLiteral("SELECT 1 FROM Medicare.tbMedEmployer WHERE EmployerNum = ?"),
                       {key})
                .isEmpty();
        });
    };
    struct Window {
        const char* name;
        // Opens the window on the claim and looks up the member (and the employer, `pickEmployer`).
        std::function<std::shared_ptr<void>(bool pickEmployer)> open;
        // Presses what saves (Form 1: "Save/Check MDR").
        std::function<void(const std::shared_ptr<void>&)> save;
        const char* claimMemberSql;  // what the claim names, member/employer
    };
    const std::vector<Window> windows = {
        {"entry",
         [&](bool pickEmployer) {
             std::shared_ptr<entry::frmEntryACR> w = open(kClaim);
             typeEnter(w->txtMemNumber, member);
             if (pickEmployer) typeEnter(w->txtEmplrNumber, employer);
             return std::static_pointer_cast<void>(w);
         },
         [](const std::shared_ptr<void>& w) { static_cast<entry::frmEntryACR*>(w.get())->cmdSave->click(); },
         "SELECT MemberNumber || '/' || ifnull(EmployerNum, '') FROM Medicare.tbMedPatient WHERE IDNum = "
         "'1001'"},
        {"Form 1",
         [&](bool pickEmployer) {
             shared::app().state.Form1HospNum = kClaim;
             shared::app().state.Form1IdNum = kClaim;
             auto w = std::make_shared<directfiling::frmForm1Entry>();
             w->setAttribute(Qt::WA_DeleteOnClose, false);
             w->Form_Load();
             w->show();
             typeEnter(w->txtMemNumber, member);
             if (pickEmployer) typeEnter(w->txtEmplrNumber, employer);
             return std::static_pointer_cast<void>(w);
         },
         [](const std::shared_ptr<void>& w) {
             static_cast<directfiling::frmForm1Entry*>(w.get())->cmdCheckMDR->click();
         },
         "SELECT F.MemberNumber || '/' || ifnull(M.EmployerNum, '') FROM Medicare.tbMedForm1 F LEFT JOIN "
         "Medicare.tbMedMember M ON M.MemberNumber = F.MemberNumber WHERE F.IDNum = '1001'"},
    };
    enum class Removed { Nobody, Member, Employer };
    for (const Window& window : windows) {
        for (Removed removed : {Removed::Nobody, Removed::Member, Removed::Employer}) {
            SCOPED_TRACE(std::string(window.name) + " / removed " +
                         std::to_string(static_cast<int>(removed)));
            db().executeScript(
                "DELETE FROM Medicare.tbMedPatient; DELETE FROM Medicare.tbMedRelationship; "
                "DELETE FROM Medicare.tbMedForm1; DELETE FROM Medicare.tbMedMember WHERE MemberNumber = "
                "'797979797979'; DELETE FROM Medicare.tbMedEmployer WHERE EmployerNum = 'E-79';"
                "INSERT INTO Medicare.tbMedMember (MemberNumber, MemberType, LastName, FirstName, BirthDate) "
                "VALUES ('797979797979', 1, 'REYES', 'ANA', '1970-02-03 00:00:00');"
                "INSERT INTO Medicare.tbMedEmployer (EmployerNum, EmployerName, EmployerAddress) VALUES "
                "('E-79', 'ACME FOODS', 'CALAMBA');");
            SaidResponder r;
            ui::ResponderScope scope(r);
            const bool pickEmployer = removed != Removed::Member;
            const std::shared_ptr<void> w = window.open(pickEmployer);
            const QString named = member + (pickEmployer ? "/" + employer : QString());
            if (removed == Removed::Nobody) {
                window.save(w);
                EXPECT_TRUE(one(window.claimMemberSql).startsWith(named))
                    << one(window.claimMemberSql).toStdString() << r.said.join(" | ").toStdString();
                // The claim names him: his delete is refused, he stays.
                EXPECT_FALSE(deletedBySecondClerk(true, member));
                EXPECT_FALSE(deletedBySecondClerk(false, employer));
                continue;
            }
            ASSERT_TRUE(deletedBySecondClerk(removed == Removed::Member,
                                             removed == Removed::Member ? member : employer));
            window.save(w);
            const QString words =
                removed == Removed::Member
                    ? "Member 797979797979 was removed by another clerk since this window showed him"
                    : "Employer E-79 was removed by another clerk since this window showed it";
            EXPECT_TRUE(std::any_of(r.said.begin(), r.said.end(), [&](const QString& s) {
                return s.contains(words);
            })) << r.said.join(" | ").toStdString();
            EXPECT_FALSE(one(window.claimMemberSql).startsWith(member));
            EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbMedMember WHERE MemberNumber = '797979797979'"),
                      removed == Removed::Member ? "0" : "1");
            // Told, the clerk saves again: the one removed is entered anew as the boxes show him.
            window.save(w);
            EXPECT_TRUE(one(window.claimMemberSql).startsWith(named))
                << one(window.claimMemberSql).toStdString();
            EXPECT_EQ(
                one("SELECT LastName || '/' || FirstName FROM Medicare.tbMedMember WHERE MemberNumber = "
                    "'797979797979'"),
                "REYES/ANA");
            if (pickEmployer) {
                EXPECT_EQ(one("SELECT EmployerName FROM Medicare.tbMedEmployer WHERE EmployerNum = 'E-79'"),
                          "ACME FOODS");
            }
        }
    }
}

}  // namespace two_clerks
