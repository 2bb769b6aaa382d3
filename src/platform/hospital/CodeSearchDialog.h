#pragma once

#include <QString>

#include "Component.h"

namespace hospital {

// The hospital system's code search dialog: given the session's connection at start-up.
class CodeSearchDialog : public Component {
  public:
    bool SearchMode() const { return searchMode_; }
    void setSearchMode(bool on) { searchMode_ = on; }
    // Prepares the search classes the dialog uses.
    void Initialize_Classes();
    bool classesInitialized() const { return classesInitialized_; }
    db::Connection* Connection() const { return connection_; }
    void setConnection(db::Connection* connection) { connection_ = connection; }

    // ---- The search itself.

    // The account found by the last successful search.
    struct Company {
        QString AccountNumber;
        QString CompanyName;
    };
    const Company& CompanyRecord() const { return company_; }

    // Searches the hospital's records of a kind for a text; kind 3 is the company accounts.
    // A text that is exactly one record's code finds it at once; any other text (an empty one
    // lists them all) offers the records whose code or name begins with it for the clerk to
    // pick. True when a record was found or picked; CompanyRecord() then holds it. No match,
    // or no pick, answers false and keeps the record found before.
    bool SearchListing(int kind, const QString& text);

  private:
    Company company_;
    bool searchMode_ = false;
    bool classesInitialized_ = false;
    db::Connection* connection_ = nullptr;
};

}  // namespace hospital
