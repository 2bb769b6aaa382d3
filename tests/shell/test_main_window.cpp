#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include "MainWindowFixture.h"
#include "support/Screenshot.h"

TEST_F(MainWindowTest, ShowsItsListsAsTheClerkSeesThem) {
    w().resize(1280, 800);
    w().show();
    search(0, "");
    testing_support::saveScreenshot(w(), "frmMedicare-confined");
    search(2, "");
    testing_support::saveScreenshot(w(), "frmMedicare-discharged");
    search(3, "");
    testing_support::saveScreenshot(w(), "frmMedicare-computed");
    search(4, "");
    testing_support::saveScreenshot(w(), "frmMedicare-posted");
    EXPECT_GT(w().listModel(4).resultRows(), 0);
}
