#pragma once

#include <QWidget>

namespace report {

class Report;

// One page of a report, drawn at a zoom on a grey desk.
class PageView : public QWidget {
    Q_OBJECT
  public:
    explicit PageView(QWidget* parent = nullptr);
    void setPage(Report* report, int index, double zoom);  // zoom 1.0 = actual size
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QSizeF pagePixels() const;
    Report* report_ = nullptr;
    int index_ = 0;
    double zoom_ = 1.0;
    QString error_;
};

}  // namespace report
