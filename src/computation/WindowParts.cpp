#include "WindowParts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "ComputationOpenings.h"
#include "ComputationStore.h"
#include "TwipsLayout.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "reportviewer/frmView.h"
#include "shared/ActionLog.h"
#include "shared/AppContext.h"
#include "shared/Format.h"

namespace computation::window {

Design recordDesign(QWidget* window) {
    Design design;
    for (QWidget* w : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        design.push_back({w, w->geometry()});
    return design;
}

void restoreDesign(QWidget* window, const Design& design) {
    for (const auto& [w, rect] : design) w->setGeometry(rect);
    for (QRadioButton* o : window->findChildren<QRadioButton*>()) {
        const QSignalBlocker quiet(o);
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    for (QCheckBox* b : window->findChildren<QCheckBox*>()) {
        const QSignalBlocker quiet(b);
        b->setChecked(false);
        b->setEnabled(true);
        b->setVisible(true);
    }
    for (QPushButton* b : window->findChildren<QPushButton*>()) {
        b->setEnabled(true);
        b->setVisible(true);
    }
    for (QGroupBox* g : window->findChildren<QGroupBox*>()) {
        g->setEnabled(true);
        g->setVisible(true);
    }
}

bool exitConfirmed(bool skipPrompt) {
    return skipPrompt || ui::msgBox(QStringLiteral("Are you sure to exit this window?"), ui::Buttons::YesNo, {},
                                    ui::Icon::Question) == ui::Answer::Yes;
}

void closeAsked(QDialog& window, bool& skipPrompt, bool saved) {
    if (!exitConfirmed(skipPrompt)) return;
    skipPrompt = true;
    window.done(saved ? QDialog::Accepted : QDialog::Rejected);
}

bool closeEventAllowed(QCloseEvent* event, bool& skipPrompt) {
    if (!exitConfirmed(skipPrompt)) {
        event->ignore();
        return false;
    }
    skipPrompt = true;
    return true;
}

void onLeaving(QWidget* context, QWidget* grid, std::function<void()> left) {
    QObject::connect(qApp, &QApplication::focusChanged, context, [grid, left = std::move(left)](QWidget* from, QWidget* to) {
        auto inside = [grid](QWidget* w) { return w && (w == grid || grid->isAncestorOf(w)); };
        if (inside(from) && !inside(to)) left();
    });
}

void fillTable(QTableWidget* table, const db::Recordset& rows, const QStringList& captions,
               const std::vector<int>& widthsTwips) {
    const int columns = static_cast<int>(captions.size());
    table->setColumnCount(columns);
    table->setHorizontalHeaderLabels(captions);
    table->setRowCount(rows.recordCount());
    for (int r = 0; r < rows.recordCount(); ++r)
        for (int c = 0; c < columns && c < rows.columnCount(); ++c)
            table->setItem(r, c, new QTableWidgetItem(rows.at(r, c).toText()));
    for (int c = 0; c < columns && c < static_cast<int>(widthsTwips.size()); ++c)
        table->setColumnWidth(c, layout::px(widthsTwips[static_cast<std::size_t>(c)]));
}

void showDescription(QWidget* panel, QLabel* label, const QString& text, bool show) {
    panel->move(layout::px(show ? 30 : 6990), panel->y());
    if (show) {
        label->setText(text);
        panel->raise();
    }
    panel->setVisible(show);
}

void placeMasks(ui::EntryGrid* grid, const std::vector<QLineEdit*>& masks, bool show) {
    grid->setCol(2);
    const int k = ui::EntryGrid::TwipsPerPixel;
    for (std::size_t i = 0; i < masks.size(); ++i) {
        if (!show) {
            masks[i]->setVisible(false);
            continue;
        }
        grid->setRow(static_cast<int>(i) + 1);
        masks[i]->setGeometry(grid->x() + grid->CellLeftEdge() / k, grid->y() + grid->CellTop() / k,
                              grid->CellWidth() / k, grid->CellHeight() / k);
        masks[i]->raise();
        masks[i]->setVisible(true);
    }
}

bool pickRvs(QLabel* rvs, const std::function<void(const QString&)>& setRuv) {
    rvs->clear();
    setRuv(QString());
    QString code;
    double points = 0;
    if (!openRvsPicker(code, points)) return false;
    rvs->setText(QStringLiteral(" ") + code.trimmed());
    setRuv(QStringLiteral(" ") + shared::plainNumber(points));
    return true;
}

bool proposeRuv(const QString& idNum, QLabel* rvs, const std::function<void(const QString&)>& setRuv) {
    const auto proposed = store::automaticRuv(idNum);
    if (!proposed) return false;
    rvs->setText(QStringLiteral(" ") + proposed->first);
    setRuv(proposed->second.isEmpty() ? QString() : QStringLiteral(" ") + proposed->second);
    return true;
}

void askDeleteRuv(QLabel* rvs, QLabel* amount, const std::function<void(const QString&)>& setRuv) {
    if (ui::msgBox(QStringLiteral("Are you sure to delete RUV?"), ui::Buttons::YesNo, {}, ui::Icon::Question) !=
        ui::Answer::Yes)
        return;
    setRuv(QString());
    rvs->clear();
    amount->clear();
}

bool recomputeSlashing(const QString& number, const QString& idNum) {
    const QString transmittal = store::transmittalNumber(number);
    if (!supervisorAllows(QStringLiteral("Computation - Recompute"))) return false;
    if (!transmittal.isEmpty() &&
        ui::msgBox(QStringLiteral("Patient have been already transmitted, Do you want to Recompute?"),
                   ui::Buttons::YesNo, QStringLiteral("REMINDER")) == ui::Answer::No)
        return false;
    const QString user = shared::app().userSession().EmployeeCode();
    try {
        store::reSlash(number, user);
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("The slashing of claim %1 was not recomputed; nothing was changed.\n\n%2")
                       .arg(number, e.message()),
                   ui::Buttons::Ok, QStringLiteral("Message"), ui::Icon::Critical);
        return false;
    }
    // Told only once the claim has really left its batch.
    if (!transmittal.isEmpty())
        ui::msgBox(QStringLiteral("Patient has been remove from transmittal batch no: ") + transmittal +
                       QStringLiteral("."),
                   ui::Buttons::Ok, QStringLiteral("Message"), ui::Icon::Information);
    ui::msgBox(QStringLiteral("Patient Recompute Slashing Successfully Done..!"), ui::Buttons::Ok,
               QStringLiteral("Message"), ui::Icon::Information);
    shared::WriteLog(user, QStringLiteral("Adm#: ") + idNum + QStringLiteral(" - Click Recompute"));
    return true;
}

void printCharges(const QString& idNum, const std::function<void(const QString& user)>& prepare) {
    const QString user = shared::app().userSession().EmployeeCode();
    setMainStatusText(QStringLiteral("Gathering Data..."));
    try {
        prepare(user);
        setMainStatusText(QStringLiteral("Generating Report"));
        auto& view = reportviewer::frmView::instance();
        view.setWhatReport(1);
        view.setIdNum(idNum);
        view.setUserID(user);
        ui::showModal(view);
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Critical);
    }
    setMainStatusText(QString());
}

void printMedicareItems(const QString& idNum, const QString& patientName) {
    setMainStatusText(QStringLiteral("Generating Report"));
    auto& view = reportviewer::frmView::instance();
    view.setWhatReport(66);
    view.setUserID(shared::app().userSession().EmployeeCode());
    view.setIdNum(idNum);
    view.setPatientName(patientName);
    ui::showModal(view);
    setMainStatusText(QString());
}

}  // namespace computation::window
