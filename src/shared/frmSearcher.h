#pragma once

#include "PickDialog.h"

class QLabel;
class QPushButton;

namespace shared {

// Lists the rows of a caller's query, in which "##" stands for the criteria, and lets the user
// pick one. The query's first column is the description, its second the code. The caller sets
// Query, Criteria and SearchCaption, calls Show() and then reads Valid, and code and Description
// when Valid is true. One instance, which keeps its properties between showings.
class frmSearcher : public PickDialog {
    Q_OBJECT
  public:
    explicit frmSearcher(QWidget* parent = nullptr);
    static frmSearcher& instance();

    void setQuery(const QString& value) { query_ = value; }
    void setCriteria(const QString& value) { criteria_ = value; }
    void setSearchCaption(const QString& value) { searchCaption_ = value; }
    bool Valid() const { return valid_; }
    const QString& code() const { return code_; }
    const QString& Description() const { return description_; }

    // Runs the query and fills the dialog for a showing; Show() runs this and shows the dialog
    // modal. A query that fails throws db::DbError before anything is shown.
    void Form_Load() override;

    QLabel* imgTitle = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblTitleShadow = nullptr;
    QLabel* lblHospital = nullptr;
    QLabel* imgHelp = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdCancel = nullptr;

  public slots:
    void cmdSelect_Click();
    void cmdCancel_Click();

  protected:
    void listChosen() override;
    bool searchBoxKey(int key) override;
    void showEvent(QShowEvent* event) override;

  private:
    void buildUi();
    void selectTopRow();

    QString query_;
    QString criteria_;
    QString searchCaption_;
    bool valid_ = false;
    QString code_;
    QString description_;
};

}  // namespace shared
