#pragma once

#include <QString>
#include <memory>

namespace db {
class Connection;
}

namespace shared {

// The front of two pickers: the patient list by discharges, and the package search. One shared
// instance; code and Description keep the last package identified.
class ListPatients {
  public:
    ListPatients();
    ~ListPatients();
    static ListPatients& instance();

    // Opens a connection of its own to the hospital databases the connection string names
    // ("Data Folder=...;..."); true when it is open. Failures are thrown as db::DbError with the
    // source "ListMembers.InitConnection".
    bool InitConnection(const QString& strConnectionString);

    const QString& TypeName() const { return typeName_; }
    void setTypeName(const QString& value) { typeName_ = value; }
    const QString& FormTitle() const { return formTitle_; }
    void setFormTitle(const QString& value) { formTitle_ = value; }

    // Shows the patient list for a search text; answers the chosen claim's admission number, or
    // empty text when the clerk chose none. A database error is thrown as db::DbError with the
    // source "ListMembers.ShowList".
    QString ShowList(const QString& strSearch, const QString& strOption);

    const QString& code() const { return code_; }
    const QString& Description() const { return description_; }

    // Identifies a package by its code: at once when the code names one package, through the
    // search-and-select dialog when it names several, with "Invalid Code!" when it names none.
    // True when a package was identified; code and Description then hold it.
    bool SearchPackage(const QString& packageCode);

  private:
    QString typeName_;
    QString formTitle_;
    QString code_;
    QString description_;
    std::unique_ptr<db::Connection> membersConnection_;
};

}  // namespace shared
