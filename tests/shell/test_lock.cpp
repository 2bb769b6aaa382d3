#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include "MainWindowFixture.h"
#include "shell/LockCover.h"
#include "support/Screenshot.h"

using testing_support::ScriptedResponder;

namespace {

// Whether every pixel of the picture is of that colour: nothing of the window can be read.
bool isOneFlatColour(const QImage& picture, const QColor& colour) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != colour.rgb()) return false;
    return true;
}

// What the clerk sees of the locked program: the main window with the lock screen over it.
void saveLockedScreen(QWidget& window, QWidget& splash) {
    QPixmap screen = window.grab();
    QPainter p(&screen);
    p.drawPixmap(window.mapFromGlobal(splash.mapToGlobal(QPoint(0, 0))), splash.grab());
    p.end();
    const QString folder = qEnvironmentVariable("MEDICARE_SCREENSHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    screen.save(QDir(folder).filePath("frmMedicare-locked.png"));
}

}  // namespace

TEST_F(MainWindowTest, TheLockHidesTheWorkAndTakesNoInputUntilSomeoneSignsInAgain) {
    w().show();
    search(0, "");
    ASSERT_GT(w().listModel(0).resultRows(), 1);
    pick(0, 1);
    w().txtSearch[0]->setText("DE");
    w().txtSearch[0]->setFocus();
    QWidget taskWindow;  // a window the clerk left open beside the main one
    taskWindow.setWindowTitle("Form 1 Entry");
    taskWindow.show();
    const QString before = text(0, 1, 4);
    QApplication::processEvents();
    const QPixmap unlocked = w().grab();

    ScriptedResponder r;
    r.expectModal("frmSplash", [&](QDialog& splash) {
        // Out of sight: the whole window is one flat cover, the other window is hidden.
        EXPECT_TRUE(isOneFlatColour(w().grab().toImage(), shell::LockCover::colour()));
        EXPECT_FALSE(taskWindow.isVisible());
        saveLockedScreen(w(), splash);
        // Out of reach: no key, click or Escape gets to the lists, the search or the menus.
        QTest::keyClicks(w().txtSearch[0], "la");
        QTest::keyClick(w().txtSearch[0], Qt::Key_Escape);  // would ask to close the program
        QTest::mouseClick(list(0)->viewport(), Qt::LeftButton, {},
                          list(0)->visualRect(w().listModel(0).index(0, 0)).center());
        EXPECT_EQ(w().txtSearch[0]->text(), "DE");
        EXPECT_EQ(list(0)->currentIndex().row(), 1);

        auto& lock = static_cast<shell::frmSplash&>(splash);
        lock.cmdExit->click();  // a cancelled sign-in keeps it all locked
        EXPECT_TRUE(isOneFlatColour(w().grab().toImage(), shell::LockCover::colour()));
        EXPECT_FALSE(taskWindow.isVisible());
        lock.cmdExit->click();
    });
    r.expectModal("frmLogin", [](QDialog& d) { d.reject(); });
    r.expectModal("frmLogin", testing_support::typeLogIn("CLERK1", "clerk1"));
    w().mnuLock_Click();
    EXPECT_TRUE(r.allAnswered());

    // All as it was.
    EXPECT_TRUE(taskWindow.isVisible());
    EXPECT_EQ(w().findChild<QWidget*>("lockCover"), nullptr);
    EXPECT_EQ(w().txtSearch[0]->text(), "DE");
    EXPECT_EQ(w().focusWidget(), w().txtSearch[0]);
    EXPECT_EQ(list(0)->currentIndex().row(), 1);
    EXPECT_EQ(text(0, 1, 4), before);
    EXPECT_EQ(w().grab().toImage(), unlocked.toImage());
    QTest::keyClicks(w().txtSearch[0], "l");
    EXPECT_EQ(w().txtSearch[0]->text(), "DEL");
}

TEST_F(MainWindowTest, TheLockCoversTheWindowAtAnySizeAndEveryTimeItIsLocked) {
    w().show();
    for (const QSize size : {QSize(1180, 760), QSize(1600, 1000)}) {
        w().resize(size);
        ScriptedResponder r;
        r.expectModal("frmSplash", [&](QDialog& splash) {
            EXPECT_TRUE(isOneFlatColour(w().grab().toImage(), shell::LockCover::colour()));
            // A window made larger while locked stays covered.
            w().resize(size + QSize(120, 80));
            EXPECT_TRUE(isOneFlatColour(w().grab().toImage(), shell::LockCover::colour()));
            static_cast<shell::frmSplash&>(splash).cmdExit->click();
        });
        r.expectModal("frmLogin", testing_support::typeLogIn("CLERK1", "clerk1"));
        w().mnuLock_Click();
        EXPECT_TRUE(r.allAnswered());
    }
}
