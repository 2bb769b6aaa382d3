#pragma once

#include "BareReportViewer.h"

namespace reportviewer {

// A plain report window over ViewerReport (see BareReportViewer).
class frmReportViewer : public BareReportViewer {
    Q_OBJECT
  public:
    explicit frmReportViewer(QWidget* parent = nullptr)
        : BareReportViewer(QStringLiteral("frmReportViewer"), parent) {}
};

}  // namespace reportviewer
