/*
 * Paints a picture behind a frameless dialog and runs it in one of two modes, chosen by FormType_.
 * The type has to be set before Form_Load, which prepares either a stepped progress bar or an
 * UNLOCK button. A wait display borrows the label and bar and hands them back through
 * showWaitOver. The display methods repaint at once, so their text appears even while no event
 * loop is turning.
 */
#include "frmSplash.h"

#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

#include "Icons.h"
#include "Startup.h"
#include "frmMedicare.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"

namespace shell {

frmSplash::frmSplash(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QString());
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(520, 300);
    // Taken after setFixedSize, so the picture is requested at the window's final size.
    picture_ = icons::splash(size());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 150, 40, 24);
    lblLoad = new QLabel(QStringLiteral("               Loading..."), this);
    lblLoad->setObjectName(QStringLiteral("lblLoad"));
    lblLoad->setStyleSheet(QStringLiteral("color: white;"));
    lblLoad->setWordWrap(true);
    pb = new QProgressBar(this);
    pb->setObjectName(QStringLiteral("pb"));
    pb->setTextVisible(false);
    cmdExit = new QPushButton(QStringLiteral("EXIT"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setVisible(false);
    cmdExit->setFixedWidth(120);
    layout->addWidget(lblLoad);
    layout->addWidget(pb);
    layout->addStretch(1);
    layout->addWidget(cmdExit, 0, Qt::AlignHCenter);
    connect(cmdExit, &QPushButton::clicked, this, &frmSplash::cmdExit_Click);
}

void frmSplash::Form_Load() {
    const auto& context = shared::app();
    if (context.settings.SiteCode == QLatin1String("QUELAX")) {
        const QPixmap logo(QDir(context.programFolder).filePath(QStringLiteral("STARTLOGO.JPG")));
        // Without the picture the window keeps its own.
        if (!logo.isNull()) picture_ = logo.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // The non-zero maximum matters later: showWaitingFor reads a maximum of 0 as a bar with no
    // state worth saving.
    if (FormType_ != QLatin1String("StandBy")) {
        pb->setMinimum(0);
        pb->setMaximum(12);
        pb->setValue(0);
        return;
    }
    lblLoad->setVisible(false);
    pb->setVisible(false);
    cmdExit->setText(QStringLiteral("UNLOCK"));
    cmdExit->setVisible(true);
    // A folder given through setDataFolder wins. Otherwise it is read now, because cmdExit_Click
    // destroys the session before it opens the next one.
    if (dataFolder_.isEmpty() && context.session && context.session->hasConnection())
        dataFolder_ = context.session->SQLConnection().dataFolder();
}

void frmSplash::showWaitingFor(const QString& file, qint64 waitedMs, qint64 timeoutMs) {
    // Only the first call of a wait saves the state; repeated calls would otherwise save the
    // waiting text itself.
    if (pb->maximum() != 0 && maximumBeforeWait_ == 0) {
        textBeforeWait_ = lblLoad->text();
        maximumBeforeWait_ = pb->maximum();
        valueBeforeWait_ = pb->value();
    }
    if (timeoutMs > 0) {
        // Tenths of a second, so that each call of a wait moves the bar.
        pb->setRange(0, static_cast<int>(std::min<qint64>(timeoutMs / 100, INT_MAX)));
        // With a limit of 30000 ms the maximum is 300, and 4500 ms waited puts the bar at 45. A
        // longer wait stays at the end.
        pb->setValue(static_cast<int>(std::clamp<qint64>(waitedMs / 100, 0, pb->maximum())));
    } else {
        pb->setRange(0, 0);
    }
    lblLoad->setText(waitingText(file, lblLoad->fontMetrics(), textWidth()));
    if (!isVisible()) show();
    // Laid out now: the text's second line would otherwise wait for a turn of the event loop.
    layout()->activate();
    repaint();
}

namespace {

QString waitingFor(const QString& shownPath) {
    return QStringLiteral("Waiting for the hospital database file \"%1\", which another program is using...")
        .arg(shownPath);
}

}  // namespace

QString frmSplash::waitingText(const QString& file, const QFontMetrics& metrics, int width) {
    const QString path = QDir::toNativeSeparators(file);
    // The path, its quotes and the comma after it stand on one line; a pixel or two is kept for
    // the rounding of the parts' widths.
    const int room = width - metrics.horizontalAdvance(QStringLiteral("\"\",")) - 2;
    if (metrics.horizontalAdvance(path) <= room) return waitingFor(path);
    // The separator stays with the file name. A path without one gives -1 and falls through to the
    // last return.
    const qsizetype cut = path.lastIndexOf(QDir::separator());
    const int nameWidth = metrics.horizontalAdvance(path.mid(cut));
    // Folders are shortened alone only if more than four ellipsis widths remain for them. With a
    // room of 400 and a name of 120 pixels, they get 280.
    if (cut > 0 && room - nameWidth > 4 * metrics.horizontalAdvance(QChar(0x2026)))
        return waitingFor(metrics.elidedText(path.left(cut), Qt::ElideMiddle, room - nameWidth) +
                          path.mid(cut));
    return waitingFor(metrics.elidedText(path, Qt::ElideMiddle, room));
}

// With the constructor's margins this is 520 - 40 - 40 = 440 pixels.
int frmSplash::textWidth() const {
    const QMargins m = layout()->contentsMargins();
    return width() - m.left() - m.right();
}

void frmSplash::showWaitOver() {
    if (maximumBeforeWait_ == 0) return;
    // The range goes back first, since QProgressBar ignores a value outside its current range.
    pb->setRange(0, maximumBeforeWait_);
    pb->setValue(valueBeforeWait_);
    lblLoad->setText(textBeforeWait_);
    // Marks the wait as ended, so a second call does nothing and the next wait saves afresh.
    maximumBeforeWait_ = 0;
    repaint();
}

// Unlike a wait, this keeps no earlier text or bar position to put back.
void frmSplash::showUpgrading() {
    pb->setRange(0, 0);
    lblLoad->setText(
        QStringLiteral("The hospital's files are being brought up to date for this release. "
                       "This may take a while; please wait..."));
    if (!isVisible()) show();
    layout()->activate();
    repaint();
}

void frmSplash::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(rect(), picture_);
}

// QDialog brings Escape and the closing of a visible window here, so returning early keeps the
// lock up. A successful unlock leaves through done(), which does not pass this way.
void frmSplash::reject() {
    // The lock screen has no way out but a new log-in.
    if (FormType_ == QLatin1String("StandBy")) return;
    QDialog::reject();
}

void frmSplash::cmdExit_Click() {
    if (FormType_ != QLatin1String("StandBy")) {
        done(QDialog::Rejected);
        close();
        return;
    }
    auto& context = shared::app();
    // References to the old session end here; the new one is built from the folder saved earlier.
    context.session.reset();
    context.session = makeSession(dataFolder_);
    auto& session = *context.session;
    session.setPasswordDeptCode(QStringLiteral("8"));
    session.ShowMain();
    // After a log-in that did not connect, the lock stays up and UNLOCK can be pressed again.
    if (!session.Connected()) return;
    session.SQLConnection().setDefaultDatabase(QStringLiteral("MEDICARE"));
    session.SQLConnection().setCommandTimeout(120);
    // The menus follow the rights of whoever unlocked, and the status bar shows his initials.
    if (frmMedicare::exists()) frmMedicare::instance().userChanged();
    done(QDialog::Accepted);
}

}  // namespace shell
