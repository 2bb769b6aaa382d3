#pragma once

#include <vector>

namespace reports {

// One item of the report window's menu bar, in display order: its depth (0 for the three
// top-level menus), control name and caption ("&" before the access key).
struct ReportMenuItem {
    enum Flag { kSeparator = 1, kDesignHidden = 2, kNoAction = 4 };
    int depth;
    const char* name;
    const char* caption;
    int flags;
};

const std::vector<ReportMenuItem>& reportMenuTree();

}  // namespace reports
