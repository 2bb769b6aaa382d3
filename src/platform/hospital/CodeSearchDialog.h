#pragma once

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

  private:
    bool searchMode_ = false;
    bool classesInitialized_ = false;
    db::Connection* connection_ = nullptr;
};

}  // namespace hospital
