// Windows racing at two workstations: the first clerk works a window on claim 1001 while the other
// clerk, at his own workstation, changes the claim, removes it or does nothing, and then presses
// what saves. One table: the window, what the other clerk does, what must be said and kept. A save
// raced is refused with words and stores nothing; a save nobody raced stores what was typed.

#include <QScopeGuard>

#include "TwoClerks.h"
#include "payments/FollowupRules.h"
#include "support/ClerkReach.h"
#include "support/HeldFile.h"

namespace two_clerks::racing {

// What a window's work is handed: the two workstations, the first clerk's answers, what the other
// clerk does once the window is open and typed into, and whether he changes the claim. The work
// tells whether the window took its save, where the window says.
struct Working {
    TwoClerksOrders& f;
    InsideResponder& r;
    std::function<void()> meanwhile;
    bool raced = false;
    std::optional<bool> saved;
};

// A window that saves rows of a claim from what it loaded, as the first clerk works it: opens it,
// types, lets `meanwhile` happen and presses what saves; and what of its own it stores.
struct Window {
    const char* name;
    std::function<void(Working&)> work;
    const char* storedSql;
    const char* typed;  // what it stores when nobody raced it
};

// The entry window at the first workstation, its footer typed over (where `typed`), saved; printed
// after (where `printed`).
Window entryWindow(const char* name, bool typed, bool printed) {
    return {name,
            [typed, printed](Working& k) {
                auto w = k.f.openAt(0);
                if (typed) typeOver(*w->txtFooter, QStringLiteral("MINE"));
                k.meanwhile();
                w->cmdSave->click();
                if (printed) w->cmdPrint_Click();
                k.saved = w->blnEntrySaved;
            },
            "SELECT FooterRemarks FROM Medicare.tbMedFooterRemarks WHERE IDNum = '1001'", "MINE"};
}

// The entry window after the clerk stored his own work on the claim in one of its windows (the
// doctors' order, or their services); the entry's next save is his. The raced case types another
// figure than the unraced one; either changes what the claim held.
// Both workstations on a day after claim 1001's stay began: a service date is of the stay and
// not after today.
void afterTheStay(TwoClerksOrders& f) {
    for (int clerk : {0, 1})
        f.atClerk(clerk, [] { shared::app().db().setClock([] { return QDateTime(QDate(2024, 3, 20), QTime(9, 0)); }); });
}

Window entryAfterItsOwnWindow(const char* name, bool order) {
    return {name,
            [order](Working& k) {
                if (!order) afterTheStay(k.f);
                k.f.atClerk(0, [] { shell::installLinks(); });
                auto w = k.f.openAt(0);
                const db::ClaimStamp before = k.f.stored();
                if (order) {
                    k.r.inside = [&](QDialog& d) {
                        auto& o = static_cast<reference::frmDoctorType&>(d);
                        ASSERT_GT(o.grdOrder->rowCount(), 0);
                        o.grdOrder->setCurrentCell(0, 5);
                        o.grdOrder_EnterCell();
                        typeEnter(o.txtEntry, k.raced ? QStringLiteral("2") : QStringLiteral("3"));
                        o.cmdUpdate->click();
                    };
                    ASSERT_TRUE(w->cmdOrder->isEnabled());
                    w->cmdOrder->click();
                } else {
                    k.r.inside = [&](QDialog& d) {
                        auto& services = static_cast<payments::followup::frmDoctorServices&>(d);
                        services.grdDoctor[0]->setCurrentCell(0, 1);
                        ASSERT_TRUE(services.txtDate[0]->isVisible());
                        services.txtDate[0]->selectAll();
                        QTest::keyClicks(services.txtDate[0], k.raced ? QStringLiteral("03/03/2024")
                                                                      : QStringLiteral("03/02/2024"));
                        services.cmdSave->click();
                    };
                    ASSERT_TRUE(w->cmdServicesEntry->isEnabled());
                    w->cmdServicesEntry->click();
                }
                ASSERT_FALSE(same(k.f.stored(), before)) << "the window stored nothing of the claim";
                k.meanwhile();
                k.r.said.clear();
                typeOver(*w->txtFooter, QStringLiteral("MINE"));
                w->cmdSave_Click();
                k.saved = w->blnEntrySaved;
            },
            "SELECT FooterRemarks FROM Medicare.tbMedFooterRemarks WHERE IDNum = '1001'", "MINE"};
}

// The tab of the services window that shows a doctor's dates, -1 where none does.
int serviceTab(payments::followup::frmDoctorServices& services, const QString& doctor) {
    for (int k = 0; k < payments::followup::kDoctorTabs; ++k)
        if (services.tabDoctor(k) == doctor) return k;
    return -1;
}

// Types a service date on a new row below a doctor's dates and presses Save, as the clerk does.
void typeServiceDate(payments::followup::frmDoctorServices& services, const QString& doctor,
                     const QString& date) {
    const int k = serviceTab(services, doctor);
    ASSERT_GE(k, 0) << "no tab for " << doctor.toStdString();
    services.SSTab->setCurrentIndex(k);
    QTableWidget* g = services.grdDoctor[k];
    g->setCurrentCell(g->rowCount() - 1, 1);
    ASSERT_TRUE(services.txtDate[k]->isVisible());
    if (!services.txtDate[k]->text().trimmed().isEmpty())
        QTest::keyClick(services.txtDate[k], Qt::Key_Return);
    services.txtDate[k]->selectAll();
    QTest::keyClicks(services.txtDate[k], date);
    services.cmdSave->click();
}

// The entry window with Dr. CRUZ (D2) replaced by Dr. LIM (D3) in its doctors grid: its save takes
// D2 off the claim, and his service dates with him.
Window entryTakingADoctorOff() {
    return {"EntryTakingADoctorOff",
            [](Working& k) {
                auto w = k.f.openAt(0);
                w->stMed->setCurrentIndex(3);
                ui::EntryGrid& g = *w->geDoctors;
                int row = -1;
                for (int r = 1; r < g.Rows() && row < 0; ++r)
                    if (g.TextMatrix(r, 1).trimmed() == QLatin1String("D2")) row = r;
                ASSERT_GT(row, 0);
                ASSERT_TRUE(testing_support::doubleClickShownCell(g, row, 1));
                auto* editor = g.findChild<QLineEdit*>(QStringLiteral("entryGridEditor"));
                ASSERT_TRUE(editor && g.isEditing());
                QTest::keyClicks(editor, QStringLiteral("D3"));
                QTest::keyClick(editor, Qt::Key_Return);
                ASSERT_EQ(g.TextMatrix(row, 1).trimmed(), "D3");
                k.meanwhile();
                w->cmdSave_Click();
                k.saved = w->blnEntrySaved;
            },
            "SELECT group_concat(DocCode, ' ') FROM (SELECT DocCode FROM Medicare.tbMedDoctors WHERE IDNum = "
            "'1001' ORDER BY DocCode)",
            "D1 D3"};
}

// The entry's services window, a date typed for Dr. REYES (D1), saved.
Window servicesOfTheEntry() {
    return {"ServicesOfTheEntry",
            [](Working& k) {
                afterTheStay(k.f);
                k.f.atClerk(0, [] { shell::installLinks(); });
                auto w = k.f.openAt(0);
                k.r.inside = [&](QDialog& d) {
                    auto& services = static_cast<payments::followup::frmDoctorServices&>(d);
                    k.meanwhile();
                    typeServiceDate(services, QStringLiteral("D1"), QStringLiteral("03/02/2024"));
                    k.saved = services.result() == QDialog::Accepted;
                };
                ASSERT_TRUE(w->cmdServicesEntry->isEnabled());
                w->cmdServicesEntry->click();
            },
            "SELECT group_concat(date(DateDischarges), ' ') FROM (SELECT DateDischarges FROM "
            "Medicare.tbMedicOutDischarges WHERE IDNum = '1001' AND DocID = 'D1' ORDER BY OrderNum)",
            "2024-03-02"};
}

// A window the menu opens on the claim: set up as the menu sets it, shown (modal, or as `show` shows
// it), typed into as the clerk types, then the other clerk's step, then what saves pressed.
template <class W>
std::function<void(Working&)> typedAndSaved(std::function<void(W&)> setUp, std::function<void(W&)> type,
                                            std::function<void(W&)> save,
                                            std::function<void(W&)> show = nullptr) {
    return [=](Working& k) {
        W& w = W::instance();
        setUp(w);
        k.r.inside = [&](QDialog&) {
            type(w);
            k.meanwhile();
            save(w);
        };
        if (show)
            show(w);
        else
            ui::showModal(w);
    };
}

// The windows besides the entry that save a claim's rows from what they loaded.
const std::vector<Window>& claimWindows() {
    using namespace payments;
    using namespace payments::followup;
    static const std::vector<Window> windows = {
        {"DenialDetails",
         typedAndSaved<frmDenied>(
             [](frmDenied& w) {
                 w.setIdNum(kClaim);
                 w.setPatientName(QStringLiteral("SANTOS"));
             },
             [](frmDenied& w) {
                 typeOver(*w.dtDenied, QStringLiteral("02/01/2024"));
                 typeOver(*w.txtReasonForDenial, QStringLiteral("LATE FILING"));
             },
             [](frmDenied& w) { w.cmdSave->click(); }),
         "SELECT ReasonDenied FROM Medicare.tbMedDenied WHERE IDNum = '1001'", "LATE FILING"},
        {"PaymentListsDeniedTick",
         typedAndSaved<frmPaymentList>([](frmPaymentList& w) { w.setIdNum(kClaim); }, [](frmPaymentList&) {},
                                       [](frmPaymentList& w) { w.chkDenied->click(); }),
         "SELECT isDenied FROM Medicare.tbMedPatient WHERE IDNum = '1001'", "1"},
        {"DoctorsPayments",
         typedAndSaved<frmDoctorListPatient>(
             [](frmDoctorListPatient& w) {
                 w.setIDNumber(kClaim);
                 w.setORNumber(QStringLiteral("OR100"));
                 w.setDatePaid(QDate(2024, 4, 1));
             },
             [](frmDoctorListPatient& w) {
                 w.cmdAddPayment->click();
                 ASSERT_GT(w.gridDoctors->rowCount(), 0);
                 typeIntoCell(*w.gridDoctors, 0, frmDoctorListPatient::cPayment, QStringLiteral("250"));
             },
             [](frmDoctorListPatient& w) { w.cmdSave->click(); }),
         "SELECT CAST(round(Payment * 100) AS INTEGER) FROM Medicare.tbMedDoctors WHERE IDNum = '1001' "
         "AND Payment <> 0",
         "25000"},
        {"LetterOfUnderpayment",
         typedAndSaved<frmReason>(
             [](frmReason& w) { w.setIdNum(kClaim); },
             [](frmReason& w) { QTest::keyClicks(w.txtLetter, QStringLiteral("PAID SHORT OF THE CLAIM")); },
             [](frmReason& w) { w.cmdPrintSave->click(); }),
         "SELECT Document FROM Medicare.tbMedLetterOfUnderpaid WHERE IDNum = '1001'",
         "PAID SHORT OF THE CLAIM"},
        {"BatchPaymentEntry",
         typedAndSaved<frmPaymentBatchEntry>([](frmPaymentBatchEntry&) {},
                                             [](frmPaymentBatchEntry& w) {
                                                 typeEnter(w.txtPayment, QStringLiteral("OR100"));
                                                 typeEnter(w.txtSearch, kClaim);
                                                 typeOver(*w.txtRoomBoard, QStringLiteral("100.00"));
                                                 typeEnter(w.txtTax, QString());
                                             },
                                             [](frmPaymentBatchEntry& w) { w.cmdSave->click(); }),
         "SELECT printf('%.2f', Amount) FROM Medicare.tbMedPayment WHERE IDNum = '1001' ORDER BY rowid DESC "
         "LIMIT 1",
         "100.00"},
        {"DoctorsOrder",
         typedAndSaved<reference::frmDoctorType>([](reference::frmDoctorType& w) { w.setIdNum(kClaim); },
                                                 [](reference::frmDoctorType& w) {
                                                     ASSERT_GT(w.grdOrder->rowCount(), 0);
                                                     w.grdOrder->setCurrentCell(0, 5);
                                                     w.grdOrder_EnterCell();
                                                     typeEnter(w.txtEntry, QStringLiteral("3"));
                                                 },
                                                 [](reference::frmDoctorType& w) { w.cmdUpdate->click(); },
                                                 [](reference::frmDoctorType& w) { w.Show(); }),
         "SELECT DocType FROM Medicare.tbMedDoctors WHERE IDNum = '1001' ORDER BY rowid LIMIT 1", "A"},
        {"PharmacysCaseType",
         typedAndSaved<adjustments::frmSlashingInfo>(
             [](adjustments::frmSlashingInfo& w) { w.setIdNum(kClaim); },
             [](adjustments::frmSlashingInfo& w) { w.optIntensive->click(); },
             [](adjustments::frmSlashingInfo& w) { w.cmdSlashing->click(); },
             [](adjustments::frmSlashingInfo& w) { w.Show(); }),
         "SELECT CaseType FROM Medicare.tbMedPatientCase WHERE IDNum = '1001'", "I"},
        {"StatementsFootnote",
         typedAndSaved<claimprint::frmMedSOAFooter>(
             [](claimprint::frmMedSOAFooter& w) { w.setIdNum(kClaim); },
             [](claimprint::frmMedSOAFooter& w) {
                 w.txtFootNotes->setFocus();
                 QTest::keyClicks(w.txtFootNotes, QStringLiteral("PAY AT THE CASHIER"));
             },
             [](claimprint::frmMedSOAFooter& w) { w.cmdOK->click(); }),
         "SELECT SOAFooter FROM Medicare.tbMedPatient WHERE IDNum = '1001'", "PAY AT THE CASHIER"},
        // The claim transmitted, returned and tagged so earlier; its return is opened again and updated.
        {"ReturnsUpdate",
         [](Working& k) {
             shared::app().db().execute(QStringLiteral(
                 "UPDATE Medicare.tbMedPatient SET TransDate = '2014-03-01 09:00:00' WHERE IDNum = '1001'"));
             auto& w = frmDeferredClaims::instance();
             w.setIdNum(kClaim);
             k.r.inside = [&](QDialog&) {
                 QTest::keyClicks(w.txtRemarks, QStringLiteral("NO SIGNATURE"));
                 w.cmdSave->click();
             };
             ui::showModal(w);
             k.r.inside = [&](QDialog&) {
                 if (w.cmdSave->text() != QLatin1String("&Update")) return;
                 typeOver(*w.txtRemarks, QStringLiteral("SIGNED BY THE MEMBER"));
                 k.meanwhile();
                 w.cmdSave->click();
             };
             ui::showModal(w);
         },
         "SELECT RTHRemarks FROM Medicare.tbMedPatient WHERE IDNum = '1001'", "SIGNED BY THE MEMBER"},
        {"PettyCashVoucher",
         typedAndSaved<frmPettyCash>([](frmPettyCash&) {},
                                     [](frmPettyCash& w) {
                                         typeVoucher(w, QStringLiteral("OR77"), QStringLiteral("03062014"));
                                         typeOver(*w.txtPaymentFor, QStringLiteral("REFUND OF DRUGS"));
                                     },
                                     [](frmPettyCash& w) { w.cmdSave->click(); }),
         "SELECT ORNumber FROM Medicare.tbMedPettyCash WHERE IDNum = '1001'", "OR77"},
    };
    return windows;
}

// What the other clerk does at his workstation: before the first clerk's window opens, and while
// it is open; and whether that is a change of the claim, its removal, or no change at all.
struct OtherClerk {
    const char* name;
    std::function<void(TwoClerksOrders&)> before;
    std::function<void(TwoClerksOrders&)> meanwhile;
    enum { Nothing, Changes, Removes, CouldNotRead } does;
};

const OtherClerk kSavesTheEntry = {"OtherClerkSavesTheEntry", nullptr,
                                   [](TwoClerksOrders& f) {
                                       auto other = f.openAt(1);
                                       typeOver(*other->txtFooter, QStringLiteral("THE OTHER CLERK'S"));
                                       f.atClerk(1, [&] { other->cmdSave_Click(); });
                                       ASSERT_TRUE(other->blnEntrySaved);
                                   },
                                   OtherClerk::Changes};

const OtherClerk kPurges = {"OtherClerkPurges", nullptr,
                            [](TwoClerksOrders& f) {
                                f.purgedByTheSecondClerk();
                                ASSERT_FALSE(f.stored().onFile);
                            },
                            OtherClerk::Removes};

const OtherClerk kNobody = {"Unraced", nullptr, [](TwoClerksOrders&) {}, OtherClerk::Nothing};

// Another program holds the Medicare file while the window opens, past the wait, and lets it go
// once the window has said it could not read the claim. The window cannot tell what another clerk
// changed since: every save of it is refused with words, even where nobody changed anything.
testing_support::HeldFile medicareFileHeld;

const OtherClerk kHoldsTheFileAtOpening = {
    "FileHeldAtOpening", [](TwoClerksOrders& f) { ASSERT_TRUE(medicareFileHeld.take(f.folder(), f.db())); },
    [](TwoClerksOrders&) {
        EXPECT_FALSE(medicareFileHeld.holding()) << "the window said nothing of the file held";
        medicareFileHeld.letGo();
    },
    OtherClerk::CouldNotRead};

// Found by the generated orders: the claim computed (a case rate picked from the list).
const OtherClerk kComputes = {"OtherClerkComputes", nullptr,
                              [](TwoClerksOrders& f) {
                                  computeAt(f, 1, CaseRate::FromTheList);
                                  ASSERT_EQ(f.one("SELECT count(*) FROM Medicare.tbMedActual WHERE "
                                                  "IDNum = '1001'"),
                                            "1");
                              },
                              OtherClerk::Changes};

// Found by the generated orders: the petty cash voucher is the claim's, so issuing it changes the
// claim.
const OtherClerk kIssuesTheVoucher = {
    "OtherClerkIssuesTheVoucher", nullptr,
    [](TwoClerksOrders& f) {
        f.atClerk(1, [] {
            InsideResponder r;
            ui::ResponderScope scope(r);
            auto& voucher = payments::followup::frmPettyCash::instance();
            r.inside = [&](QDialog&) {
                typeVoucher(voucher, QStringLiteral("OR77"), QStringLiteral("03052014"));
                voucher.cmdSave->click();
            };
            ui::showModal(voucher);
            EXPECT_TRUE(r.said.isEmpty()) << r.said.join(" | ").toStdString();
        });
        ASSERT_EQ(f.one("SELECT ORNumber FROM Medicare.tbMedPettyCash WHERE IDNum = '1001'"), "OR77");
    },
    OtherClerk::Changes};

// The claim's computation saved again untouched, a second after it was computed: it stamps the
// doctors' fees with the time of its save, which is no change of the claim.
const OtherClerk kSavesHisComputationAgain = {
    "OtherClerkSavesHisComputationAgain", [](TwoClerksOrders& f) { computeAt(f, 1, CaseRate::FromTheList); },
    [](TwoClerksOrders& f) {
        const QString fees = QStringLiteral(
            "SELECT group_concat(SavedDate, ' ') FROM Medicare.tbMedActualDoctor WHERE IDNum = '1001'");
        const QString savedAt = f.one(fees);
        QTest::qWait(1100);
        computeAt(f, 1, CaseRate::AsOpened);
        EXPECT_NE(f.one(fees), savedAt) << "the untouched save stamps the doctors' fees anew";
    },
    OtherClerk::Nothing};

// Found by the generated orders: the claim computed through the look-up, then again picking the
// same case rate from the list. The second computation shows the operating room's bill where it
// opened blank but stores no new figure.
const OtherClerk kComputesAgainWithTheSameFigures = {"OtherClerkComputesAgainWithTheSameFigures",
                                                     [](TwoClerksOrders& f) {
                                                         f.prepareAllocationAndForm1();
                                                         computeAt(f, 1, CaseRate::ByTheLookUp);
                                                     },
                                                     [](TwoClerksOrders& f) {
                                                         const Held computed = f.stampNow();
                                                         computeAt(f, 1, CaseRate::FromTheList);
                                                         ASSERT_TRUE(same(f.stampNow(), computed))
                                                             << "the second computation stored a new figure";
                                                     },
                                                     OtherClerk::Nothing};

// Dr. CRUZ's (D2) service date added in the services window of the entry at the other clerk's
// workstation.
const OtherClerk kAddsAServiceDate = {
    "OtherClerkAddsAServiceDate", nullptr,
    [](TwoClerksOrders& f) {
        f.atClerk(1, [] { shell::installLinks(); });
        auto other = f.openAt(1);
        f.atClerk(1, [&] {
            InsideResponder r;
            ui::ResponderScope scope(r);
            r.inside = [](QDialog& d) {
                typeServiceDate(static_cast<payments::followup::frmDoctorServices&>(d), QStringLiteral("D2"),
                                QStringLiteral("03/04/2024"));
            };
            ASSERT_TRUE(other->cmdServicesEntry->isEnabled());
            other->cmdServicesEntry->click();
            EXPECT_TRUE(r.said.isEmpty()) << r.said.join(" | ").toStdString();
        });
        ASSERT_EQ(
            f.one("SELECT count(*) FROM Medicare.tbMedicOutDischarges WHERE IDNum = '1001' AND DocID = 'D2'"),
            "1");
    },
    OtherClerk::Changes};

// A row: the window, what the other clerk does, and further steps and checks after the save.
// Where `exactly` is given, the window says just these words after the other clerk's step.
struct Row {
    std::string name;
    Window window;
    OtherClerk other;
    std::optional<QStringList> exactly;
    std::function<void(TwoClerksOrders&)> then;
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

std::vector<Row> rows() {
    std::vector<Row> all;
    const auto row = [&](const Window& window, const OtherClerk& other,
                         std::optional<QStringList> exactly = {},
                         std::function<void(TwoClerksOrders&)> then = nullptr) {
        all.push_back({std::string(window.name) + '_' + other.name, window, other, std::move(exactly),
                       std::move(then)});
    };
    // The file held as the window opens, where the window opens on the claim: the batch entry and
    // the voucher open on none (they take the claim's stamp as the clerk picks it), the return's row
    // opens its window twice (the first, the clerk's own earlier tag), and the doctors' payments
    // list no doctor of a claim it could not read, leaving nothing to type.
    const QStringList notHeldAtOpening = {QStringLiteral("BatchPaymentEntry"),
                                          QStringLiteral("PettyCashVoucher"), QStringLiteral("ReturnsUpdate"),
                                          QStringLiteral("DoctorsPayments")};
    for (const Window& window : claimWindows()) {
        for (const OtherClerk* other : {&kSavesTheEntry, &kPurges, &kNobody}) row(window, *other);
        if (!notHeldAtOpening.contains(QLatin1String(window.name))) row(window, kHoldsTheFileAtOpening);
    }

    // The entry window open while the other clerk computes the claim, saved untouched.
    row(entryWindow("Entry", false, false), kComputes, QStringList{db::claimChangedWords()});
    // Purged while the window is open: neither its save nor its print brings any of the claim back.
    row(entryWindow("EntrySavedAndPrinted", false, true), kPurges,
        QStringList{db::claimRemovedWords(),
                    db::claimRemovedWords() + QStringLiteral(" Form II was not printed.")},
        [](TwoClerksOrders& f) { EXPECT_TRUE(f.printed.empty()); });
    // Refused over the voucher; opened again, it saves.
    row(entryWindow("TypedEntry", true, false), kIssuesTheVoucher, QStringList{db::claimChangedWords()},
        [](TwoClerksOrders& f) {
            auto again = f.openAt(0);
            typeOver(*again->txtFooter, QStringLiteral("MINE"));
            again->cmdSave->click();
            EXPECT_TRUE(again->blnEntrySaved);
            EXPECT_EQ(f.footerStored(), "MINE");
        });
    row(entryWindow("TypedEntry", true, false), kSavesHisComputationAgain);
    row(entryWindow("TypedEntry", true, false), kComputesAgainWithTheSameFigures, std::nullopt,
        [](TwoClerksOrders& f) {
            EXPECT_EQ(f.one("SELECT count(*) FROM Medicare.tbMedActual WHERE IDNum = '1001'"), "1");
        });
    // The entry's own Order and Services windows leave its next save to go through; a change another
    // clerk stored meanwhile is still refused.
    for (const bool order : {true, false}) {
        const Window window =
            entryAfterItsOwnWindow(order ? "EntryAfterItsOrder" : "EntryAfterItsServices", order);
        row(window, kSavesTheEntry);
        row(window, kNobody);
    }
    // A date the other clerk added is neither deleted with the doctor another window takes off nor
    // overwritten by a services window opened before it: both saves are refused.
    for (const Window& window : {entryTakingADoctorOff(), servicesOfTheEntry()}) {
        row(window, kAddsAServiceDate, QStringList{db::claimChangedWords()});
        row(window, kNobody);
    }
    return all;
}

class TwoClerksRacing : public TwoClerksOrders, public ::testing::WithParamInterface<Row> {};

TEST_P(TwoClerksRacing, RefusesARaceWithWordsAndStoresAnUnracedSave) {
    const Row& row = GetParam();
    entered();
    if (row.other.before) row.other.before(*this);
    Held beforeSave;
    db::ClaimStamp stampBeforeSave;
    QString storedBefore;
    qsizetype saidBefore = 0;
    InsideResponder r;
    if (row.other.does == OtherClerk::CouldNotRead) r.onSaid = [] { medicareFileHeld.letGo(); };
    const auto letGo = qScopeGuard([] { medicareFileHeld.letGo(); });
    Working k{*this, r,
              [&] {
                  row.other.meanwhile(*this);
                  beforeSave = stampNow();
                  stampBeforeSave = stored();
                  storedBefore = one(row.window.storedSql);
                  saidBefore = r.said.size();
              },
              row.other.does != OtherClerk::Nothing, std::nullopt};
    {
        ui::ResponderScope scope(r);
        row.window.work(k);
    }
    if (!k.raced) {
        EXPECT_EQ(one(row.window.storedSql), QLatin1String(row.window.typed))
            << r.said.join(" | ").toStdString();
        if (k.saved) {
            EXPECT_TRUE(*k.saved) << r.said.join(" | ").toStdString();
        }
    } else {
        if (row.exactly) {
            EXPECT_EQ(r.said.mid(saidBefore), *row.exactly);
        } else {
            EXPECT_TRUE(r.saidAny(row.other.does == OtherClerk::Changes        ? db::claimChangedWords()
                                  : row.other.does == OtherClerk::CouldNotRead ? db::claimUnreadWords()
                                                                               : db::claimRemovedWords()))
                << r.said.join(" | ").toStdString();
        }
        if (k.saved) {
            EXPECT_FALSE(*k.saved);
        }
        EXPECT_TRUE(same(stampNow(), beforeSave));
        EXPECT_TRUE(same(stored(), stampBeforeSave));
        EXPECT_EQ(one(row.window.storedSql), storedBefore);
    }
    if (row.then) row.then(*this);
}

INSTANTIATE_TEST_SUITE_P(WindowsOfTheClaim, TwoClerksRacing, ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<Row>& row) { return row.param.name; });

}  // namespace two_clerks::racing
