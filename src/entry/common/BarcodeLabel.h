#pragma once

#include <QWidget>

namespace entry {

// Shows a text as a Code 128 bar code with the text under it.
class BarcodeLabel : public QWidget {
    Q_OBJECT
  public:
    explicit BarcodeLabel(QWidget* parent = nullptr);
    QString value() const { return value_; }
    void setValue(const QString& value);
    QSize sizeHint() const override { return {260, 60}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString value_;
};

}  // namespace entry
