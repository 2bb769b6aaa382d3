/*
 * Builds the report window from the menu tree, ties its entries to the dispatch table and shows or
 * hides them by the user's rights. Construction creates each action once and files it by control
 * name; loading then finds the actions by those names to set their state. The rights live in a
 * menu state kept by the application, not by the window, and its loaded flag decides whether they
 * are read again. Show runs the whole cycle: build, load, modal display, unload.
 */
#include "frmReportList.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QStyle>
#include <QVBoxLayout>

#include "ReportDispatch.h"
#include "ReportMenuTree.h"
#include "ReportTargets.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "rights/MenuCatalogue.h"
#include "rights/MenuSwitches.h"
#include "rights/UserSetting.h"
#include "shared/AppContext.h"
#include "shared/ErrorBox.h"

namespace reports {

namespace {

// The one menu state of the running application. Windows share it, so a loaded flag left set by
// one window would be seen by the next.
rights::ReportListMenus& reportListMenus() {
    return shared::app().state.instances.get<rights::ReportListMenus>();
}

}  // namespace

frmReportList::frmReportList(DispatchTargets* targets, QWidget* parent) : QDialog(parent), targets_(targets) {
    // Without targets from the caller the window creates and owns its own. Targets passed in stay
    // the caller's and must outlive the window, because the menu actions call them through
    // targets_.
    if (!targets_) {
        ownTargets_ = std::make_unique<ReportTargets>();
        targets_ = ownTargets_.get();
    }
    setObjectName(QStringLiteral("frmReportList"));
    buildUi();
}

frmReportList::~frmReportList() = default;

void frmReportList::buildUi() {
    setWindowTitle(QStringLiteral("Reports And Logbooks"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    menuBar_ = new QMenuBar(this);
    layout->setMenuBar(menuBar_);

    // The menus, nested by depth in display order.
    std::vector<QMenu*> open;
    for (const ReportMenuItem& item : reportMenuTree()) {
        // Cuts the open menus back to the parents of this item, so that open.back() is its direct
        // parent. After an item at depth 2, one at depth 1 shrinks the list to one menu, the
        // current top-level one. The tree may go down only one level at a time: a deeper jump
        // would pad the list with null menus.
        open.resize(static_cast<std::size_t>(item.depth));
        QAction* a = nullptr;
        const QString name = QString::fromLatin1(item.name);
        const QString caption = QString::fromLatin1(item.caption);
        if (item.flags & ReportMenuItem::kSeparator) {
            a = open.back()->addSeparator();
        } else {
            // An entry is a menu when the next entry lies under it.
            const auto next = &item + 1;
            // The end check has to come first, since next points past the last item on the final
            // round. Taking the address of the neighbour works because the items are adjacent in
            // one vector.
            const bool hasChildren =
                next != reportMenuTree().data() + reportMenuTree().size() && next->depth > item.depth;
            if (hasChildren) {
                QMenu* m = item.depth == 0 ? menuBar_->addMenu(caption) : open.back()->addMenu(caption);
                m->setObjectName(name);
                // A submenu is represented by its menu action, so hiding or disabling that action
                // later affects the submenu as a whole.
                a = m->menuAction();
                open.push_back(m);
            } else {
                a = item.depth == 0 ? menuBar_->addAction(caption) : open.back()->addAction(caption);
                if (const DispatchRow* row = findDispatchRow(name))
                    connect(a, &QAction::triggered, this, [this, row] { dispatch(*row, *targets_); });
            }
        }
        a->setObjectName(name);
        // Separators and submenus are filed as well as plain entries, because applyMenuState looks
        // up each item of the tree and uses the result without a null check.
        actions_.insert(name, a);
    }

    // The banner.
    auto* picture = new QFrame(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setFrameShape(QFrame::Box);
    picture->setStyleSheet(
        QStringLiteral("#Picture1 { background: white; border-top: 2px solid #1f3f7f; "
                       "border-bottom: 2px solid #1f3f7f; border-left: 0; border-right: 0; }"));
    auto* row = new QHBoxLayout(picture);
    auto* image = new QLabel(picture);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(128, 128));
    row->addWidget(image);
    auto* words = new QVBoxLayout;
    words->addStretch(1);
    QFont banner(QStringLiteral("Georgia"), 30);
    banner.setBold(true);
    const char* const lines[][2] = {
        {"Label2", "DODARUZUDE"}, {"Label4", "REPORTS &&"}, {"Label7", "LOGBOOKS"}};
    for (const auto& line : lines) {
        // A label shows "&&" as one ampersand only as an access key; show the text itself.
        auto* label = new QLabel(
            QString::fromLatin1(line[1]).replace(QStringLiteral("&&"), QStringLiteral("&")), picture);
        label->setObjectName(QString::fromLatin1(line[0]));
        label->setTextFormat(Qt::PlainText);
        label->setFont(banner);
        label->setStyleSheet(QStringLiteral("color: #1f3f7f;"));
        words->addWidget(label);
    }
    words->addStretch(1);
    row->addLayout(words, 1);
    layout->addWidget(picture, 1);
    resize(10425 / 15, 7980 / 15);
}

void frmReportList::Form_Load() {
    rights::ReportListMenus& menus = reportListMenus();
    if (!menus.loaded) {
        menus.loaded = true;
        menus.reset();
        rights::Setting().runSequence();
    }
    applyMenuState();
}

void frmReportList::applyMenuState() {
    // The governed names are collected on the first call and kept for the life of the program; the
    // rights themselves are read from the menu state on each call.
    static const QSet<QString> governed = [] {
        const QStringList names = rights::reportWindowMenus();
        return QSet<QString>(names.begin(), names.end());
    }();
    const rights::ReportListMenus& menus = reportListMenus();
    for (const ReportMenuItem& item : reportMenuTree()) {
        const QString name = QString::fromLatin1(item.name);
        QAction* a = actions_.value(name);
        if (governed.contains(name)) {
            a->setVisible(menus.isVisible(name));
            a->setEnabled(menus.isEnabled(name));
        } else {
            // Entries outside the rights catalogue follow only their design flag, and their
            // enabled state is left alone.
            a->setVisible(!(item.flags & ReportMenuItem::kDesignHidden));
        }
    }
}

void frmReportList::Form_Unload() { reportListMenus().loaded = false; }

// QDialog sends accept, reject and the window's close button through done, so the menus are
// unloaded whichever way the user leaves.
void frmReportList::done(int result) {
    Form_Unload();
    QDialog::done(result);
}

void frmReportList::Show(DispatchTargets* targets) {
    frmReportList window(targets);
    try {
        window.Form_Load();
    } catch (const db::DbError& e) {
        // Form_Load sets the loaded flag before it runs the sequence. After a failure the flag
        // must be cleared, or the next opening would skip the reading and work with incomplete
        // menus.
        window.Form_Unload();
        shared::showDbError(e);
        return;
    }
    ui::showModal(window);
    // Usually done has already unloaded the menus by now; repeating it only sets the same flag to
    // false again.
    window.Form_Unload();
}

}  // namespace reports
