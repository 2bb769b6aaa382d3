#pragma once

#include "BareReportViewer.h"

namespace reportviewer {

// A plain report window over ViewerReport (see BareReportViewer).
class frmReportViewervbModal : public BareReportViewer {
    Q_OBJECT
  public:
    explicit frmReportViewervbModal(QWidget* parent = nullptr)
        : BareReportViewer(QStringLiteral("frmReportViewervbModal"), parent) {}
};

}  // namespace reportviewer
