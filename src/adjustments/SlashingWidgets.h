#pragma once

#include <QString>

class QGroupBox;
class QLabel;
class QStatusBar;
class QWidget;

namespace adjustments {

class ItemGrid;

// The parts the slashing windows share in their layout.

// The legend: the check mark "Compensable" and the cross "Non Compensable", as imgCheck and
// imgCross, after the hint text.
QWidget* tagLegend(QWidget* parent, const QString& hint, QLabel*& imgCheck, QLabel*& imgCross);
// A status bar with three panels (1 the window's, 2 the user's initials, 3 the mode) and more when
// asked; the panels are QLabels named "panel1" and on.
QStatusBar* slashingStatusBar(QWidget* parent, int panels = 3);
QLabel* statusPanel(QStatusBar* bar, int index);
// An amount label of the totals, right aligned and sunken.
QLabel* totalLabel(QWidget* parent, const QString& name);

}  // namespace adjustments
