#include <QAbstractButton>
#include <QApplication>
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
