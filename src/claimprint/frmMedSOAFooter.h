#pragma once

#include <QDialog>

#include "platform/db/ClaimStamp.h"

class QPlainTextEdit;
class QPushButton;

namespace claimprint {

// "Foot Notes": the footnotes of a claim's statement of account, read and edited before the
// statement prints. OK stores them with the claim, unless another clerk changed the claim since
// the dialog opened (refused with words, nothing stored); an untouched OK stores nothing.
class frmMedSOAFooter : public QDialog {
    Q_OBJECT
  public:
    explicit frmMedSOAFooter(QWidget* parent = nullptr);
    static frmMedSOAFooter& instance();

    QString IdNum() const { return IdNum_; }
    void setIdNum(const QString& value) { IdNum_ = value; }
    QString Footer() const { return Footer_; }
    void setFooter(const QString& value) { Footer_ = value; }

    // Loads the stored footnote into Footer; a claim without a row opens empty.
    void GetLastRemarks();

    QPlainTextEdit* txtFootNotes = nullptr;
    QPushButton* cmdOK = nullptr;

  public slots:
    void cmdOK_Click();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void buildUi();
    QString IdNum_;
    QString Footer_;
    db::ClaimStamp loadedStamp_;
};

}  // namespace claimprint
