/*
 * Drives two shared dialogs and hands their result back to the caller. ShowList sets up the
 * patient list, shows it and returns the number chosen there. SearchPackage queries first and
 * opens the search dialog only when several packages match, keeping the result in code_ and
 * description_. Both rely on Show() returning after the clerk has finished, since the answer is
 * read straight after it.
 */
#include "ListPatients.h"

#include "AppContext.h"
#include "frmListPatients.h"
#include "frmSearcher.h"
#include "patient_pick_store.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"

namespace shared {

ListPatients::ListPatients() = default;
ListPatients::~ListPatients() = default;

ListPatients& ListPatients::instance() { return app().state.instances.get<ListPatients>(); }

bool ListPatients::InitConnection(const QString& strConnectionString) {
    try {
        QString folder;
        for (const QString& part : strConnectionString.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const qsizetype eq = part.indexOf(QLatin1Char('='));
            // Parts without a key before the equals sign are ignored, and if the folder is named
            // twice the last one counts.
            if (eq > 0 &&
                part.left(eq).trimmed().compare(QLatin1String("Data Folder"), Qt::CaseInsensitive) == 0)
                folder = part.mid(eq + 1).trimmed();
        }
        if (folder.isEmpty())
            throw db::DbError(
                QStringLiteral("The connection string names no data folder: %1").arg(strConnectionString));
        // The old connection is released before the new one is opened. If opening throws, none is
        // left; a string without a folder throws earlier and leaves the old one in place.
        membersConnection_.reset();
        membersConnection_ = db::Connection::open(folder);
        return membersConnection_ != nullptr;
    } catch (const db::DbError& e) {
        throw db::DbError(e.message(), e.statement(), QStringLiteral("ListMembers.InitConnection"));
    }
}

QString ListPatients::ShowList(const QString& strSearch, const QString& strOption) {
    try {
        frmListPatients& dialog = frmListPatients::instance();
        // The dialog keeps its caption between showings; a request without a title of its own
        // gets the usual one, not the last caller's.
        dialog.setWindowTitle(formTitle_.isEmpty() ? frmListPatients::DefaultCaption() : formTitle_);
        // An empty type name is not passed on, so it does not replace one handed over at an
        // earlier showing.
        if (!typeName_.isEmpty()) dialog.setTypeName(typeName_);
        dialog.setSearch(strSearch.trimmed());
        dialog.setListOptions(strOption.trimmed());
        dialog.Show();
        return dialog.MemberNumber();
    } catch (const db::DbError& e) {
        throw db::DbError(e.message(), e.statement(), QStringLiteral("ListMembers.ShowList"));
    }
}

bool ListPatients::SearchPackage(const QString& packageCode) {
    const db::Recordset rows = searchPackage(packageCode);
    if (rows.recordCount() == 1) {
        code_ = rows[QStringLiteral("code")].toText();
        description_ = rows[QStringLiteral("Description")].toText();
        return true;
    }
    if (rows.isEmpty()) {
        ui::msgBox(QStringLiteral("Invalid Code!"), ui::Buttons::Ok, QString(), ui::Icon::Critical);
        return false;
    }
    frmSearcher& searcher = frmSearcher::instance();
    searcher.setSearchCaption(QStringLiteral("Type of Package"));
    searcher.setCriteria(packageCode);
    searcher.setQuery(searchPackageQuery());
    searcher.Show();
    // Leaving the dialog without a valid choice keeps the package identified before, as does an
    // invalid code above.
    if (!searcher.Valid()) return false;
    code_ = searcher.code();
    description_ = searcher.Description();
    return true;
}

}  // namespace shared
