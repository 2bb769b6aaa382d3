#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include "platform/ui/Dialogs.h"
#include <gtest/gtest.h>

namespace {

struct Shown {
    int height = 0;
    QString text;
    QString details;
};

// Shows a real box through the program's responder and reads it while it is up.
Shown showRealBox(const ui::MessageRequest& request) {
    Shown shown;
    QTimer::singleShot(0, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        box->adjustSize();
        shown.height = box->sizeHint().height();
        shown.text = box->text();
        shown.details = box->detailedText();
        box->button(QMessageBox::Ok)->click();
    });
    ui::WidgetResponder program;
    ui::ResponderScope scope(program);
    EXPECT_EQ(ui::msgBox(request), ui::Answer::Ok);
    return shown;
}

}  // namespace

TEST(MessageBox, ALongTextNeverMakesABoxTallerThanTheScreenAndKeepsAllInItsDetails) {
    QString script;
    for (int i = 0; i < 400; ++i)
        script += QStringLiteral("CREATE TABLE Medicare.tbLong%1 (X INTEGER);\n").arg(i);
    const QString text = "The upgrade failed:\n" + script + QString(5000, 'x');
    const Shown shown = showRealBox({"ERROR", text, ui::Icon::Critical, ui::Buttons::Ok, {}});
    const int screen = QGuiApplication::primaryScreen()->availableGeometry().height();
    EXPECT_GT(shown.height, 0);
    EXPECT_LT(shown.height, screen);
    EXPECT_TRUE(shown.text.startsWith("The upgrade failed:\nCREATE TABLE Medicare.tbLong0"));
    EXPECT_FALSE(shown.text.contains("tbLong399"));
    EXPECT_TRUE(shown.details.contains("tbLong399 (X INTEGER);"));
}

TEST(MessageBox, DetailsGoToTheDetailsPartAndAShortTextStaysWhole) {
    const Shown shown =
        showRealBox({"ERROR", "It failed.", ui::Icon::Critical, ui::Buttons::Ok, "Statement:\nSELECT 1"});
    EXPECT_EQ(shown.text, "It failed.");
    EXPECT_EQ(shown.details, "Statement:\nSELECT 1");
    EXPECT_EQ(showRealBox({"MESSAGE", "Saved.", ui::Icon::Information, ui::Buttons::Ok, {}}).details, "");
}

// A long sentence shows whole, broken at its blanks: nothing of it is left for the details part.
TEST(MessageBox, ALongSentenceShowsWhole) {
    const QString text =
        "The hospital database file \"/srv/hospital/records/of/the/san/isidro/general/hospital/Medicare.db\" "
        "is in use by another program (a backup, or a program that holds it locked), and it still was after "
        "30 seconds. Close that program or let it finish, then try again.";
    ASSERT_GT(text.size(), 200);
    const Shown shown = showRealBox({"ERROR", text, ui::Icon::Critical, ui::Buttons::Ok, {}});
    EXPECT_EQ(shown.text, text);
    EXPECT_EQ(shown.details, "");
}

namespace {

// Every window opens whole on the clerks' smallest screen (1366 x 768, its title bar included):
// where it was put, moved in as far as it must be; one larger than the screen at its top left.
TEST(WindowPlace, EveryWindowOpensWholeOnTheScreen) {
    const QRect screen(0, 0, 1366, 768);
    const struct {
        QRect frame;
        QPoint at;
    } cases[] = {
        {QRect(393, 0, 1227, 669), QPoint(139, 0)},  // a computation window put over its caller
        {QRect(100, 50, 800, 600), QPoint(100, 50)},  // whole already: stays
        {QRect(-40, -30, 800, 600), QPoint(0, 0)},
        {QRect(900, 500, 400, 400), QPoint(900, 368)},
        {QRect(300, 200, 1500, 900), QPoint(0, 0)},  // larger than the screen: its top left in sight
    };
    for (const auto& k : cases) EXPECT_EQ(ui::wholeOnScreen(k.frame, screen), k.at) << k.frame.x();

    // A window the program shows, put past the screen's edge by its caller, opens whole.
    ui::keepEveryWindowWholeOnScreen();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QDialog d;
    d.resize(available.width() / 2, available.height() / 2);
    d.move(available.right() - 20, available.bottom() - 20);
    d.show();
    QApplication::processEvents();
    EXPECT_TRUE(available.contains(d.frameGeometry())) << d.frameGeometry().x() << "," << d.frameGeometry().y();
    d.hide();
}

}  // namespace
